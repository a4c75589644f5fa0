// Names shown in messages, so that a name cannot break a one-line message or
// drive the terminal.
#ifndef LOSSLESS_QUOTE_H_
#define LOSSLESS_QUOTE_H_

#include <string>

namespace lossless {

/// How a control character is written out.
enum class ControlEscapes {
  // C's escapes, \a \b \t \n \v \f \r, and three octal digits for the
  // others (ESC is \033): a message's name reads back as a C string.
  kC,
  // For reading on a screen: \t \n \r and \e for ESC, \xNN for the
  // other bytes below 0x80, \u{NNNN} beyond.
  kScreen,
};

/// The escape of the control character or backslash `code` in `style`.
/// REQUIRES: `code` below 0x20, 0x7F, a C1 control (kScreen only), or '\\'.
std::string EscapeControl(char32_t code, ControlEscapes style);

/// `name` between single quotes. A name without control bytes stands as it
/// is. In a name that holds a control byte (0x00-0x1F or 0x7F), each control
/// byte is written as a C escape: \a \b \t \n \v \f \r, or a backslash and
/// three octal digits for the others (ESC is \033); each backslash is then
/// doubled, so that the escaped text reads back as one name. Bytes from 0x80
/// up are kept, so that UTF-8 and Latin-1 names show as they are.
std::string QuoteName(const std::string& name);

}  // namespace lossless

#endif  // LOSSLESS_QUOTE_H_

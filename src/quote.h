// Names shown in messages, so that a name cannot break a one-line message or
// drive the terminal.
#ifndef LOSSLESS_QUOTE_H_
#define LOSSLESS_QUOTE_H_

#include <string>

namespace lossless {

/// `name` between single quotes. A name without control bytes stands as it
/// is. In a name that holds a control byte (0x00-0x1F or 0x7F), each control
/// byte is written as a C escape: \a \b \t \n \v \f \r, or a backslash and
/// three octal digits for the others (ESC is \033); each backslash is then
/// doubled, so that the escaped text reads back as one name. Bytes from 0x80
/// up are kept, so that UTF-8 and Latin-1 names show as they are.
std::string QuoteName(const std::string& name);

}  // namespace lossless

#endif  // LOSSLESS_QUOTE_H_

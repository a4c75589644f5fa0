// Names are bytes from the input; these functions make them safe to show
// in each output format.
#ifndef LOSSLESS_EXPLAIN_ESCAPE_H_
#define LOSSLESS_EXPLAIN_ESCAPE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "charset.h"  // DisplayWidth, for the writers that align columns

namespace lossless {

/// The name as every format shows it, before its own escaping: the bytes
/// as read. (The one place where names would be decoded from another
/// character set for display.)
std::string DisplayName(std::string_view name);

/// For a terminal: valid UTF-8 passes, except that control characters
/// (C0, DEL, C1), characters that show nothing or reorder the text (such
/// as U+200B, U+FEFF, U+202E, U+061C), the open box U+2423 (which stands
/// for a blank in a name) and the backslash are escaped (\n,
/// \r, \t, \e, \\, \xNN, \u{NNNN}), and every byte that is not part of
/// valid UTF-8 is \xNN. The empty name is shown as "".
std::string TerminalText(std::string_view name);

/// For JSON and HTML: `name` when it is valid UTF-8, otherwise every byte
/// read as the ISO 8859-1 character of the same value, in UTF-8.
std::string Utf8OrLatin1(std::string_view name);

/// For HTML text: &, <, >, " and ' as character references; control and
/// invisible characters and bytes that are not UTF-8 as TerminalText
/// escapes them, each in a <span class="esc"> so that it stands apart from
/// the same characters typed; the empty name as "" in such a span.
std::string HtmlText(std::string_view name);

/// For LaTeX text mode: every special character (\ { } $ & # ^ _ % ~ < > |
/// and the quotes) as its printing command, the accented Latin letters of
/// Western and Central European languages as accent commands, and every
/// other byte beyond ASCII or below space as a visible \xNN in typewriter
/// type. The result reads no file and runs no command.
std::string LatexText(std::string_view name);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_ESCAPE_H_

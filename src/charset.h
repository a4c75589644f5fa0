// The code page of the names in the input, for showing them: the input's
// bytes themselves are never changed.
#ifndef LOSSLESS_CHARSET_H_
#define LOSSLESS_CHARSET_H_

#include <string>
#include <string_view>

namespace lossless {

/// How the bytes of names are read when they are shown: kAuto is UTF-8
/// where every name is valid UTF-8 and Windows-1250 (the Hungarian Windows
/// "ANSI" code page) otherwise.
enum class Charset { kAuto, kUtf8, kCp1250, kLatin2, kCp1252, kLatin1 };

/// `given`, or for kAuto the code page that kAuto stands for: UTF-8 when
/// `all_utf8` (every name the run shows is well-formed UTF-8), Windows-1250
/// otherwise.
Charset SettledCharset(Charset given, bool all_utf8);

/// `text` in ASCII lower case, without '-' and '_': the form in which the
/// names of code pages and other option values are compared.
std::string Folded(const std::string& text);

/// Sets `*charset` from its name: utf-8, cp1250 (windows-1250), latin2
/// (iso-8859-2), cp1252 (windows-1252) or latin1 (iso-8859-1); letter case,
/// '-' and '_' do not matter.
/// @return false (and leaves `*charset` alone) for any other name.
bool ParseCharset(const std::string& name, Charset* charset);

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or
/// code points above U+10FFFF).
bool IsUtf8Text(std::string_view text);

/// `bytes` read in `charset`, as UTF-8 text. UTF-8 (and kAuto, which the
/// caller resolves first) gives the bytes as they are; a byte that the code
/// page leaves undefined stays as it is, for the caller to show as a byte.
std::string DecodeName(std::string_view bytes, Charset charset);

/// The encodings of text stored in units of two or four bytes.
enum class WideText { kNone, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

/// What `head`, the first bytes of an input (only 4 are looked at), tells
/// of it: UTF-16 or UTF-32 by its byte order mark (then `*by_mark` is
/// true), or by NUL bytes where ASCII text in these encodings has them
/// (false); kNone for any other input. A mark of UTF-16 followed by two
/// NUL bytes is taken as the mark of UTF-32.
WideText DetectWideText(std::string_view head, bool* by_mark);

/// "UTF-16 (little-endian)" and the like; "" for kNone.
const char* WideTextName(WideText text);

/// `bytes` in the encoding `text`, as UTF-8, without a byte order mark at
/// the start. A unit that is no character (a lone surrogate, a value above
/// U+10FFFF, bytes at the end too few for a unit) becomes U+FFFD. kNone
/// gives the bytes as they are.
std::string DecodeWideText(std::string_view bytes, WideText text);

}  // namespace lossless

#endif  // LOSSLESS_CHARSET_H_

// UTF-8 and the code pages of the names in the input, in one place for the
// messages, the explanations and the page's engine: UTF-8 validity and
// decoding, the display width of UTF-8 text, and names read in their code
// page for showing them (the input's bytes themselves are never changed).
#ifndef LOSSLESS_CHARSET_H_
#define LOSSLESS_CHARSET_H_

#include <cstddef>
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

/// Decodes the well-formed UTF-8 character (no overlong form, no
/// surrogate, at most U+10FFFF) that begins at text[at], its code point in
/// `*code` and its length in bytes in `*length`.
/// @return false when the bytes at `at` begin none; REQUIRES: at <
/// text.size().
bool NextUtf8(std::string_view text, std::size_t at, char32_t* code,
              std::size_t* length);

/// The number of terminal columns that the UTF-8 text `utf8` takes: none
/// for a combining mark, two for an East Asian wide character or emoji, one
/// for any other character and for each byte that is not part of one.
std::size_t DisplayWidth(std::string_view utf8);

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

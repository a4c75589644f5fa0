/*
 * Turns input bytes into UTF-8 and measures UTF-8 text in terminal columns. UTF-16 and UTF-32 are
 * recognised from the first bytes and decoded unit by unit; single-byte text goes through a table
 * lookup, and both paths end in AppendUtf8(). NextUtf8() is the strict reader in the other
 * direction, shared by the validity test and the width count. Nothing here keeps state between
 * calls, but an automatic charset has to be settled before names are decoded, because DecodeName()
 * passes such bytes through unchanged.
 */
#include "charset.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace lossless {
namespace {

// The characters of the bytes 0x80 to 0xFF in each single-byte code page
// (0: no character), as the code pages' tables define them.
constexpr char16_t kCp1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000,
    0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, 0x0000, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122, 0x0161,
    0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC,
    0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5,
    0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E,
    0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110,
    0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E,
    0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2,
    0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD,
    0x0163, 0x02D9,
};
// No entry here is 0: the bytes 0x80 to 0x9F map to the code points of the same number. So
// DecodeName() never leaves a byte undecoded with this table, unlike with the other two.
constexpr char16_t kLatin2[128] = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088,
    0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F, 0x0090, 0x0091,
    0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097, 0x0098, 0x0099, 0x009A,
    0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x0104, 0x02D8, 0x0141,
    0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179,
    0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E,
    0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E,
    0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110,
    0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E,
    0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2,
    0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD,
    0x0163, 0x02D9,
};
constexpr char16_t kCp1252[128] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
    0x203A, 0x0153, 0x0000, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC,
    0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5,
    0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE,
    0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0,
    0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9,
    0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2,
    0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD,
    0x00FE, 0x00FF,
};

// Expects a valid code point: surrogates and values above 0x10FFFF are not rejected here, so
// DecodeWideText() replaces them first. For example 0x151 takes the two-byte branch: 0xC0 | 5 and
// 0x80 | 0x11 give the bytes C5 91.
void AppendUtf8(char32_t code, std::string* out) {
  if (code < 0x80) {
    *out += static_cast<char>(code);
  } else if (code < 0x800) {
    *out += static_cast<char>(0xC0 | (code >> 6));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out += static_cast<char>(0xE0 | (code >> 12));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (code >> 18));
    *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

// The unit of `size` bytes at `at`, in the byte order of `big_endian`.
char32_t Unit(const char* at, std::size_t size, bool big_endian) {
  char32_t unit = 0;
  for (std::size_t k = 0; k < size; ++k) {
    // Reads the most significant byte first in either order, so the bytes FF FE read as
    // little-endian give 0xFEFF. The cast keeps bytes from 0x80 up from being sign-extended where
    // char is signed.
    const auto byte =
        static_cast<unsigned char>(at[big_endian ? k : size - 1 - k]);
    unit = unit << 8 | byte;
  }
  return unit;
}

// Both ends belong to the range.
struct Range {
  char32_t first;
  // cppcheck-suppress unusedStructMember
  char32_t last;  // read through the pointer that upper_bound gives
};

#include "display_width.inc"

// Whether `code` lies in one of the sorted, disjoint `ranges`.
template <std::size_t N>
bool InSortedRanges(const Range (&ranges)[N], char32_t code) {
  // Finds the first range that starts after `code`. As the ranges are sorted and disjoint, only
  // the one just before it can hold `code`; there is none when `code` lies below the first range.
  const Range* after = std::upper_bound(
      std::begin(ranges), std::end(ranges), code,
      [](char32_t value, const Range& range) { return value < range.first; });
  return after != std::begin(ranges) && code <= (after - 1)->last;
}

// The columns a character takes on a terminal: 0 for combining marks, 2
// for East Asian wide and fullwidth characters (emoji among them), 1
// otherwise.
std::size_t CharacterWidth(char32_t code) {
  // Asked first, so a character listed in both tables takes no column.
  if (InSortedRanges(kZeroWidth, code)) return 0;
  return InSortedRanges(kWide, code) ? 2 : 1;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

WideText DetectWideText(std::string_view head, bool* by_mark) {
  // Four bytes are enough for the longest mark and for the NUL patterns. A shorter input is kept
  // as it is, and the tests below allow for that.
  head = head.substr(0, 4);
  const auto starts = [head](std::string_view mark) {
    return head.substr(0, mark.size()) == mark;
  };
  // Without a byte order mark: ASCII text in UTF-16 or UTF-32 has NUL
  // bytes in fixed places.
  const auto nul = [head](std::size_t k) {
    return k < head.size() && head[k] == '\0';
  };
  // Not the negation of `nul`: past the end of `head` both are false, so an absent byte never
  // supports a form.
  const auto byte = [head](std::size_t k) {
    return k < head.size() && head[k] != '\0';
  };
  const bool full = head.size() == 4;
  struct Form {
    WideText text;
    std::string_view mark;
    // The NUL pattern of ASCII text: 41 00 00 00 fits UTF-32 little-endian, 41 00 42 00 fits
    // UTF-16 little-endian. With only two or three bytes, the UTF-16 forms are judged by the first
    // pair alone.
    bool by_nul;
  } const forms[] = {
      {WideText::kUtf32Le, std::string_view("\xFF\xFE\0\0", 4),
       full && byte(0) && nul(1) && nul(2) && nul(3)},
      {WideText::kUtf32Be, std::string_view("\0\0\xFE\xFF", 4),
       full && nul(0) && nul(1) && nul(2) && byte(3)},
      {WideText::kUtf16Le, "\xFF\xFE",
       byte(0) && nul(1) && (head.size() < 4 || (byte(2) && nul(3)))},
      {WideText::kUtf16Be, "\xFE\xFF",
       nul(0) && byte(1) && (head.size() < 4 || (nul(2) && byte(3)))},
  };
  // The first match wins, so the UTF-32 forms must stay ahead: FF FE 00 00 also starts with the
  // UTF-16 little-endian mark FF FE.
  for (const Form& form : forms) {
    if (starts(form.mark) || form.by_nul) {
      *by_mark = starts(form.mark);
      return form.text;
    }
  }
  *by_mark = false;
  return WideText::kNone;
}

const char* WideTextName(WideText text) {
  switch (text) {
    case WideText::kUtf16Le:
      return "UTF-16 (little-endian)";
    case WideText::kUtf16Be:
      return "UTF-16 (big-endian)";
    case WideText::kUtf32Le:
      return "UTF-32 (little-endian)";
    case WideText::kUtf32Be:
      return "UTF-32 (big-endian)";
    case WideText::kNone:
      break;
  }
  return "";
}

std::string DecodeWideText(std::string_view bytes, WideText text) {
  if (text == WideText::kNone) return std::string(bytes);
  const bool wide32 = text == WideText::kUtf32Le || text == WideText::kUtf32Be;
  const bool big_endian =
      text == WideText::kUtf16Be || text == WideText::kUtf32Be;
  const std::size_t size = wide32 ? 4 : 2;
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  // A leading byte order mark is dropped, but only when it reads as 0xFEFF in the chosen byte
  // order. Later ones are decoded like other characters.
  if (bytes.size() >= size &&
      Unit(bytes.data(), size, big_endian) == char32_t{0xFEFF}) {
    at = size;
  }
  for (; at + size <= bytes.size(); at += size) {
    char32_t code = Unit(bytes.data() + at, size, big_endian);
    if (!wide32 && IsHighSurrogate(code) && at + 2 * size <= bytes.size()) {
      const char32_t low = Unit(bytes.data() + at + size, size, big_endian);
      if (IsLowSurrogate(low)) {
        // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. The extra step below passes the low half, and the loop's own step passes the
        // high one.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += size;
      }
    }
    // Catches a surrogate without its partner, and in UTF-32 any surrogate or too large value.
    // After a lone high surrogate the next unit is still decoded on its own.
    if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) {
      code = kReplacement;
    }
    AppendUtf8(code, &out);
  }
  // Bytes left over at the end, too few for a unit, become one replacement character together.
  if (at != bytes.size()) AppendUtf8(kReplacement, &out);
  return out;
}

Charset SettledCharset(Charset given, bool all_utf8) {
  if (given != Charset::kAuto) return given;
  return all_utf8 ? Charset::kUtf8 : Charset::kCp1250;
}

// Needs `at` < text.size(), since the first byte is read unchecked. On failure `*code` and
// `*length` stay untouched, which DisplayWidth() relies on.
bool NextUtf8(std::string_view text, std::size_t at, char32_t* code,
              std::size_t* length) {
  const auto byte = [&](std::size_t k) {
    return static_cast<unsigned char>(text[at + k]);
  };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    *code = lead;
    *length = 1;
    return true;
  }
  // C0 and C1 could only start overlong forms, and F5 upwards would pass 0x10FFFF; these and stray
  // continuation bytes are refused as leads.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, value = lead & 0x1FU, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, value = lead & 0x0FU, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, value = lead & 0x07U, minimum = 0x10000;
  } else {
    return false;
  }
  // Must come before the loop, which reads the n - 1 following bytes without a bounds check.
  if (at + n > text.size()) return false;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0U) != 0x80U) return false;
    value = (value << 6) | (byte(k) & 0x3FU);
  }
  // Refuses what the lead byte alone cannot: E0 80 80 gives 0, below the minimum 0x800; ED A0 80
  // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  *code = value;
  *length = n;
  return true;
}

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t code = 0;
    std::size_t length = 1;
    // A byte that starts no valid sequence counts as one column, and `length` is then still 1, so
    // the scan moves on by that byte.
    width += NextUtf8(utf8, at, &code, &length) ? CharacterWidth(code) : 1;
    at += length;
  }
  return width;
}

bool IsUtf8Text(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // ASCII, most of every input, without the call.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t code = 0;
    std::size_t length = 0;
    if (!NextUtf8(text, at, &code, &length)) return false;
    at += length;
  }
  return true;
}

// With kCp1250, the byte 0xF5 selects entry 0x75, which is 0x0151, and is appended as C5 91.
std::string DecodeName(std::string_view bytes, Charset charset) {
  if (charset == Charset::kUtf8 || charset == Charset::kAuto) {
    return std::string(bytes);
  }
  const char16_t* table = charset == Charset::kCp1250   ? kCp1250
                          : charset == Charset::kLatin2 ? kLatin2
                          : charset == Charset::kCp1252 ? kCp1252
                                                        : nullptr;
  std::string decoded;
  // Only a first estimate: a character such as 0x20AC takes three bytes, and the string then grows
  // as needed.
  decoded.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      decoded += byte;
      continue;
    }
    // A charset without a table takes the byte's value itself as the code point.
    const char32_t code = table == nullptr ? value : table[value - 0x80];
    if (code == 0) {
      decoded += byte;  // no character: the byte stays, shown as a byte
    } else {
      AppendUtf8(code, &decoded);
    }
  }
  return decoded;
}

}  // namespace lossless

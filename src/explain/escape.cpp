#include "escape.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "charset.h"
#include "quote.h"

namespace lossless {
namespace {

std::string Hex(const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The letters of U+00C0..U+017F that LaTeX's T1 fonts cannot set.
bool LacksT1Glyph(char32_t code) {
  constexpr char32_t kMissing[] = {0x126, 0x127, 0x138, 0x13F, 0x140,
                                   0x149, 0x166, 0x167, 0x17F};
  return std::find(std::begin(kMissing), std::end(kMissing), code) !=
         std::end(kMissing);
}

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

struct Range {
  char32_t first;
  char32_t last;
};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t code) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [code](const Range& range) {
                       return code >= range.first && code <= range.last;
                     });
}

// Characters that show nothing or reorder the text around them, so that
// two different names would look alike or a line would be rearranged.
bool IsInvisible(char32_t code) {
  static constexpr Range kInvisible[] = {
      {0x00AD, 0x00AD}, {0x034F, 0x034F},  {0x061C, 0x061C}, {0x115F, 0x1160},
      {0x17B4, 0x17B5}, {0x180B, 0x180F},  {0x200B, 0x200F}, {0x2028, 0x202E},
      {0x2060, 0x206F}, {0x3164, 0x3164},  {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
      {0xFFF0, 0xFFFB}, {0xE0000, 0xE0FFF}};
  // U+2423 shows a blank, so a name that holds one is told apart.
  return code == 0x2423 || InRanges(kInvisible, code);
}

// The visible escape of a control or reordering character, or of `\`.
std::string Escape(char32_t code) {
  return EscapeControl(code, ControlEscapes::kScreen);
}

// Calls visit(code, bytes) for every well-formed character and
// visit_byte(byte) for every byte outside one, and after_each() after
// either.
template <typename Visit, typename VisitByte, typename AfterEach>
void ForEachCharacter(std::string_view text, Visit visit, VisitByte visit_byte,
                      AfterEach after_each) {
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    std::size_t length = 0;
    if (NextUtf8(text, at, &code, &length)) {
      visit(code, text.substr(at, length));
      at += length;
    } else {
      visit_byte(static_cast<unsigned char>(text[at]));
      ++at;
    }
    after_each();
  }
}

template <typename Visit, typename VisitByte>
void ForEachCharacter(std::string_view text, Visit visit,
                      VisitByte visit_byte) {
  ForEachCharacter(text, visit, visit_byte, [] {});
}

}  // namespace

std::string DisplayName(std::string_view name) { return std::string(name); }

std::string TerminalText(std::string_view name) {
  if (name.empty()) return "\"\"";
  std::string shown;
  ForEachCharacter(
      name,
      [&shown](char32_t code, std::string_view bytes) {
        if (IsControl(code) || IsInvisible(code) || code == '\\') {
          shown += Escape(code);
        } else {
          shown += bytes;
        }
      },
      [&shown](unsigned char byte) { shown += Hex("\\x%02X", byte); });
  return shown;
}

std::string Utf8OrLatin1(std::string_view name) {
  if (IsUtf8Text(name)) return std::string(name);
  std::string text;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string HtmlText(std::string_view name) {
  if (name.empty()) return R"(<span class="esc">""</span>)";
  std::string text;
  auto escaped = [&text](const std::string& escape) {
    text += "<span class=\"esc\">" + escape + "</span>";
  };
  ForEachCharacter(
      name,
      [&](char32_t code, std::string_view bytes) {
        switch (code) {
          case '&':
            text += "&amp;";
            return;
          case '<':
            text += "&lt;";
            return;
          case '>':
            text += "&gt;";
            return;
          case '"':
            text += "&quot;";
            return;
          case '\'':
            text += "&#39;";
            return;
          default:
            break;
        }
        if (IsControl(code) || IsInvisible(code)) {
          escaped(Escape(code));
        } else {
          text += bytes;
        }
      },
      [&](unsigned char byte) { escaped(Hex("\\x%02X", byte)); });
  return text;
}

std::string LatexText(std::string_view name) {
  if (name.empty()) return R"(\texttt{""})";
  // Source lines are broken at a blank after this many characters, and
  // inside a run without blanks only after kLatexRun of them.
  constexpr std::size_t kLatexLine = 100;
  constexpr std::size_t kLatexRun = 1'000;
  std::string text;
  std::size_t line_start = 0;
  auto visible = [&text](const std::string& escape) {
    text += "\\texttt{";
    for (char c : escape) {
      if (c == '\\') {
        text += "\\textbackslash{}";
      } else if (c == '{' || c == '}') {
        text += '\\';
        text += c;
      } else {
        text += c;
      }
    }
    text += "}";
  };
  ForEachCharacter(
      name,
      [&](char32_t code, std::string_view bytes) {
        switch (code) {
          case '\\':
            text += "\\textbackslash{}";
            return;
          case '{':
          case '}':
          case '$':
          case '&':
          case '#':
          case '_':
          case '%':
            text += '\\';
            text += static_cast<char>(code);
            return;
          case '^':
            text += "\\textasciicircum{}";
            return;
          case '~':
            text += "\\textasciitilde{}";
            return;
          case '<':
            text += "\\textless{}";
            return;
          case '>':
            text += "\\textgreater{}";
            return;
          case '|':
            text += "\\textbar{}";
            return;
          case '"':
            text += "\\textquotedbl{}";
            return;
          case '\'':
            text += "\\textquotesingle{}";
            return;
          case '`':
            text += "\\textasciigrave{}";
            return;
          case '-':
            text += "-{}";  // no -- or --- ligature
            return;
          case ' ':
            // TeX drops blanks at the start of a source line; a line end
            // reads as a blank.
            if (text.size() == line_start) {
              text += "\\ ";
            } else if (text.size() - line_start > kLatexLine) {
              text += '\n';
              line_start = text.size();
            } else {
              text += ' ';
            }
            return;
          default:
            break;
        }
        const bool latin_letter = code >= 0xC0 && code <= 0x17F &&
                                  code != 0xD7 && code != 0xF7 &&
                                  !LacksT1Glyph(code);
        if (code >= 0x20 && code < 0x7F) {
          text += static_cast<char>(code);
        } else if (latin_letter) {
          text += bytes;  // set up by LaTeX's UTF-8 input for T1 fonts
        } else if (code < 0x80) {
          visible(Escape(code));
        } else {
          visible(Hex("U+%04X", static_cast<unsigned>(code)));
        }
      },
      [&](unsigned char byte) { visible(Hex("\\x%02X", byte)); },
      [&]() {
        // TeX reads a source line into a buffer of limited size: a long
        // run without blanks (never a word of prose) goes on over several
        // lines, joined by comments.
        if (text.size() - line_start > kLatexRun) {
          text += "%\n";
          line_start = text.size();
        }
      });
  return text;
}

}  // namespace lossless

#include "textbook_lexer.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>

namespace lossless {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// The code point that starts `text` and its length in bytes; a byte that
// starts no UTF-8 sequence is its own code point, one byte long.
struct CodePoint {
  char32_t code;
  std::size_t length;
};

// The punctuation of the Windows code pages (1250, 1252) at 0x80-0x9F, as
// the characters they stand for: a bullet or dash before an item, quotes,
// an apostrophe used as a prime. 0 for a letter or an unused byte.
char32_t CodePagePunctuation(unsigned char byte) {
  switch (byte) {
    case 0x84:
      return 0x201E;  // „
    case 0x85:
      return 0x2026;  // …
    case 0x8B:
      return 0x2039;  // ‹
    case 0x91:
      return 0x2018;  // ‘
    case 0x92:
      return 0x2019;  // ’
    case 0x93:
      return 0x201C;  // “
    case 0x94:
      return 0x201D;  // ”
    case 0x95:
      return 0x2022;  // •
    case 0x96:
      return 0x2013;  // –
    case 0x97:
      return 0x2014;  // —
    case 0x9B:
      return 0x203A;  // ›
    default:
      return 0;
  }
}

CodePoint Decode(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const char32_t mark = CodePagePunctuation(lead);
  if (mark != 0) return {mark, 1};
  std::size_t length = 1;
  char32_t code = lead;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1FU;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0FU;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07U;
  if (length == 1 || length > text.size()) return {lead, 1};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return {lead, 1};
    code = code << 6 | (next & 0x3FU);
  }
  return {code, length};
}

bool IsArrowCode(char32_t code) {
  return code == 0x2192 || code == 0x27F6 || code == 0x21D2 || code == 0x27F9 ||
         code == 0x21A6 || code == 0x27FC;
}

// Dashes that make an arrow with a following '>', and a bullet alone.
bool IsDashCode(char32_t code) {
  return code == 0x2212 || code == 0x2013 || code == 0x2014;
}

bool IsSpaceCode(char32_t code) {
  return code == 0xA0 || (code >= 0x2000 && code <= 0x200A) || code == 0x202F ||
         code == 0x205F || code == 0x3000 || code == 0x200B || code == 0xFEFF;
}

// Marks that stand around data but are none of it: the characters that
// only shape text (joiners, direction marks, the word joiner, variation
// selectors), quotation marks, and pictographs ("✅", "🙏", "📌"; an emoji
// is no name).
bool IsIgnorableCode(char32_t code) {
  return (code >= 0x200C && code <= 0x200F) || code == 0x2060 ||
         code == 0x2061 || code == 0x2062 || code == 0x2063 ||
         (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069) ||
         (code >= 0xFE00 && code <= 0xFE0F) || code == 0x201C ||
         code == 0x201D || code == 0x201E || code == 0x2018 || code == 0x201A ||
         code == 0xAB || code == 0xBB ||
         (code >= 0x2600 && code <= 0x27BF && code != 0x2794 &&
          (code < 0x27A1 || code > 0x27AF)) ||
         (code >= 0x1F000 && code <= 0x1FAFF) ||
         (code >= 0xE0100 && code <= 0xE01EF);
}

bool IsPrimeCode(char32_t code) {
  return code == 0x2019 || code == 0x2032 || code == 0x2033;
}

// Subscript and superscript digits and letters: part of a name.
bool IsScriptCode(char32_t code) { return code >= 0x2070 && code <= 0x209C; }

// Punctuation and symbols that are no part of a name.
bool IsSymbolCode(char32_t code) {
  return (code >= 0x2000 && code <= 0x2BFF && !IsScriptCode(code)) ||
         code == 0xD7 || code == 0xF7 || code == 0xAB || code == 0xBB ||
         code == 0xB7 || code == 0xA7 || code == 0xB0 ||
         (code >= 0x3000 && code <= 0x303F);
}

bool IsWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
         (u >= 'a' && u <= 'z') || c == '_' || c == '\'';
}

// True when the character at the start of `text` continues a name.
bool StartsWordCharacter(std::string_view text, std::size_t* length) {
  if (IsWordByte(text[0])) {
    *length = 1;
    return true;
  }
  if (static_cast<unsigned char>(text[0]) < 0x80) return false;
  const CodePoint point = Decode(text);
  *length = point.length;
  if (point.length == 1 && point.code < 0x100) return true;  // a letter
  if (IsPrimeCode(point.code)) return true;
  const bool private_use = point.code >= 0xE000 && point.code <= 0xF8FF;
  return !IsSymbolCode(point.code) && !IsSpaceCode(point.code) &&
         !IsIgnorableCode(point.code) && !IsArrowCode(point.code) &&
         !private_use;
}

// Whether `text` is word characters and ',' only: a subscript's text.
bool IsSubscriptText(std::string_view text) {
  std::size_t length = 1;
  while (!text.empty() &&
         (text[0] == ',' || StartsWordCharacter(text, &length))) {
    text.remove_prefix(text[0] == ',' ? 1 : std::min(length, text.size()));
  }
  return text.empty();
}

// The end of the group that opens with the '{' at `open`: the index after
// its matching '}', or text.size() when it has none.
std::size_t GroupEnd(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    if (text[at] == '{') ++depth;
    if (text[at] == '}' && --depth == 0) return at + 1;
  }
  return text.size();
}

struct Command {
  std::string_view name;
  TokenKind kind;
};

// LaTeX commands that mean a mark; kOther here means "drop".
constexpr Command kCommands[] = {
    {"to", TokenKind::kArrow},
    {"rightarrow", TokenKind::kArrow},
    {"Rightarrow", TokenKind::kArrow},
    {"longrightarrow", TokenKind::kArrow},
    {"Longrightarrow", TokenKind::kArrow},
    {"mapsto", TokenKind::kArrow},
    {"longmapsto", TokenKind::kArrow},
    {"implies", TokenKind::kArrow},
    {"cup", TokenKind::kUnion},
    {"cap", TokenKind::kUnion},
    {"bigcup", TokenKind::kUnion},
    {"bowtie", TokenKind::kUnion},
    {"Join", TokenKind::kUnion},
    {"item", TokenKind::kItem},
    {"begin", TokenKind::kItem},
    {"end", TokenKind::kItem},
    {"section", TokenKind::kItem},
    {"subsection", TokenKind::kItem},
    {"subsubsection", TokenKind::kItem},
    {"paragraph", TokenKind::kItem},
    {"chapter", TokenKind::kItem},
    {"caption", TokenKind::kItem},
    {"lbrace", TokenKind::kOpen},
    {"rbrace", TokenKind::kClose},
    {"hline", TokenKind::kOther},
    {"toprule", TokenKind::kOther},
    {"midrule", TokenKind::kOther},
    {"bottomrule", TokenKind::kOther},
    {"centering", TokenKind::kOther},
    {"left", TokenKind::kOther},
    {"right", TokenKind::kOther},
    {"big", TokenKind::kOther},
    {"Big", TokenKind::kOther},
    {"quad", TokenKind::kOther},
    {"qquad", TokenKind::kOther},
    {"noindent", TokenKind::kOther},
    {"displaystyle", TokenKind::kOther},
    {"colon", TokenKind::kColon},
};

// Commands whose braced argument is text to read as it stands.
constexpr std::string_view kTextCommands[] = {
    "text",    "textrm",    "textit",   "textbf",  "textsf",     "texttt",
    "textsc",  "mathrm",    "mathit",   "mathbf",  "mathsf",     "mathtt",
    "mathcal", "mathscr",   "mathfrak", "mathbb",  "boldsymbol", "mbox",
    "emph",    "underline", "uline",    "underbar"};

class Lexer {
 public:
  explicit Lexer(std::vector<Token>* tokens) : tokens_(tokens) {}

  void Read(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) at = Next(line, at);
  }

 private:
  void Add(TokenKind kind, std::string text) {
    tokens_->push_back({kind, std::move(text)});
  }

  // Reads the token at `at` and returns the index after it.
  std::size_t Next(std::string_view line, std::size_t at) {
    const char c = line[at];
    const std::string_view rest = line.substr(at);
    // Blanks, and the marks of math and code around data: TeX's "$" and
    // line break "\\", Markdown's "`" and "~".
    if (IsBlank(c) || c == '$' || c == '\r' || c == '~' || c == '`' ||
        c == '\f') {
      return at + 1;
    }
    // The cells of a table: TeX's "&", Markdown's "|".
    if (c == '&' || c == '|')
      return Mark(TokenKind::kCell, rest.substr(0, 1), at + 1);
    if (rest.rfind("\\\\", 0) == 0) return at + 2;
    // Markdown's bold ("**", "__") and HTML's tags of emphasis around
    // words: markup, not data.
    if (rest.rfind("**", 0) == 0 || rest.rfind("__", 0) == 0) return at + 2;
    if (c == '<') {
      const std::size_t tag = HtmlTagLength(rest);
      if (tag != 0) return at + tag;
    }
    // A multivalued dependency's arrow: a mark of its own, refused by the
    // grammar.
    if (rest.rfind("->>", 0) == 0) {
      return Mark(TokenKind::kOther, kMultivaluedArrow, at + 3);
    }
    if (rest.rfind("\xE2\x86\xA0", 0) == 0) {  // U+21A0
      return Mark(TokenKind::kOther, kMultivaluedArrow, at + 3);
    }
    if (rest.rfind("-->", 0) == 0) return Arrow(at + 3);
    if (rest.rfind("->", 0) == 0) return Arrow(at + 2);
    if (rest.rfind("==>", 0) == 0) return Arrow(at + 3);
    if (rest.rfind("=>", 0) == 0) return Arrow(at + 2);
    if (rest.rfind("|->", 0) == 0) return Arrow(at + 3);
    if (rest.rfind(":=", 0) == 0)
      return Mark(TokenKind::kEquals, rest.substr(0, 2), at + 2);
    if (c == '\\') return Backslash(line, at);
    std::size_t length = 0;
    if (StartsWordCharacter(rest, &length) && c != '\'') {
      return Word(line, at);
    }
    switch (c) {
      case ',':
        return Mark(TokenKind::kComma, rest.substr(0, 1), at + 1);
      case ';':
        return Mark(TokenKind::kSemicolon, rest.substr(0, 1), at + 1);
      case '(':
      case '{':
      case '[':
        return Mark(TokenKind::kOpen, rest.substr(0, 1), at + 1);
      case ')':
      case '}':
      case ']':
        return Mark(TokenKind::kClose, rest.substr(0, 1), at + 1);
      case '=':
        return Mark(TokenKind::kEquals, rest.substr(0, 1), at + 1);
      case ':':
        return Mark(TokenKind::kColon, rest.substr(0, 1), at + 1);
      case '.':
        return Mark(TokenKind::kPeriod, rest.substr(0, 1), at + 1);
      case '?':
        return Mark(TokenKind::kQuestion, rest.substr(0, 1), at + 1);
      case '-':
      case '*':
        return Mark(TokenKind::kBullet, rest.substr(0, 1), at + 1);
      default:
        break;
    }
    const CodePoint point = Decode(rest);
    if (IsSpaceCode(point.code) || IsIgnorableCode(point.code)) {
      return at + point.length;
    }
    if (IsArrowCode(point.code)) return Arrow(at + point.length);
    if (IsDashCode(point.code)) {
      if (at + point.length < line.size() && line[at + point.length] == '>') {
        return Arrow(at + point.length + 1);
      }
      return Mark(TokenKind::kBullet, rest.substr(0, point.length),
                  at + point.length);
    }
    // Bullets, also those of the Symbol and Wingdings fonts that a pasted
    // Word list keeps in the private use area.
    if (point.code == 0x2022 || point.code == 0xB7 || point.code == 0x25CF ||
        point.code == 0x25E6 || point.code == 0x25AA || point.code == 0xF0B7 ||
        point.code == 0xF0A7 || point.code == 0xF0D8 || point.code == 0xF0FC) {
      return Mark(TokenKind::kBullet, rest.substr(0, point.length),
                  at + point.length);
    }
    // A union, an intersection or a join: a summary or a line of the
    // solution ("R = R1 ∪ R2", "R1 ∩ R2 = {C}").
    if (point.code == 0x222A || point.code == 0x2229 || point.code == 0x22C8) {
      return Mark(TokenKind::kUnion, rest.substr(0, point.length),
                  at + point.length);
    }
    if (point.code == 0x2205) {  // the empty set: an empty side
      Add(TokenKind::kOpen, "{");
      Add(TokenKind::kClose, "}");
      return at + point.length;
    }
    if (point.code == 0x27E8)
      return Mark(TokenKind::kOpen, "(", at + point.length);
    if (point.code == 0x27E9)
      return Mark(TokenKind::kClose, ")", at + point.length);
    return Mark(TokenKind::kOther, rest.substr(0, point.length),
                at + point.length);
  }

  std::size_t Arrow(std::size_t end) {
    Add(TokenKind::kArrow, "->");
    return end;
  }

  std::size_t Mark(TokenKind kind, std::string_view text, std::size_t end) {
    Add(kind, std::string(text));
    return end;
  }

  // The length of the HTML tag of emphasis or layout that starts `rest`
  // ("<b>", "</strong>", "<br/>"), 0 where none does.
  static std::size_t HtmlTagLength(std::string_view rest) {
    static constexpr std::string_view kTags[] = {
        "b", "i", "u", "em", "strong", "br", "br/", "br /", "p", "span", "div"};
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos || close > 10) return 0;
    std::string_view name = rest.substr(1, close - 1);
    if (!name.empty() && name[0] == '/') name.remove_prefix(1);
    return std::find(std::begin(kTags), std::end(kTags), name) !=
                   std::end(kTags)
               ? close + 1
               : 0;
  }

  // A name: word characters, "_{...}" subscripts kept as written; "__",
  // Markdown's bold, ends it.
  std::size_t Word(std::string_view line, std::size_t at) {
    const std::size_t start = at;
    std::size_t length = 0;
    while (at < line.size() && StartsWordCharacter(line.substr(at), &length) &&
           line.compare(at, 2, "__") != 0) {
      if (line[at] == '_' && at + 1 < line.size() && line[at + 1] == '{') {
        // A subscript "_{...}" of a few word characters, kept in the name;
        // "R_{1,2}" names a component, and the assembly refuses it as an
        // attribute.
        const std::string_view script = line.substr(at + 2, kMaxSubscript);
        const std::size_t close = script.find('}');
        if (close != std::string_view::npos && close > 0 &&
            IsSubscriptText(script.substr(0, close))) {
          at += close + 3;
          continue;
        }
      }
      at += length;
    }
    Add(TokenKind::kWord, std::string(line.substr(start, at - start)));
    return at;
  }

  std::size_t Backslash(std::string_view line, std::size_t at) {
    std::size_t end = at + 1;
    while (end < line.size() && ((line[end] >= 'a' && line[end] <= 'z') ||
                                 (line[end] >= 'A' && line[end] <= 'Z'))) {
      ++end;
    }
    if (end == at + 1) {  // \{ \} \, \; \\ and the like
      if (end < line.size() && (line[end] == '{' || line[end] == '}')) {
        Add(line[end] == '{' ? TokenKind::kOpen : TokenKind::kClose,
            std::string(1, line[end]));
      }
      return end < line.size() ? end + 1 : end;
    }
    const std::string_view name = line.substr(at + 1, end - at - 1);
    const bool text_command =
        std::find(std::begin(kTextCommands), std::end(kTextCommands), name) !=
        std::end(kTextCommands);
    if (text_command && end < line.size() && line[end] == '{') {
      const std::size_t close = GroupEnd(line, end);
      const std::size_t inner_end =
          close > end + 1 && line[close - 1] == '}' ? close - 1 : close;
      if (++depth_ <= kMaxDepth)
        Read(line.substr(end + 1, inner_end - end - 1));
      --depth_;
      return close;
    }
    for (const Command& command : kCommands) {
      if (name != command.name) continue;
      if (command.kind == TokenKind::kItem) {
        // "\section*{...}", "\item[a)]", "\begin{tabular}{|l|l|}": the
        // command with its star, options and arguments.
        Add(TokenKind::kItem, std::string(line.substr(at, end - at)));
        if (end < line.size() && line[end] == '*') ++end;
        const std::size_t arguments = name == "begin" ? 2 : 1;
        for (std::size_t k = 0; k < arguments && end < line.size(); ++k) {
          if (line[end] == '[') {
            const std::size_t close = line.find(']', end);
            if (close == std::string_view::npos) break;
            end = close + 1;
          }
          if (end < line.size() && line[end] == '{') end = GroupEnd(line, end);
        }
        return end;
      }
      if (command.kind == TokenKind::kOpen ||
          command.kind == TokenKind::kClose) {
        Add(command.kind, command.kind == TokenKind::kOpen ? "{" : "}");
        return end;
      }
      if (command.kind != TokenKind::kOther) {
        Add(command.kind, std::string(line.substr(at, end - at)));
      }
      return end;
    }
    // Any other command names something (\rho, \delta, \Sigma): a word.
    Add(TokenKind::kWord, std::string(line.substr(at, end - at)));
    return end;
  }

  static constexpr std::size_t kMaxSubscript = 16;
  static constexpr int kMaxDepth = 8;  // \text{} in \text{}: no deeper
  std::vector<Token>* tokens_;
  int depth_ = 0;
};

// True when a line comment starts at `at`: "#", "%", "//" or a "--"
// that is not an arrow, at the start or after a blank.
bool StartsLineComment(std::string_view line, std::size_t at) {
  if (at > 0 && !IsBlank(line[at - 1])) return false;
  const std::string_view rest = line.substr(at);
  if (rest[0] == '#' || rest[0] == '%') return true;
  if (rest.rfind("//", 0) == 0) return true;
  return rest.rfind("--", 0) == 0 && (rest.size() == 2 || rest[2] != '>') &&
         (rest.size() == 2 || rest[2] != '-');
}

// True for a Markdown heading that holds a relation ("# R(A,B,C,D)",
// "## Az R(A,B,C) séma"): a heading, not a comment; `*text` is where its
// text begins.
bool IsRelationHeading(std::string_view line, std::size_t* text) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  const std::size_t hashes = at;
  while (at < line.size() && line[at] == '#') ++at;
  if (at == hashes || at >= line.size() || !IsBlank(line[at])) return false;
  for (std::size_t k = at; k + 1 < line.size(); ++k) {
    const bool name_starts =
        line[k] >= 'A' && line[k] <= 'Z' && (k == 0 || IsBlank(line[k - 1]));
    if (!name_starts) continue;
    std::size_t end = k + 1;
    while (end < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[end])) != 0 ||
            line[end] == '_')) {
      ++end;
    }
    if (end < line.size() && line[end] == '(') {
      *text = at;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string CommentStripper::Strip(std::string_view line) {
  std::string kept;
  std::size_t at = 0;
  line_comment_.clear();
  after_text_ = false;
  if (block_end_.empty()) IsRelationHeading(line, &at);
  while (at < line.size()) {
    if (!block_end_.empty()) {
      const std::size_t close = line.find(block_end_, at);
      if (close == std::string_view::npos) return kept;
      at = close + block_end_.size();
      block_end_ = {};
      kept += ' ';
      continue;
    }
    if (line.compare(at, 2, "/*") == 0) {
      block_end_ = "*/";
      at += 2;
      continue;
    }
    if (line.compare(at, 4, "<!--") == 0) {
      block_end_ = "-->";
      at += 4;
      continue;
    }
    if (line.compare(at, 2, "~~") == 0) {
      const std::size_t close = line.find("~~", at + 2);
      if (close != std::string_view::npos && close > at + 2) {
        struck_ = true;
        at = close + 2;
        kept += ' ';
        continue;
      }
    }
    if (StartsLineComment(line, at)) {
      line_comment_ = std::string(line.substr(at));
      after_text_ = std::any_of(kept.begin(), kept.end(),
                                [](char c) { return !IsBlank(c); });
      return kept;
    }
    kept += line[at++];
  }
  return kept;
}

std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  Lexer lexer(&tokens);
  lexer.Read(line);
  return tokens;
}

namespace {

// The length of the index that starts `rest` after a letter of a run: an
// index of digits ("1", "12"), "_" and digits ("_1"), "_{" digits "}"
// ("_{12}"), or subscript digits (U+2080 to U+2089, "₁"); 0 where
// none starts there.
std::size_t IndexLength(std::string_view rest) {
  auto digits = [&rest](std::size_t from) {
    std::size_t end = from;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
    return end - from;
  };
  if (const std::size_t plain = digits(0); plain > 0) return plain;
  if (rest.size() >= 2 && rest[0] == '_') {
    if (const std::size_t after = digits(1); after > 0) return 1 + after;
    if (rest[1] == '{') {
      const std::size_t inner = digits(2);
      if (inner > 0 && 2 + inner < rest.size() && rest[2 + inner] == '}')
        return 3 + inner;
    }
    return 0;
  }
  std::size_t end = 0;
  while (end + 2 < rest.size() && rest[end] == '\xE2' &&
         rest[end + 1] == '\x82' &&
         static_cast<unsigned char>(rest[end + 2]) - 0x80U <= 9U)
    end += 3;
  return end;
}

// Calls `part` with each letter of `word` as a run of letters between
// `low` and `high`, with its index (only where `indexed`) and primes, and
// returns how many there are; stops at 0 where `word` is not such a run.
template <typename Part>
std::size_t ForEachRunPart(std::string_view word, char low, char high,
                           bool indexed, Part part) {
  std::size_t parts = 0;
  std::size_t at = 0;
  while (at < word.size()) {
    if (word[at] < low || word[at] > high) return 0;
    const std::size_t start = at++;
    if (indexed) at += IndexLength(word.substr(at));
    while (at < word.size() && word[at] == '\'') ++at;
    part(word.substr(start, at - start));
    ++parts;
  }
  return parts;
}

constexpr auto kNoPart = [](std::string_view) {};

}  // namespace

bool IsRun(std::string_view word) {
  return ForEachRunPart(word, 'A', 'Z', true, kNoPart) >= 2;
}

bool IsIndexedCapital(std::string_view word) {
  return ForEachRunPart(word, 'A', 'Z', true, kNoPart) == 1;
}

bool IsLowerRun(std::string_view word) {
  return ForEachRunPart(word, 'a', 'z', false, kNoPart) >= 2;
}

std::vector<std::string> RunLetters(std::string_view word) {
  std::vector<std::string> letters;
  auto add = [&letters](std::string_view part) { letters.emplace_back(part); };
  if (ForEachRunPart(word, 'A', 'Z', true, add) < 2) {
    letters.clear();
    ForEachRunPart(word, 'a', 'z', false, add);
  }
  return letters;
}

bool HasLowerCase(std::string_view word) {
  for (std::size_t at = 0; at < word.size();) {
    const CodePoint point = Decode(word.substr(at));
    const char32_t code = point.code;
    at += point.length;
    if (code >= 'a' && code <= 'z') return true;
    if (point.length == 1) continue;
    if ((code >= 0xDF && code <= 0xFF && code != 0xF7) ||
        (code >= 0x100 && code <= 0x17F && code % 2 == 1) ||
        (code >= 0x3B1 && code <= 0x3C9) || (code >= 0x430 && code <= 0x44F)) {
      return true;
    }
  }
  return false;
}

}  // namespace lossless

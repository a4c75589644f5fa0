#include "textbook_spans.h"

#include <algorithm>
#include <iterator>

#include "quote.h"

namespace lossless::textbook {
namespace {

bool IsDigits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

}  // namespace

bool Is(TokenSpan tokens, std::size_t at, TokenKind kind) {
  return at < tokens.size() && tokens[at].kind == kind;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool IsSeparator(const Token& token) {
  return token.kind == TokenKind::kComma || token.kind == TokenKind::kSemicolon;
}

// One capital letter A-Z, perhaps with primes.
bool IsCapital(const std::string& word) {
  return !word.empty() && word[0] >= 'A' && word[0] <= 'Z' &&
         word.find_first_not_of('\'', 1) == std::string::npos;
}

// One letter a-z, perhaps with primes.
bool IsSmallLetter(const std::string& word) {
  return !word.empty() && word[0] >= 'a' && word[0] <= 'z' &&
         word.find_first_not_of('\'', 1) == std::string::npos;
}

// A word of two or more letters, none of them a capital A-Z, some of them
// lower-case: a word of text ("nem", "adott"), or an attribute so named.
bool IsLowerCaseWord(const std::string& word) {
  return word.size() >= 2 && HasLowerCase(word) &&
         std::none_of(word.begin(), word.end(),
                      [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A list marker's word: a number, one lower-case letter or a small roman
// numeral ("1", "a", "iv").
bool IsMarkerWord(const std::string& word) {
  static const char* const kRoman[] = {"i", "ii", "iii", "iv", "v", "vi",
                                       "I", "II", "III", "IV", "V", "VI"};
  if (IsDigits(word)) return true;
  if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') return true;
  return std::find(std::begin(kRoman), std::end(kRoman), word) !=
         std::end(kRoman);
}

std::string Text(TokenSpan tokens) {
  std::string text;
  TokenKind previous = TokenKind::kOther;
  for (const Token& token : tokens) {
    const TokenKind kind = token.kind;
    const bool tight =
        text.empty() || previous == TokenKind::kOpen ||
        kind == TokenKind::kComma || kind == TokenKind::kSemicolon ||
        kind == TokenKind::kClose || kind == TokenKind::kPeriod ||
        kind == TokenKind::kColon || kind == TokenKind::kQuestion ||
        token.text == "!" ||
        (kind == TokenKind::kOpen && previous == TokenKind::kWord);
    if (!tight) text += ' ';
    text += token.text;
    previous = kind;
  }
  return text;
}

Message About(Msg key, TokenSpan tokens) {
  return {key, {{"text", QuoteName(Text(tokens))}}};
}

Warning At(std::size_t line, Message message) {
  return {line, std::move(message)};
}

// The depth of the brackets at the end of `tokens`, never below 0 (a close
// without an open makes it -1 and stops).
int Depth(TokenSpan tokens) {
  int depth = 0;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::kOpen) ++depth;
    if (token.kind == TokenKind::kClose && --depth < 0) return -1;
  }
  return depth;
}

// The index after the group that opens at `open`, or tokens.size() + 1
// when it does not close.
std::size_t GroupEnd(TokenSpan tokens, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < tokens.size(); ++at) {
    if (tokens[at].kind == TokenKind::kOpen) ++depth;
    if (tokens[at].kind == TokenKind::kClose && --depth == 0) return at + 1;
  }
  return tokens.size() + 1;
}

bool IsOneGroup(TokenSpan tokens) {
  return Is(tokens, 0, TokenKind::kOpen) &&
         GroupEnd(tokens, 0) == tokens.size();
}

TokenSpan Slice(TokenSpan tokens, std::size_t from, std::size_t to) {
  return {tokens.begin() + from, tokens.begin() + to};
}

// `tokens` cut at the separators of `kinds` that stand outside brackets.
std::vector<TokenSpan> SplitTop(TokenSpan tokens, bool commas) {
  std::vector<TokenSpan> parts;
  const Token* from = tokens.begin();
  int depth = 0;
  for (const Token& token : tokens) {
    if (token.kind == TokenKind::kOpen) ++depth;
    if (token.kind == TokenKind::kClose) --depth;
    const bool cut =
        depth == 0 && (token.kind == TokenKind::kSemicolon ||
                       (commas && token.kind == TokenKind::kComma));
    if (cut) {
      parts.emplace_back(from, &token);
      from = &token + 1;
    }
  }
  parts.emplace_back(from, tokens.end());
  return parts;
}

// True for one word that is no run of capitals ("C", "Név", not "CE").
bool IsOneName(TokenSpan tokens) {
  return tokens.size() == 1 && tokens[0].kind == TokenKind::kWord &&
         !IsRun(tokens[0].text);
}

std::size_t CountArrows(TokenSpan tokens) {
  return static_cast<std::size_t>(std::count_if(
      tokens.begin(), tokens.end(),
      [](const Token& token) { return token.kind == TokenKind::kArrow; }));
}

// `text` in lower case ASCII where it can be: capitals A-Z in lower case,
// and the accented letters of Hungarian, in UTF-8 or in a code page
// (Latin-2, Windows-1250), without their accents ("Megoldás",
// "MEGOLDÁS" and "Megoldas" all give "megoldas").
std::string Folded(std::string_view text) {
  // The second byte of each accented letter after 0xC3 (á é í ó ö ú ü and
  // their capitals) or 0xC5 (ő ű Ő Ű), and its code page byte.
  struct Accented {
    unsigned char lead;
    unsigned char second;
    unsigned char code_page;
    // cppcheck-suppress unusedStructMember
    char plain;  // read through `utf8` and `single` below
  };
  static constexpr Accented kAccented[] = {
      {0xC3, 0xA1, 0xE1, 'a'}, {0xC3, 0x81, 0xC1, 'a'},
      {0xC3, 0xA9, 0xE9, 'e'}, {0xC3, 0x89, 0xC9, 'e'},
      {0xC3, 0xAD, 0xED, 'i'}, {0xC3, 0x8D, 0xCD, 'i'},
      {0xC3, 0xB3, 0xF3, 'o'}, {0xC3, 0x93, 0xD3, 'o'},
      {0xC3, 0xB6, 0xF6, 'o'}, {0xC3, 0x96, 0xD6, 'o'},
      {0xC5, 0x91, 0xF5, 'o'}, {0xC5, 0x90, 0xD5, 'o'},
      {0xC3, 0xBA, 0xFA, 'u'}, {0xC3, 0x9A, 0xDA, 'u'},
      {0xC3, 0xBC, 0xFC, 'u'}, {0xC3, 0x9C, 0xDC, 'u'},
      {0xC5, 0xB1, 0xFB, 'u'}, {0xC5, 0xB0, 0xDB, 'u'}};
  std::string folded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 'A' && byte <= 'Z') {
      folded += static_cast<char>(byte - 'A' + 'a');
      continue;
    }
    if (byte < 0x80) {
      folded += static_cast<char>(byte);
      continue;
    }
    const auto next =
        at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    const auto* utf8 = std::find_if(
        std::begin(kAccented), std::end(kAccented),
        [&](const Accented& a) { return a.lead == byte && a.second == next; });
    if (utf8 != std::end(kAccented)) {
      folded += utf8->plain;
      ++at;
      continue;
    }
    const auto* single =
        std::find_if(std::begin(kAccented), std::end(kAccented),
                     [byte](const Accented& a) { return a.code_page == byte; });
    folded +=
        single != std::end(kAccented) ? single->plain : static_cast<char>(byte);
  }
  return folded;
}

bool HasAccent(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80;
  });
}

bool StartsSmall(std::string_view word) {
  if (word.empty()) return false;
  const auto lead = static_cast<unsigned char>(word[0]);
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                                                     : 4;
  return HasLowerCase(word.substr(0, std::min(length, word.size())));
}

bool IsArticle(TokenSpan tokens, std::size_t at) {
  if (!Is(tokens, at, TokenKind::kWord) ||
      !Is(tokens, at + 1, TokenKind::kWord)) {
    return false;
  }
  const std::string& next = tokens[at + 1].text;
  // "A és B -> C": the attribute A and a conjunction.
  if (next == "\xC3\xA9s" || next == "vagy" || next == "valamint" ||
      next == "illetve" || next == "meg") {
    return false;
  }
  if (tokens[at].text == "Az") return HasLowerCase(next);
  return tokens[at].text == "A" && HasLowerCase(next) &&
         (HasAccent(next) || next.rfind("komponens", 0) == 0);
}

bool IsJoiningWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "a",        "az",      "egy",      "s",       "meg",       "valamint",
      "illetve",  "ahol",    "hogy",     "ha",      "legyen",    "legyenek",
      "adott",    "adottak", "adva",     "van",     "vannak",    "mellett",
      "alatt",    "ill",     "pl",       "mint",    "is",        "vagy",
      "let",      "be",      "and",      "the",     "an",        "where",
      "with",     "given",   "consider", "of",      "are",       "under",
      "for",      "if",      "whether",  "its",     "schema",    "relation",
      "then",     "decide",  "check",    "feladat", "feladatok", "task",
      "exercise", "problem", "example",  "pont",    "points",    "into",
      "set"};
  // A capital letter alone is an attribute ("A B -> C", "S T -> U"), not
  // the article "a" or the conjunction "s".
  if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return false;
  std::string lower(word);
  if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z') {
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  }
  return std::find(std::begin(kWords), std::end(kWords), lower) !=
         std::end(kWords);
}

bool IsProse(TokenSpan tokens) {
  // "(szerkesztve)", "(ez nem adott)": a remark in brackets alone.
  if (tokens.size() >= 3 && tokens[0].kind == TokenKind::kOpen &&
      tokens[0].text == "(" && GroupEnd(tokens, 0) == tokens.size() &&
      std::all_of(tokens.begin() + 1, tokens.end() - 1, [](const Token& t) {
        return t.kind == TokenKind::kWord && IsLowerCaseWord(t.text);
      })) {
    return true;
  }
  bool language = false;  // a word of the language's own
  bool mark = false;      // a mark that no data holds
  std::size_t words_in_brackets = 0;
  std::size_t words_in_item = 0;  // since the last ',' or ';'
  bool small_in_item = false;     // one of them begins with a small letter
  int depth = 0;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    const Token& token = tokens[at];
    if (IsSeparator(token)) {
      words_in_item = 0;
      small_in_item = false;
    }
    switch (token.kind) {
      case TokenKind::kWord: {
        const std::string& w = token.text;
        const bool number =
            w.find_first_not_of("0123456789") == std::string::npos;
        // "a D csak az utolsó komponensben van": an attribute mentioned
        // after an article.
        const bool mention =
            at > 0 && tokens[at - 1].kind == TokenKind::kWord &&
            (tokens[at - 1].text == "a" || tokens[at - 1].text == "az" ||
             tokens[at - 1].text == "the");
        if (!number && !mention && !IsArticle(tokens, at) && !HasLowerCase(w)) {
          return false;
        }
        language = language || IsJoiningWord(w) || HasAccent(w);
        // "Igen, veszteségmentes", "Nem lossless": an answer, not a list.
        const std::string lower = Folded(w);
        if (lower.rfind("vesztes", 0) == 0 || lower.rfind("lossless", 0) == 0 ||
            lower.rfind("lossy", 0) == 0 ||
            lower.rfind("fuggosegorz", 0) == 0) {
          mark = true;
        }
        if (depth > 0 && ++words_in_brackets >= 2 &&
            tokens[at - 1].kind == TokenKind::kWord) {
          mark = true;
        }
        // Items of several words between ',', some of them written small
        // ("Nem, nem veszteségmentes"): a sentence, not a list of names
        // ("Név Szak, Kar" mixes components and names).
        if (StartsSmall(w)) small_in_item = true;
        if (++words_in_item >= 2 && small_in_item && depth == 0 &&
            std::any_of(tokens.begin(), tokens.end(), IsSeparator)) {
          mark = true;
        }
        break;
      }
      case TokenKind::kArrow:
      case TokenKind::kEquals:
        return false;
      case TokenKind::kOpen:
        if (token.text != "(") return false;
        ++depth;
        words_in_brackets = 0;
        break;
      case TokenKind::kClose:
        --depth;
        break;
      case TokenKind::kColon:
      case TokenKind::kPeriod:
      case TokenKind::kQuestion:
      case TokenKind::kBullet:
      case TokenKind::kOther:
        mark = true;
        break;
      default:
        break;
    }
  }
  return language && mark;
}

bool ReadsAsText(TokenSpan tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
    return token.kind == TokenKind::kWord && token.text.size() >= 2 &&
           HasLowerCase(token.text);
  });
}

}  // namespace lossless::textbook

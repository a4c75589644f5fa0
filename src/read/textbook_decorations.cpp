#include "textbook_decorations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "textbook_grammar.h"  // IsDecompositionName

namespace lossless::textbook {
namespace {

// True when `word`, its capitals A-Z in lower case, starts with one of
// `stems`.
template <std::size_t N>
bool StartsWithStem(std::string_view word, const std::string_view (&stems)[N]) {
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return std::any_of(std::begin(stems), std::end(stems),
                     [&lower](std::string_view stem) {
                       return lower.compare(0, stem.size(), stem) == 0;
                     });
}

// True for a word that says what follows does not hold: "Nem adott:",
// "Hamis:", "Nincs:", "Ellenpélda:".
bool IsNegation(std::string_view word) {
  static const std::string_view kStems[] = {
      "nem", "hamis", "nincs",         "ellenp\xC3\xA9ld",
      "not", "false", "counterexample"};
  return StartsWithStem(word, kStems);
}

// True for a word that heads the whole solution: "Megoldás", "Solution".
bool IsSolutionHeader(std::string_view word) {
  return word == "Megold\xC3\xA1s" || word == "MEGOLD\xC3\x81S" ||
         word == "Solution" || word == "SOLUTION" || word == "Answer";
}

bool IsDigitsWord(const Token& token) {
  return token.kind == TokenKind::kWord && !token.text.empty() &&
         token.text.find_first_not_of("0123456789") == std::string::npos;
}

// True where a list marker starts `t` at `s`, with its length in `*length`:
// "a)", "1.", "(b)", "[1]", Word's "o" bullet and a number alone before
// capitals ("o BC", "1 AB"), the rest of a decimal number ("1.1 A -> B").
bool IsListMarker(const Tokens& t, std::size_t s, bool after_number,
                  std::size_t* length) {
  const bool word = Is(t, s, TokenKind::kWord);
  if (word && IsMarkerWord(t[s].text) &&
      ((Is(t, s + 1, TokenKind::kClose) && t[s + 1].text == ")") ||
       Is(t, s + 1, TokenKind::kPeriod))) {
    *length = 2;
    return true;
  }
  if (Is(t, s, TokenKind::kOpen) && (t[s].text == "(" || t[s].text == "[") &&
      Is(t, s + 1, TokenKind::kWord) && IsMarkerWord(t[s + 1].text) &&
      Is(t, s + 2, TokenKind::kClose) && t.size() - s > 3) {
    *length = 3;
    return true;
  }
  // A lone "o" or number before a word of capitals, or a number right
  // after "1.": no attribute is written so before another.
  const bool capitals_follow = Is(t, s + 1, TokenKind::kWord) &&
                               !HasLowerCase(t[s + 1].text) &&
                               !IsDigitsWord(t[s + 1]);
  if (word && capitals_follow && (t[s].text == "o" || IsDigitsWord(t[s]))) {
    *length = 1;
    return true;
  }
  if (after_number && IsDigitsWord(t[s]) && !Is(t, s + 1, TokenKind::kPeriod)) {
    *length = 1;
    return true;
  }
  return false;
}

// True for a closure's line, "(AC)⁺ = ABCD", "AC^+ = ...": a line of the
// solution.
bool IsClosureLine(const Tokens& t) {
  const auto equals = std::find_if(t.begin(), t.end(), [](const Token& token) {
    return token.kind == TokenKind::kEquals;
  });
  // "BC+ =", "(B)+ =", "AC^+ =", "{B}⁺_F =": a plus before the '='.
  return equals != t.end() &&
         std::any_of(t.begin(), equals, [](const Token& token) {
           return token.text == "+" ||
                  token.text.find("\xE2\x81\xBA") != std::string::npos;
         });
}

}  // namespace

bool IsSolutionWord(std::string_view word) {
  static const std::string_view kStems[] = {"kulcs",
                                            "szuperkulcs",
                                            "lez\xC3\xA1rt",
                                            "megold\xC3\xA1s",
                                            "v\xC3\xA1lasz",
                                            "eredm\xC3\xA9ny",
                                            "norm\xC3\xA1lform",
                                            "fed\xC3\xA9s",
                                            "metszet",
                                            "k\xC3\xB6z\xC3\xB6s",
                                            "hi\xC3\xA1nyz",
                                            "1nf",
                                            "2nf",
                                            "3nf",
                                            "bcnf",
                                            "key",
                                            "superkey",
                                            "closure",
                                            "solution",
                                            "answer",
                                            "result",
                                            "normal form",
                                            "cover",
                                            "intersection",
                                            "common",
                                            "missing"};
  return StartsWithStem(word, kStems);
}

Shape StripDecorations(Tokens* tokens, Decorations* decorations) {
  Tokens& t = *tokens;
  if (IsClosureLine(t)) return Shape::kNoData;
  std::size_t s = 0;  // the decorations before t[s], taken off at the end
  bool after_number = false;
  for (bool changed = true; changed && s < t.size();) {
    changed = true;
    std::size_t length = 0;
    if (Is(t, s, TokenKind::kItem) ||
        (Is(t, s, TokenKind::kBullet) && t.size() - s > 1)) {
      s += 1;
    } else if (IsListMarker(t, s, after_number, &length)) {
      if (decorations->marker.empty()) {
        decorations->marker = length == 3 ? t[s + 1].text : t[s].text;
      }
      after_number = length == 2 && IsDigitsWord(t[s]);
      s += length;
    } else {
      changed = false;
      std::size_t words = 0;
      while (Is(t, s + words, TokenKind::kWord)) ++words;
      // "Kulcs(ok):": a word with its ending in brackets.
      std::size_t ending = 0;
      if (words >= 1 && Is(t, s + words, TokenKind::kOpen) &&
          Is(t, s + words + 1, TokenKind::kWord) &&
          Is(t, s + words + 2, TokenKind::kClose) &&
          Is(t, s + words + 3, TokenKind::kColon)) {
        ending = 3;
      }
      if (words >= 1 && words <= 4 &&
          Is(t, s + words + ending, TokenKind::kColon)) {
        // "Kulcsok: {A, C}", "Jelölt kulcs: AC", "Megoldás: ...": a line
        // of the solution.
        const bool solution =
            std::any_of(t.begin() + static_cast<std::ptrdiff_t>(s),
                        t.begin() + static_cast<std::ptrdiff_t>(s + words),
                        [](const Token& w) { return IsSolutionWord(w.text); });
        if (solution) {
          decorations->solution_header = s + words + ending + 1 == t.size() &&
                                         s == 0 && IsSolutionHeader(t[s].text);
          return Shape::kNoData;
        }
        decorations->decomposition = std::any_of(
            t.begin() + static_cast<std::ptrdiff_t>(s),
            t.begin() + static_cast<std::ptrdiff_t>(s + words),
            [](const Token& w) { return IsDecompositionName(w.text); });
        decorations->label =
            words == 1 && !HasLowerCase(t[s].text) ? t[s].text : "";
        if (decorations->marker.empty()) decorations->marker = t[s].text;
        for (std::size_t w = s; w < s + words; ++w) {
          decorations->negated = decorations->negated || IsNegation(t[w].text);
          decorations->label_words +=
              (decorations->label_words.empty() ? "" : ",") + t[w].text;
        }
        s += words + ending + 1;
        changed = true;
      } else if (words >= 2 && HasLowerCase(t[s].text) &&
                 (Is(t, s + words, TokenKind::kOpen) ||
                  Is(t, s + words, TokenKind::kEquals))) {
        // "Legyen R(A,B,C)": the words before the relation's name.
        s += words - 1;
        changed = true;
      }
    }
  }
  t.erase(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(s));
  // "**R(A,B,C)**" (Markdown's bold), and "." "," ";" at the end.
  while (!t.empty() &&
         (t.back().kind == TokenKind::kPeriod || IsSeparator(t.back()) ||
          (t.back().kind == TokenKind::kBullet && t.back().text == "*"))) {
    t.pop_back();
  }
  // "R(A,B,C) séma", "R(A,B,C) relációséma, és": words of text right after
  // the relation, with the commas and stops of their sentence (but not
  // "R1(A,B), emp": a list goes on after its comma).
  const auto text_word = [](const Token& token) {
    return token.kind == TokenKind::kWord && HasLowerCase(token.text);
  };
  std::size_t after = 0;
  while (after < t.size() &&
         (text_word(t[t.size() - 1 - after]) ||
          t[t.size() - 1 - after].kind == TokenKind::kPeriod ||
          IsSeparator(t[t.size() - 1 - after]))) {
    ++after;
  }
  if (after > 0 && after < t.size() &&
      t[t.size() - 1 - after].kind == TokenKind::kClose &&
      text_word(t[t.size() - after])) {
    t.resize(t.size() - after);
  }
  if (t.empty() || t.back().kind == TokenKind::kQuestion ||
      t.back().kind == TokenKind::kColon) {
    return Shape::kNoData;
  }
  const bool summary = std::any_of(t.begin(), t.end(), [](const Token& token) {
    return token.kind == TokenKind::kUnion;
  });
  return summary ? Shape::kNoData : Shape::kData;
}

}  // namespace lossless::textbook

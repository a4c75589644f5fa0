#include "textbook_decorations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace lossless::textbook {
namespace {

// True for a word that labels a line of a solution, not of the task:
// keys, closures, normal forms, a cover, an answer.
bool IsSolutionWord(std::string_view word) {
  static const std::string_view kStems[] = {"kulcs",
                                            "szuperkulcs",
                                            "lez\xC3\xA1rt",
                                            "megold\xC3\xA1s",
                                            "v\xC3\xA1lasz",
                                            "eredm\xC3\xA9ny",
                                            "norm\xC3\xA1lform",
                                            "fed\xC3\xA9s",
                                            "key",
                                            "superkey",
                                            "closure",
                                            "solution",
                                            "answer",
                                            "result",
                                            "normal form",
                                            "cover"};
  std::string lower(word);
  if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z') {
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  }
  return std::any_of(std::begin(kStems), std::end(kStems),
                     [&lower](std::string_view stem) {
                       return lower.compare(0, stem.size(), stem) == 0;
                     });
}

}  // namespace

Shape StripDecorations(Tokens* tokens, std::string* label) {
  Tokens& t = *tokens;
  std::size_t s = 0;  // the decorations before t[s], taken off at the end
  for (bool changed = true; changed && s < t.size();) {
    changed = true;
    if (Is(t, s, TokenKind::kItem) ||
        (Is(t, s, TokenKind::kBullet) && t.size() - s > 1)) {
      s += 1;
    } else if (Is(t, s, TokenKind::kWord) && IsMarkerWord(t[s].text) &&
               ((Is(t, s + 1, TokenKind::kClose) && t[s + 1].text == ")") ||
                Is(t, s + 1, TokenKind::kPeriod))) {
      s += 2;
    } else if (Is(t, s, TokenKind::kOpen) && t[s].text == "(" &&
               Is(t, s + 1, TokenKind::kWord) && IsMarkerWord(t[s + 1].text) &&
               Is(t, s + 2, TokenKind::kClose) && t.size() - s > 3) {
      s += 3;
    } else {
      changed = false;
      std::size_t words = 0;
      while (Is(t, s + words, TokenKind::kWord)) ++words;
      if (words >= 1 && words <= 4 && Is(t, s + words, TokenKind::kColon)) {
        // "Kulcsok: {A, C}", "Megoldás: ...": a line of the solution.
        if (IsSolutionWord(t[s].text)) return Shape::kNoData;
        *label = words == 1 && !HasLowerCase(t[s].text) ? t[s].text : "";
        s += words + 1;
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
  while (!t.empty() &&
         (t.back().kind == TokenKind::kPeriod || IsSeparator(t.back()))) {
    t.pop_back();
  }
  // "R(A,B,C) séma": words of text after the relation.
  std::size_t words_after = 0;
  while (words_after < t.size() &&
         t[t.size() - 1 - words_after].kind == TokenKind::kWord &&
         HasLowerCase(t[t.size() - 1 - words_after].text)) {
    ++words_after;
  }
  if (words_after > 0 && words_after < t.size() &&
      t[t.size() - 1 - words_after].kind == TokenKind::kClose) {
    t.resize(t.size() - words_after);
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

#include "textbook_decorations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "textbook_grammar.h"  // IsDecompositionName

namespace lossless::textbook {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

bool IsDigitsWord(const Token& token) {
  return token.kind == TokenKind::kWord && !token.text.empty() &&
         token.text.find_first_not_of("0123456789") == std::string::npos;
}

// True for the text that a symbol font's bullet becomes when a word
// processor exports a list as text: "Ø" and "§" (Wingdings' arrow and
// square), "○", "■", "□", "➢", "►", "✓".
bool IsExportedBullet(std::string_view text) {
  static constexpr std::string_view kBullets[] = {
      "\xC3\x98",     "\xC2\xA7",     "\xE2\x97\x8B", "\xE2\x96\xA0",
      "\xE2\x96\xA1", "\xE2\x9E\xA2", "\xE2\x9E\xA4", "\xE2\x96\xBA",
      "\xE2\x9C\x93", "\xE2\x9C\x94", "\xE2\x97\x86", "\xE2\x97\x87"};
  return std::find(std::begin(kBullets), std::end(kBullets), text) !=
         std::end(kBullets);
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

// `text` without the markup that may stand around a heading: blanks,
// Markdown's "#", "> ", "**", "__", "*", "_", LaTeX's \textbf{...},
// \section*{...} and the like, a list marker ("1.", "a)", "-"), and at
// the end ':', '：', '.', '-', '!', dashes and closing braces.
std::string_view WithoutHeadingMarkup(std::string_view text) {
  static constexpr std::string_view kFront[] = {"#",
                                                "> ",
                                                "**",
                                                "__",
                                                "*",
                                                "_",
                                                "\\textbf{",
                                                "\\textit{",
                                                "\\emph{",
                                                "\\textsc{",
                                                "\\underline{",
                                                "\\section*{",
                                                "\\section{",
                                                "\\subsection*{",
                                                "\\subsection{",
                                                "\\paragraph*{",
                                                "\\paragraph{",
                                                "\\noindent",
                                                "\\item",
                                                "- ",
                                                "\xE2\x80\xA2",
                                                "\xE2\x80\x93 ",
                                                "\xC2\xA0"};
  static constexpr std::string_view kBack[] = {
      "}",       "**", "__",           "*",
      "_",       ":",  "\xEF\xBC\x9A", ".",
      "-",       "!",  "\xE2\x80\x93", "\xE2\x80\x94",
      "\xC2\xA0"};
  const auto trim = [&text] {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r'))
      text.remove_suffix(1);
  };
  for (bool changed = true; changed;) {
    trim();
    changed = false;
    for (std::string_view mark : kFront) {
      if (text.substr(0, mark.size()) == mark) {
        text.remove_prefix(mark.size());
        changed = true;
      }
    }
    for (std::string_view mark : kBack) {
      if (text.size() >= mark.size() &&
          text.substr(text.size() - mark.size()) == mark) {
        text.remove_suffix(mark.size());
        changed = true;
      }
    }
    // "1.", "2)", "a)", "(b)" before the heading's word.
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
      ++digits;
    const std::size_t letter = digits == 0 && text.size() >= 2 &&
                                       text[0] >= 'a' && text[0] <= 'z' &&
                                       text[1] == ')'
                                   ? 1
                                   : 0;
    const std::size_t marker = digits + letter;
    if (marker > 0 && marker < text.size() &&
        (text[marker] == '.' || text[marker] == ')')) {
      text.remove_prefix(marker + 1);
      changed = true;
    }
  }
  return text;
}

}  // namespace

bool IsSolutionHeading(std::string_view line) {
  // The words that head a solution, folded (Folded()), and the words that
  // may stand before one ("A megoldás:", "Saját megoldás", "1. Megoldás").
  static const std::string_view kHeadings[] = {
      "megoldas",    "megoldasok", "megoldasa",  "megoldasom", "megoldokulcs",
      "javitokulcs", "valasz",     "valaszok",   "valaszom",   "kidolgozas",
      "kidolgozasa", "levezetes",  "levezetese", "szamolas",   "szamitas",
      "bizonyitas",  "ellenorzes", "tablo",      "tablok",     "eredmeny",
      "solution",    "solutions",  "answer",     "answers",    "proof",
      "working"};
  static const std::string_view kBefore[] = {"a",   "az", "egy", "sajat",
                                             "the", "my", "our", "a(z)"};
  std::string_view text = WithoutHeadingMarkup(line);
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    if (IsBlank(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  std::size_t first = 0;
  while (first < words.size() &&
         std::find(std::begin(kBefore), std::end(kBefore),
                   Folded(words[first])) != std::end(kBefore)) {
    ++first;
  }
  if (first >= words.size()) return false;
  // The heading's word, with a ':' or '.' right after it ("Megoldás: a
  // tabló").
  std::string_view head = words[first];
  const bool label = !head.empty() && head.back() == ':';
  while (!head.empty() && (head.back() == ':' || head.back() == '.'))
    head.remove_suffix(1);
  if (std::find(std::begin(kHeadings), std::end(kHeadings), Folded(head)) ==
      std::end(kHeadings)) {
    return false;
  }
  if (label) return true;  // after "Megoldás:" anything is the solution's
  // Otherwise a few words of text may follow ("(vázlat)", "menete:", "a
  // tablóval"), but no data and no word of the task's data: "Tabló
  // módszerrel vizsgáld meg, ha a függőségek:" asks a question, and the
  // lines after it are the task's.
  static constexpr std::string_view kTaskWords[] = {
      "fugg", "depend", "kompon", "compon", "felbont", "decompos"};
  const auto task_word = [](std::string_view word) {
    const std::string folded = Folded(word);
    return std::any_of(std::begin(kTaskWords), std::end(kTaskWords),
                       [&folded](std::string_view stem) {
                         return folded.rfind(stem, 0) == 0;
                       });
  };
  const auto rest = words.begin() + static_cast<std::ptrdiff_t>(first) + 1;
  if (words.end() - rest > 3 || std::any_of(rest, words.end(), task_word)) {
    return false;
  }
  return std::all_of(rest, words.end(), [](std::string_view word) {
    return HasLowerCase(word) &&
           word.find_first_of("={}") == std::string_view::npos &&
           word.find("->") == std::string_view::npos &&
           word.find("\xE2\x86\x92") == std::string_view::npos;
  });
}

bool IsSheetWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "neptun",   "neptunkod", "kodja",    "neve",  "csoport", "terem",
      "idopont",  "datum",     "pontszam", "pont",  "javito",  "hatarido",
      "evfolyam", "beadas",    "beadasi",  "score", "points",  "date",
      "deadline", "room",      "group"};
  const std::string folded = Folded(word);
  return std::find(std::begin(kWords), std::end(kWords), folded) !=
         std::end(kWords);
}

bool IsRemarkWord(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "ui",       "ps",   "megjegyzes", "megj",    "pelda", "peldaul", "tipp",
      "segitseg", "note", "remark",     "example", "hint",  "figyelem"};
  const std::string folded = Folded(word);
  return std::find(std::begin(kWords), std::end(kWords), folded) !=
         std::end(kWords);
}

bool IsSolutionWord(std::string_view word) {
  // "Válaszoljon:", "Answer the question": the task asks for an answer.
  if (Folded(word).rfind("valaszol", 0) == 0) return false;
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
  // A table's row: "| Séma | R(A,B,C) |", "Felbontás & {AB, BC} \\". The
  // first cell, a word, labels the rest (but "B &\to C" of an alignment
  // is a dependency); the other cells' marks go.
  while (!t.empty() && t.front().kind == TokenKind::kCell) t.erase(t.begin());
  while (!t.empty() && t.back().kind == TokenKind::kCell) t.pop_back();
  // "| Név | Szak | Kar |", "| Kiss | Info | IK |", "| A | B |": the
  // header or a tuple of an example's table, words alone in its cells.
  {
    std::size_t cells = 1;
    bool single_words = !t.empty();
    for (std::size_t k = 0; k < t.size() && single_words; ++k) {
      const bool cell = t[k].kind == TokenKind::kCell;
      cells += cell ? 1 : 0;
      single_words = (k % 2 == 0) ? t[k].kind == TokenKind::kWord : cell;
    }
    // Two cells label a row ("| R1 | AB |"), unless the first is an
    // attribute's capital alone ("| A | B |").
    const bool letter_first = t.size() == 3 && t[0].text.size() == 1 &&
                              t[0].text[0] >= 'A' && t[0].text[0] <= 'Z';
    if (single_words && (cells >= 3 || letter_first) && t.size() % 2 == 1) {
      decorations->table_row = true;
      t.clear();
      return Shape::kNoData;
    }
  }
  // "A & B -> C": the '&' of two attributes, as "and"; the dependencies'
  // set F labels a row ("F & A -> B").
  if (t.size() > 3 && t[0].kind == TokenKind::kWord && t[0].text != "F" &&
      IsIndexedCapital(t[0].text) && t[1].kind == TokenKind::kCell &&
      t[1].text == "&" && t[2].kind == TokenKind::kWord &&
      t[3].kind == TokenKind::kArrow) {
    t[1] = {TokenKind::kComma, ",", t[1].line};
  }
  if (t.size() > 2 && t[0].kind == TokenKind::kWord &&
      t[1].kind == TokenKind::kCell && t[2].kind != TokenKind::kArrow &&
      t[2].kind != TokenKind::kEquals) {
    t[1] = {TokenKind::kColon, ":", t[1].line};
  }
  t.erase(std::remove_if(t.begin(), t.end(),
                         [](const Token& token) {
                           return token.kind == TokenKind::kCell;
                         }),
          t.end());
  // A rule of Markdown ("---", "***", "==="): no data.
  if (t.size() >= 3 && std::all_of(t.begin(), t.end(), [](const Token& token) {
        return token.kind == TokenKind::kBullet ||
               token.kind == TokenKind::kEquals;
      })) {
    t.clear();
    return Shape::kNoData;
  }
  if (IsClosureLine(t)) {
    decorations->solution = true;
    return Shape::kNoData;
  }
  std::size_t s = 0;  // the decorations before t[s], taken off at the end
  bool after_number = false;
  for (bool changed = true; changed && s < t.size();) {
    changed = true;
    std::size_t length = 0;
    // "\item", a bullet, a bullet of a symbol font as a word processor
    // exports it ("Ø", "§"), and the ">" of a quoted line (a chat,
    // Markdown).
    if (Is(t, s, TokenKind::kItem) ||
        (Is(t, s, TokenKind::kBullet) && t.size() - s > 1) ||
        (s == 0 && t.size() > 1 && IsExportedBullet(t[0].text)) ||
        (Is(t, s, TokenKind::kOther) && t[s].text == ">" && s == 0)) {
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
      // "FF-ek:", "FD-k:": a word with its ending after a hyphen.
      if (words >= 1 && Is(t, s + words, TokenKind::kBullet) &&
          t[s + words].text == "-" && Is(t, s + words + 1, TokenKind::kWord) &&
          t[s + words + 1].text.size() <= 3 &&
          IsLowerCaseWord(t[s + words + 1].text) &&
          Is(t, s + words + 2, TokenKind::kColon)) {
        ending = 2;
      }
      if (words >= 1 && words <= 4 &&
          Is(t, s + words + ending, TokenKind::kColon)) {
        // "Kulcsok: {A, C}", "Jelölt kulcs: AC", "Megoldás: ...": a line
        // of the solution.
        const auto label_has = [&](auto test) {
          return std::any_of(t.begin() + static_cast<std::ptrdiff_t>(s),
                             t.begin() + static_cast<std::ptrdiff_t>(s + words),
                             [&test](const Token& w) { return test(w.text); });
        };
        // "Megoldás előtt:", "Before the answer:": what the solution needs.
        const bool before = label_has([](std::string_view w) {
          const std::string folded = Folded(w);
          return folded == "elott" || folded == "before";
        });
        if (!before && label_has(IsSolutionWord)) {
          decorations->solution = true;
          return Shape::kNoData;
        }
        // "UI:", "Megjegyzés:", "Példa:": a remark, which holds none of the
        // task's data; one with an arrow or a set is said.
        if (label_has(IsRemarkWord)) {
          decorations->remark = true;
          return Shape::kNoData;
        }
        // "Név: Kiss Anna", "Neptun kódja: XYZ9K1", "Pontszám: __/10": the
        // fields of an exam sheet.
        if (label_has(IsSheetWord)) return Shape::kNoData;
        decorations->decomposition = std::any_of(
            t.begin() + static_cast<std::ptrdiff_t>(s),
            t.begin() + static_cast<std::ptrdiff_t>(s + words),
            [](const Token& w) { return IsDecompositionName(w.text); });
        // "A séma:", "Az R séma:", "Schema:": the data is the schema, named
        // by the label's capital word, if any.
        for (std::size_t w = s; w < s + words; ++w) {
          const std::string folded = Folded(t[w].text);
          if (folded.rfind("sema", 0) == 0 || folded.rfind("schema", 0) == 0 ||
              folded.rfind("relaciosema", 0) == 0) {
            decorations->schema = true;
          } else if (!HasLowerCase(t[w].text) && t[w].text != "A") {
            decorations->schema_name = t[w].text;
          }
        }
        decorations->label =
            words == 1 && !HasLowerCase(t[s].text) ? t[s].text : "";
        if (decorations->marker.empty()) decorations->marker = t[s].text;
        for (std::size_t w = s; w < s + words; ++w) {
          decorations->negated = decorations->negated || IsNegation(t[w].text);
          decorations->label_words +=
              (decorations->label_words.empty() ? "" : " ") + t[w].text;
        }
        s += words + ending + 1;
        changed = true;
      } else if (words >= 2 && HasLowerCase(t[s].text) &&
                 (Is(t, s + words, TokenKind::kOpen) ||
                  Is(t, s + words, TokenKind::kEquals))) {
        // "Legyen R(A,B,C)": the words before the relation's name;
        // "Decomposition into {AB, CD}": the words before the set.
        s += IsJoiningWord(t[s + words - 1].text) ? words : words - 1;
        changed = true;
      } else if (words >= 3 && IsArticle(t, s)) {
        // "A felbontás legyen ABC, CD", "A függőségek C -> D": an article
        // and words of text before the data.
        std::size_t lead = 1;
        while (lead < words && HasLowerCase(t[s + lead].text)) ++lead;
        if (lead < words) {
          s += lead;
          changed = true;
        }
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
  // Numbers alone ("Pontszám: 1,00", "Oldal: 12, 13"): a score, a page, a
  // room; no attribute is so named in a homework.
  const auto number = [](const Token& token) {
    return token.kind == TokenKind::kWord &&
           token.text.find_first_not_of("0123456789") == std::string::npos;
  };
  if (std::any_of(t.begin(), t.end(), number) &&
      std::all_of(t.begin(), t.end(), [&number](const Token& token) {
        return number(token) || IsSeparator(token) ||
               token.kind == TokenKind::kPeriod ||
               token.kind == TokenKind::kColon ||
               token.kind == TokenKind::kBullet ||
               (token.kind == TokenKind::kOther && token.text == "/");
      })) {
    return Shape::kNoData;
  }
  const bool summary = std::any_of(t.begin(), t.end(), [](const Token& token) {
    return token.kind == TokenKind::kUnion;
  });
  return summary ? Shape::kNoData : Shape::kData;
}

}  // namespace lossless::textbook

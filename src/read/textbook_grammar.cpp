#include "textbook_grammar.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "places.h"
#include "quote.h"
#include "textbook_decorations.h"
#include "textbook_spans.h"
#include "textbook_statement.h"

namespace lossless {

using textbook::At;
using textbook::Depth;
using textbook::Is;
using textbook::IsSeparator;
using textbook::Shape;
using textbook::StripDecorations;
using textbook::Tokens;
using textbook::Trimmed;

namespace {

// "B -> D és A -> C", "ABC, CD és DE", "{Szak és Tanszék}", "C és D": a
// conjunction between two items of a line of dependencies, a list or a
// group, or between two letters or runs, is a ','. Words alone keep their "és"
// ("Szak és Tanszék" may be a title).
// True for a conjunction that joins two items as ',' does.
bool IsConjunction(std::string_view w) {
  return w == "\xC3\xA9s" || w == "and" || w == "valamint" || w == "illetve" ||
         w == "ill";
}

void JoinByConjunctions(std::vector<Token>* tokens) {
  Tokens& t = *tokens;
  const bool list =
      textbook::CountArrows(t) > 0 ||
      std::any_of(t.begin(), t.end(), [](const Token& token) {
        return IsSeparator(token) || token.kind == TokenKind::kOpen;
      });
  const auto capitals = [&t](std::size_t at) {
    return t[at].kind == TokenKind::kWord && !HasLowerCase(t[at].text);
  };
  for (std::size_t at = 1; at + 1 < t.size(); ++at) {
    const std::string& w = t[at].text;
    const bool conjunction = t[at].kind == TokenKind::kWord && IsConjunction(w);
    const bool between = (t[at - 1].kind == TokenKind::kWord ||
                          t[at - 1].kind == TokenKind::kClose) &&
                         (t[at + 1].kind == TokenKind::kWord ||
                          t[at + 1].kind == TokenKind::kOpen);
    if (conjunction && between &&
        (list || (capitals(at - 1) && capitals(at + 1)))) {
      t[at] = {TokenKind::kComma, ",", t[at].line};
    } else if (conjunction && IsSeparator(t[at - 1]) &&
               t[at + 1].kind == TokenKind::kWord) {
      t[at] = t[at - 1];  // ", illetve DE": one ','
      t.erase(t.begin() + static_cast<std::ptrdiff_t>(at) - 1);
      --at;
    }
  }
  // "C -> D, és" or "ABC, CD és" with the next item on the next line:
  // the conjunction that ends the line joins nothing on it.
  // A list of names goes on as one component on the next line, so there
  // the conjunction stays (and the line is an error).
  const bool runs =
      !t.empty() && std::all_of(t.begin(), t.end() - 1, [](const Token& token) {
        return IsSeparator(token) ||
               (token.kind == TokenKind::kWord && IsRun(token.text));
      });
  if ((textbook::CountArrows(t) > 0 || runs) && t.size() > 3 &&
      t.back().kind == TokenKind::kWord &&
      (IsConjunction(t.back().text) ||
       t.back().text == "tov\303\241bb\303\241" || t.back().text == "also") &&
      t[t.size() - 2].kind != TokenKind::kArrow) {
    t.pop_back();
    if (IsSeparator(t.back())) t.pop_back();
  }
}

// True for an abbreviation whose '.' ends no sentence ("ill. D -> E",
// "pl. AB", "resp. C -> D").
bool IsAbbreviation(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "ill", "pl",   "ld", "stb", "kb", "\xC3\xBAn", "v\xC3\xB6",
      "ti",  "resp", "cf", "eg",  "ie", "etc",       "vs"};
  return std::find(std::begin(kWords), std::end(kWords), word) !=
         std::end(kWords);
}

}  // namespace

// Once the index is off, a name must equal an entry of the list, so "d_2" counts and "data" does
// not. The stems match as prefixes, so "felbontás" and "felbontása" both count. A name made of
// index characters alone ends up empty and matches nothing.
bool IsDecompositionName(std::string_view name) {
  static const std::string_view kNames[] = {
      "d",
      "D",
      "rho",
      "\\rho",
      "\\varrho",
      "\xCF\x81" /* ρ */,
      "\xCF\xB1" /* ϱ */,
      "\\delta",
      "\xCE\xB4" /* δ */,
      "\\Delta",
      "\xCE\x94" /* Δ */,
      "\\sigma",
      "\xCF\x83" /* σ */,
      "\\pi",
      "\xCF\x80" /* π */,
  };
  // An index after the name (rho1, d_2, ρ_{1}, ρ₁, d') says which of
  // several decompositions it is.
  while (!name.empty()) {
    const char last = name.back();
    if ((last >= '0' && last <= '9') || last == '_' || last == '\'' ||
        last == '{' || last == '}') {
      // "ρ_{1}" loses '}', '1', '{' and '_' in turn, which leaves "ρ"; "R1" becomes "R", which is
      // not in the list.
      name.remove_suffix(1);
    } else if (name.size() >= 3 &&
               name.substr(name.size() - 3, 2) == "\xE2\x82" &&
               static_cast<unsigned char>(name.back()) >= 0x80 &&
               static_cast<unsigned char>(name.back()) <= 0x89) {
      // The digits ₀ to ₉ are the UTF-8 bytes E2 82 80 to E2 82 89, so three bytes go at once. The
      // casts above matter where char is signed: the last byte would compare as negative.
      name.remove_suffix(3);  // a subscript digit
    } else {
      break;
    }
  }
  if (std::find(std::begin(kNames), std::end(kNames), name) !=
      std::end(kNames)) {
    return true;
  }
  static const std::string_view kStems[] = {"dekomp", "Dekomp",  "decomp",
                                            "Decomp", "felbont", "Felbont"};
  return std::any_of(std::begin(kStems), std::end(kStems),
                     [name](std::string_view stem) {
                       return name.substr(0, stem.size()) == stem;
                     });
}

bool TextbookGrammar::ReadLine(std::size_t number, std::string_view text,
                               std::string_view written, Warning* error) {
  if (solution_line_ != 0) return true;  // the solution: no data
  // A heading of the solution after the task's data: the rest is the
  // solution, which holds no data. Before any data it is a title.
  // Lines of words alone may be titles ("Kérdés 5"), and text is none.
  // The components are looked at once each, as they come.
  for (; !components_data_ && components_seen_ < written_.components.size();
       ++components_seen_) {
    const WrittenComponent& c = written_.components[components_seen_];
    components_data_ = c.form != WrittenComponent::Form::kBareWords &&
                       c.form != WrittenComponent::Form::kProse;
  }
  const bool data =
      !written_.dependencies.empty() || open_line_ != 0 || components_data_;
  if (data && open_line_ == 0 && textbook::IsSolutionHeading(written)) {
    solution_line_ = number;
    written_.solution_line = number;
    return true;
  }
  // "Felbontás<tab>AB, BC": a word of text in a table's first column
  // labels the rest (a table copied from OneNote or a web page).
  std::string labelled;
  const std::size_t tab = text.find('\t');
  const auto word_byte = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  if (tab != std::string_view::npos && tab > 0 &&
      std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(tab),
                  word_byte) &&
      HasLowerCase(text.substr(0, tab)) &&
      text.find_first_not_of('\t', tab) != std::string_view::npos) {
    labelled =
        std::string(text.substr(0, tab)) + ":" + std::string(text.substr(tab));
    text = labelled;
  }
  Tokens tokens = Tokenize(text);
  for (Token& token : tokens) token.line = number;
  if (open_line_ == 0 && DependencyTable(&tokens)) return true;
  if (open_line_ != 0) {
    // Inside a set: list markers before an item are decorations too.
    const auto first_item =
        std::find_if(tokens.begin(), tokens.end(), [](const Token& token) {
          return token.kind != TokenKind::kBullet &&
                 token.kind != TokenKind::kItem;
        });
    tokens.erase(tokens.begin(), first_item);
    if (tokens.empty()) return true;
    const bool joined = IsSeparator(open_set_.back()) ||
                        open_set_.back().kind == TokenKind::kOpen ||
                        IsSeparator(tokens.front()) ||
                        tokens.front().kind == TokenKind::kClose;
    if (!joined) open_set_.push_back({TokenKind::kComma, ",", number});
    open_text_ += " " + Trimmed(text);
    open_set_.insert(open_set_.end(), tokens.begin(), tokens.end());
    for (const Token& token : tokens) {
      if (token.kind == TokenKind::kOpen) ++open_depth_;
      if (token.kind == TokenKind::kClose) --open_depth_;
    }
    const bool goes_on = open_comma_ && tokens.back().kind == TokenKind::kComma;
    if (open_depth_ > 0 || goes_on) return true;
    open_comma_ = false;
    const std::size_t first = open_line_;
    open_line_ = 0;
    Tokens statement = std::move(open_set_);
    open_set_.clear();
    std::string source = std::move(open_text_);
    open_text_.clear();
    textbook::Decorations decorations = std::move(open_decorations_);
    open_decorations_ = {};
    StripDecorations(&statement, &decorations);
    return textbook::ReadStatement(statement, decorations, first,
                                   std::move(source), &written_, error);
  }
  return ReadStatement(std::move(tokens), Trimmed(text), error);
}

bool TextbookGrammar::DependencyTable(std::vector<Token>* tokens) {
  Tokens& t = *tokens;
  const auto cell = [](const Token& token) {
    return token.kind == TokenKind::kCell;
  };
  if (std::none_of(t.begin(), t.end(), cell)) {
    // A rule ("\hline", "---") goes on with the table, a line of data
    // ends it.
    if (std::any_of(t.begin(), t.end(), [](const Token& token) {
          return token.kind == TokenKind::kWord;
        })) {
      dependency_table_ = false;
    }
    return false;
  }
  std::size_t first = 0;
  std::size_t last = t.size();
  while (first < last && cell(t[first])) ++first;
  while (last > first && cell(t[last - 1])) --last;
  std::vector<std::size_t> inner;
  for (std::size_t at = first; at < last; ++at) {
    if (cell(t[at])) inner.push_back(at);
  }
  if (inner.size() != 1 || inner[0] == first || inner[0] + 1 == last) {
    return false;
  }
  const auto names = [&t](std::size_t from, std::size_t to,
                          std::initializer_list<std::string_view> words) {
    for (std::size_t at = from; at < to; ++at) {
      const std::string folded = textbook::Folded(t[at].text);
      if (std::find(words.begin(), words.end(), folded) != words.end()) {
        return true;
      }
    }
    return false;
  };
  if (names(first, inner[0], {"bal", "left", "lhs", "determinans"}) &&
      names(inner[0] + 1, last, {"jobb", "right", "rhs", "fuggo"})) {
    dependency_table_ = true;
    return true;  // the header
  }
  const auto word = [](const Token& token) {
    return token.kind == TokenKind::kWord;
  };
  if (dependency_table_ && textbook::CountArrows(t) == 0 &&
      std::any_of(t.begin() + static_cast<std::ptrdiff_t>(first),
                  t.begin() + static_cast<std::ptrdiff_t>(inner[0]), word) &&
      std::any_of(t.begin() + static_cast<std::ptrdiff_t>(inner[0]) + 1,
                  t.begin() + static_cast<std::ptrdiff_t>(last), word)) {
    t[inner[0]] = {TokenKind::kArrow, "->", t[inner[0]].line};
  }
  return false;
}

bool TextbookGrammar::ReadStatement(std::vector<Token> tokens,
                                    std::string_view text, Warning* error) {
  if (tokens.empty()) return true;
  // The '.' of an abbreviation ("ill. D -> E") ends no sentence.
  for (std::size_t at = 1; at < tokens.size(); ++at) {
    if (tokens[at].kind == TokenKind::kPeriod &&
        tokens[at - 1].kind == TokenKind::kWord &&
        IsAbbreviation(tokens[at - 1].text)) {
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  // Sentences one after another ("A séma: ABCDE. A felbontás: ABC, CD.
  // A függőségek: C -> D."): each on its own, where a '.' after a word or
  // a group ends one and a word that begins with a capital, or a
  // decomposition's name, begins the next.
  for (std::size_t at = 2, depth = 0; at + 1 < tokens.size(); ++at) {
    if (tokens[at - 1].kind == TokenKind::kOpen) ++depth;
    if (tokens[at - 1].kind == TokenKind::kClose && depth > 0) --depth;
    const Token& before = tokens[at - 1];
    const Token& next = tokens[at + 1];
    const bool ends =
        depth == 0 && tokens[at].kind == TokenKind::kPeriod &&
        (before.kind == TokenKind::kClose ||
         (before.kind == TokenKind::kWord &&
          before.text.find_first_not_of("0123456789") != std::string::npos)) &&
        next.kind == TokenKind::kWord &&
        (!textbook::StartsSmall(next.text) || IsDecompositionName(next.text));
    if (!ends) continue;
    std::vector<Token> rest(
        tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1, tokens.end());
    tokens.resize(at);
    return ReadStatement(std::move(tokens), text, error) &&
           ReadStatement(std::move(rest), text, error);
  }
  // A second label in the line ("Komponensek: AB, BCD   Függőségek: B ->
  // C", two columns of a page): each label with its data.
  static constexpr std::string_view kSections[] = {
      "Komponens", "komponens", "Component", "component",
      "Dependenc", "dependenc", "Relation",  "relation"};
  for (std::size_t at = 2, depth = 0; at + 1 < tokens.size(); ++at) {
    if (tokens[at - 1].kind == TokenKind::kOpen) ++depth;
    if (tokens[at - 1].kind == TokenKind::kClose && depth > 0) --depth;
    const std::string& word = tokens[at].text;
    const bool section = textbook::HasAccent(word) ||
                         std::any_of(std::begin(kSections), std::end(kSections),
                                     [&word](std::string_view s) {
                                       return word.rfind(s, 0) == 0;
                                     });
    const bool label = depth == 0 && tokens[at].kind == TokenKind::kWord &&
                       section && HasLowerCase(word) &&
                       tokens[at + 1].kind == TokenKind::kColon &&
                       tokens[at - 1].kind == TokenKind::kWord &&
                       !HasLowerCase(tokens[at - 1].text) &&
                       !textbook::IsArticle(tokens, at - 1);
    if (!label) continue;
    const auto cut = tokens.begin() + static_cast<std::ptrdiff_t>(at);
    std::vector<Token> rest(cut, tokens.end());
    tokens.erase(cut, tokens.end());
    return ReadStatement(std::move(tokens), text, error) &&
           ReadStatement(std::move(rest), text, error);
  }
  const std::size_t line = tokens[0].line;
  const bool trailing_comma = tokens.back().kind == TokenKind::kComma;
  textbook::Decorations decorations;
  const Shape shape = StripDecorations(&tokens, &decorations);
  const bool letter_marker = decorations.marker.size() == 1 &&
                             decorations.marker[0] >= 'a' &&
                             decorations.marker[0] <= 'z';
  // "a) feladat", "b) kérdés": a question's title, as "a)" alone.
  if (letter_marker && tokens.size() == 1 &&
      tokens[0].kind == TokenKind::kWord) {
    static constexpr std::string_view kQuestionWords[] = {
        "feladat", "kerdes", "resz", "task", "part", "question", "exercise"};
    if (std::find(std::begin(kQuestionWords), std::end(kQuestionWords),
                  textbook::Folded(tokens[0].text)) !=
        std::end(kQuestionWords)) {
      written_.question_marks.push_back(line);
      return true;
    }
  }
  if (decorations.table_row) {
    written_.table_lines.push_back(line);
    return true;
  }
  if (shape == Shape::kNoData && tokens.empty() && decorations.schema) {
    // "Séma:" alone: the schema is on the next line.
    schema_follows_ =
        decorations.schema_name.empty() ? "R" : decorations.schema_name;
    return true;
  }
  if (!schema_follows_.empty() && shape != Shape::kNoData) {
    decorations.schema = true;
    decorations.schema_name = schema_follows_;
  }
  schema_follows_.clear();
  if (shape == Shape::kNoData) {
    // "a)" alone: the next question's components follow.
    if (tokens.empty() && letter_marker) {
      written_.question_marks.push_back(line);
    }
    // A line of the solution ("Megoldás: C -> D", "{B}+ = {B, C, D}")
    // holds none of the task's data; a question or header that holds a
    // dependency would lose it.
    if (decorations.solution) return true;
    if (decorations.remark) {
      // "UI: szerintem a C -> D is kellene": what a remark says is not
      // given; said where it holds a dependency or a set.
      if (textbook::CountArrows(tokens) > 0 ||
          std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
            return token.kind == TokenKind::kEquals;
          })) {
        written_.remark_lines.push_back(line);
      } else {
        // "Figyelem: a D meghatározza az E-t!": said where its words name
        // two attributes or more.
        WrittenInput::Remark remark{line, {}};
        for (const Token& token : tokens) {
          if (token.kind == TokenKind::kWord)
            remark.words.push_back(token.text);
        }
        written_.remark_words.push_back(std::move(remark));
      }
      return true;
    }
    if (textbook::CountArrows(tokens) > 0) {
      // "Adott R(A,B,C) és F = {A -> B}. Veszteségmentes-e ρ = {AB, BC}?"
      bool sentence = false;
      if (!Sentence(tokens, line, text, false, &sentence, error)) return false;
      if (sentence) return true;
    }
    if (std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
          return token.kind == TokenKind::kArrow;
        })) {
      *error = At(line, {Msg::tb_arrow_in_text,
                         {{"text", QuoteName(std::string(text))}}});
      return false;
    }
    HeaderRelations(tokens, line);
    return HeaderSets(tokens, line, text, error);
  }
  JoinByConjunctions(&tokens);
  {
    bool sentence = false;
    if (!Sentence(tokens, line, text, true, &sentence, error)) return false;
    if (sentence) return true;
  }
  const int depth = Depth(tokens);
  const bool set_start =
      Is(tokens, 0, TokenKind::kOpen) ||
      (Is(tokens, 0, TokenKind::kWord) && Is(tokens, 1, TokenKind::kEquals));
  // "ρ = AB," with the rest of the set on the lines after it.
  const bool goes_on =
      trailing_comma && depth == 0 && Is(tokens, 0, TokenKind::kWord) &&
      IsDecompositionName(tokens[0].text) && Is(tokens, 1, TokenKind::kEquals);
  if ((depth > 0 && set_start) || goes_on) {
    open_comma_ = goes_on;
    if (goes_on) tokens.push_back({TokenKind::kComma, ",", line});
    open_set_ = std::move(tokens);
    open_decorations_ = std::move(decorations);
    open_text_ = std::string(text);
    open_line_ = line;
    open_depth_ = depth;
    return true;
  }
  if (depth != 0) {
    *error = At(line, {Msg::tb_brackets_unbalanced,
                       {{"text", QuoteName(std::string(text))}}});
    return false;
  }
  // A sentence that writes a decomposition set ("Vizsgálja meg, hogy a
  // ρ = {ABC, CD} felbontás veszteségmentes-e!"): the set.
  const bool set_inside = [&tokens] {
    for (std::size_t at = 1; at + 2 < tokens.size(); ++at) {
      if (tokens[at].kind == TokenKind::kWord &&
          IsDecompositionName(tokens[at].text) &&
          tokens[at + 1].kind == TokenKind::kEquals &&
          tokens[at + 2].kind == TokenKind::kOpen) {
        return true;
      }
    }
    return false;
  }();
  if (set_inside && textbook::ReadsAsText(tokens) &&
      textbook::CountArrows(tokens) == 0) {
    return HeaderSets(tokens, line, text, error);
  }
  return textbook::ReadStatement(tokens, decorations, line, std::string(text),
                                 &written_, error);
}

bool TextbookGrammar::HeaderSets(const std::vector<Token>& tokens,
                                 std::size_t line, std::string_view text,
                                 Warning* error) {
  for (std::size_t at = 0; at + 2 < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::kWord ||
        !IsDecompositionName(tokens[at].text) ||
        tokens[at + 1].kind != TokenKind::kEquals ||
        tokens[at + 2].kind != TokenKind::kOpen) {
      continue;
    }
    const std::size_t end = textbook::GroupEnd(tokens, at + 2);
    if (end > tokens.size()) return true;
    const Tokens set(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
    return textbook::ReadStatement(set, {}, line, std::string(text), &written_,
                                   error);
  }
  // "Veszteségmentes-e a {ABC, CD} felbontás?": a group of two or more
  // items in a line that speaks of a decomposition.
  // Its words outside brackets ("felbontás", "ρ"); a letter alone ("D")
  // is more likely an attribute than a decomposition's name.
  bool speaks = false;
  for (std::size_t at = 0, depth = 0; at < tokens.size(); ++at) {
    const Token& token = tokens[at];
    if (token.kind == TokenKind::kOpen) ++depth;
    if (token.kind == TokenKind::kClose && depth > 0) --depth;
    speaks =
        speaks || (depth == 0 && token.kind == TokenKind::kWord &&
                   token.text.size() > 1 && IsDecompositionName(token.text));
  }
  for (std::size_t at = 0; speaks && at < tokens.size(); ++at) {
    // Not the brackets of a relation, "R(A,B,C)".
    if (tokens[at].kind != TokenKind::kOpen ||
        (at > 0 && tokens[at - 1].kind == TokenKind::kWord &&
         !HasLowerCase(tokens[at - 1].text))) {
      continue;
    }
    const std::size_t end = textbook::GroupEnd(tokens, at);
    if (end > tokens.size()) return true;
    const textbook::TokenSpan inside = textbook::Slice(tokens, at + 1, end - 1);
    const bool items =
        std::any_of(inside.begin(), inside.end(), IsSeparator) &&
        std::all_of(inside.begin(), inside.end(), [](const Token& token) {
          return token.kind == TokenKind::kWord || IsSeparator(token);
        });
    if (!items) continue;
    // "a {Név, Cím}, {Név, Telefon} felbontás": groups one after another
    // are the components; one group alone is the set of them.
    std::size_t last = end;
    std::size_t groups = 1;
    while (
        last + 1 < tokens.size() &&
        (IsSeparator(tokens[last]) ||
         (tokens[last].kind == TokenKind::kWord &&
          (tokens[last].text == "\xC3\xA9s" || tokens[last].text == "and"))) &&
        tokens[last + 1].kind == TokenKind::kOpen) {
      const std::size_t next = textbook::GroupEnd(tokens, last + 1);
      if (next > tokens.size()) break;
      last = next;
      ++groups;
    }
    Tokens set = {{TokenKind::kWord, "d", line},
                  {TokenKind::kEquals, "=", line}};
    if (groups > 1) set.push_back({TokenKind::kOpen, "{", line});
    for (std::size_t k = at; k < last; ++k) {
      const bool conjunction =
          tokens[k].kind == TokenKind::kWord &&
          textbook::Depth(textbook::Slice(tokens, at, k)) == 0;
      set.push_back(conjunction ? Token{TokenKind::kComma, ",", line}
                                : tokens[k]);
    }
    if (groups > 1) set.push_back({TokenKind::kClose, "}", line});
    return textbook::ReadStatement(set, {}, line, std::string(text), &written_,
                                   error);
  }
  return true;
}

bool TextbookGrammar::Sentence(const std::vector<Token>& tokens,
                               std::size_t line, std::string_view text,
                               bool dependencies, bool* sentence,
                               Warning* error) {
  *sentence = false;
  const auto word = [&tokens](std::size_t at) {
    return Is(tokens, at, TokenKind::kWord);
  };
  // A word of the language's own: a word that joins a sentence
  // ("legyen", "ahol", "let", "and"), or one written small with an
  // accented letter ("séma"; "Kiadó" may be a name).
  const auto language = [&](std::size_t at) {
    if (!word(at)) return false;
    const std::string& w = tokens[at].text;
    // The sentence's first word may have a capital ("Tegyük fel, hogy").
    return textbook::IsJoiningWord(w) ||
           ((textbook::StartsSmall(w) ||
             (at == 0 && word(1) && textbook::StartsSmall(tokens[1].text))) &&
            HasLowerCase(w) && textbook::HasAccent(w)) ||
           (w.size() > 4 && IsDecompositionName(w)) ||  // "Decomposition"
           w.rfind("Vesztes", 0) == 0 || w.rfind("Lossless", 0) == 0;
  };
  std::size_t language_words = 0;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (language(at)) ++language_words;
  }
  // A word of text: a number, an article written with a capital before
  // another word ("A séma"), a word of the language's own, or, in a
  // sentence of two such words or more, any word written small. A plain
  // lower-case word beside no sentence ("R1(A,B), emp") may be an
  // attribute.
  const auto text_word = [&](std::size_t at) {
    if (!word(at)) return false;
    const std::string& w = tokens[at].text;
    if (w.find_first_not_of("0123456789") == std::string::npos) return true;
    if (textbook::IsArticle(tokens, at)) return true;
    if (w == "FD" || w == "FDs" || w == "FD's") {
      return true;  // "with the FD set F = {...}"
    }
    // "A C -> D és a D -> E függőségek adottak": the article, but not
    // before a name that takes "az" ("A E -> B": "az E" would be said).
    if (at == 0 && w == "A" && word(1) && language_words > 0 &&
        ArticleOfName(tokens[1].text) == "a") {
      return true;
    }
    return language(at) || (language_words >= 2 && HasLowerCase(w));
  };
  // A name in a sentence: a word that begins with a capital.
  const auto name = [&](std::size_t at) {
    return word(at) && !textbook::StartsSmall(tokens[at].text);
  };
  // "decomposed into {AB, CD}", "a {ABC, CD} felbontással": a set of
  // components without a name, in a sentence that speaks of one.
  const bool speaks =
      std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
        return token.kind == TokenKind::kWord && token.text.size() > 1 &&
               IsDecompositionName(token.text);
      });
  const auto components = [&](std::size_t at, std::size_t end) {
    // Not the brackets of a relation, "R(A,B,C)".
    if (!speaks ||
        (at > 0 && word(at - 1) && !HasLowerCase(tokens[at - 1].text))) {
      return false;
    }
    const textbook::TokenSpan inside = textbook::Slice(tokens, at + 1, end - 1);
    bool run = false;
    for (std::size_t k = 0; k < inside.size(); ++k) {
      const Token& token = inside[k];
      if (token.kind == TokenKind::kOpen) {
        const std::size_t group = textbook::GroupEnd(inside, k);
        if (group > inside.size()) return false;
        run = true;
        k = group - 1;
      } else if (token.kind == TokenKind::kWord) {
        run = run || IsRun(token.text);
      } else if (!IsSeparator(token)) {
        return false;
      }
    }
    return run && std::any_of(inside.begin(), inside.end(), IsSeparator);
  };
  std::vector<Tokens> statements;
  const auto take = [&tokens, &statements](std::size_t from, std::size_t to) {
    statements.emplace_back(tokens.begin() + static_cast<std::ptrdiff_t>(from),
                            tokens.begin() + static_cast<std::ptrdiff_t>(to));
  };
  std::size_t text_words = 0;
  for (std::size_t at = 0; at < tokens.size();) {
    const bool equals = word(at) && Is(tokens, at + 1, TokenKind::kEquals);
    if (Is(tokens, at, TokenKind::kOpen) &&
        textbook::GroupEnd(tokens, at) <= tokens.size() &&
        components(at, textbook::GroupEnd(tokens, at))) {
      const std::size_t end = textbook::GroupEnd(tokens, at);
      Tokens set = {{TokenKind::kWord, "d", line},
                    {TokenKind::kEquals, "=", line}};
      set.insert(set.end(), tokens.begin() + static_cast<std::ptrdiff_t>(at),
                 tokens.begin() + static_cast<std::ptrdiff_t>(end));
      statements.push_back(std::move(set));
      at = end;
    } else if (equals && Is(tokens, at + 2, TokenKind::kOpen)) {
      // NAME = {...}: a set of any kind.
      const std::size_t end = textbook::GroupEnd(tokens, at + 2);
      if (end > tokens.size()) return true;
      take(at, end);
      at = end;
    } else if (equals && word(at + 2) && !HasLowerCase(tokens[at + 2].text) &&
               (!word(at + 3) || text_word(at + 3))) {
      // NAME = ABC: a relation of one run.
      take(at, at + 3);
      at += 3;
    } else if (word(at) &&
               (!HasLowerCase(tokens[at].text) ||
                IsDecompositionName(tokens[at].text)) &&
               Is(tokens, at + 1, TokenKind::kOpen)) {
      // R(A,B,C): a relation; ρ(AB, BC): a decomposition.
      const std::size_t end = textbook::GroupEnd(tokens, at + 1);
      if (end > tokens.size()) return true;
      take(at, end);
      at = end;
    } else if (dependencies && (name(at) || Is(tokens, at, TokenKind::kOpen)) &&
               !(text_word(at) && word(at + 1))) {
      // "a C -> D, D -> E függőségek": dependencies among the words. A
      // side's name follows an arrow, a ',' or a bracket, whatever its
      // case; a word right after a name ends them, but names separated by
      // blanks before an arrow are a left side ("C -> A, A B -> D").
      std::size_t end = at;
      std::size_t arrows = 0;
      std::size_t separator = 0;  // after the last ',' or ';', 0 when none
      bool after_name = false;
      while (end < tokens.size()) {
        const Token& token = tokens[end];
        if (token.kind == TokenKind::kWord) {
          if (after_name) {
            std::size_t next = end;
            while (name(next)) ++next;
            const bool side = next > end && Is(tokens, next, TokenKind::kArrow);
            if (side && arrows == 0) {
              ++end;
              continue;
            }
            if (side && separator > at) end = separator;
            break;
          }
          // ", továbbá a D -> E": a word of the language after a ',' ends
          // the dependencies before it.
          if (arrows > 0 && separator + 1 == end && language(end) &&
              word(end + 1)) {
            end = separator;
            break;
          }
          after_name = true;
        } else if (IsSeparator(token) || token.kind == TokenKind::kArrow ||
                   token.kind == TokenKind::kOpen ||
                   token.kind == TokenKind::kClose) {
          after_name = token.kind == TokenKind::kClose;
          if (token.kind == TokenKind::kArrow) ++arrows;
          if (IsSeparator(token)) separator = end;
        } else {
          break;
        }
        ++end;
      }
      while (end > at && IsSeparator(tokens[end - 1])) --end;
      if (arrows == 0 ||
          textbook::Depth(textbook::Slice(tokens, at, end)) != 0) {
        if (!text_word(at)) return true;
        ++text_words;
        ++at;
        continue;
      }
      take(at, end);
      at = end;
    } else if (text_word(at)) {
      ++text_words;
      ++at;
    } else if (tokens[at].kind == TokenKind::kBullet && at > 0 &&
               text_word(at - 1) && word(at + 1) &&
               HasLowerCase(tokens[at + 1].text)) {
      at += 2;  // the hyphen of "Veszteségmentes-e" and what follows it
    } else if (IsSeparator(tokens[at]) ||
               tokens[at].kind == TokenKind::kPeriod ||
               tokens[at].kind == TokenKind::kColon ||
               tokens[at].kind == TokenKind::kQuestion) {
      ++at;
    } else {
      return true;
    }
  }
  if (statements.empty() || (statements.size() == 1 && text_words == 0)) {
    return true;
  }
  *sentence = true;
  if (text_word(0) && tokens[0].text == "A" &&
      !textbook::IsArticle(tokens, 0)) {
    written_.article_lines.push_back(line);
  }
  return std::all_of(
      statements.begin(), statements.end(), [&](const Tokens& statement) {
        return textbook::ReadStatement(statement, {}, line, std::string(text),
                                       &written_, error);
      });
}

void TextbookGrammar::HeaderRelations(const std::vector<Token>& tokens,
                                      std::size_t line) {
  const bool summary = std::any_of(
      tokens.begin(), tokens.end(),
      [](const Token& token) { return token.kind == TokenKind::kUnion; });
  if (summary) return;
  for (std::size_t at = 0; at + 1 < tokens.size(); ++at) {
    if (tokens[at].kind != TokenKind::kWord || HasLowerCase(tokens[at].text) ||
        tokens[at + 1].kind != TokenKind::kOpen) {
      continue;
    }
    WrittenComponent relation;
    relation.line = line;
    relation.name = tokens[at].text;
    relation.relation = true;
    std::size_t end = at + 2;
    for (; end < tokens.size() &&
           (tokens[end].kind == TokenKind::kWord || IsSeparator(tokens[end]));
         ++end) {
      relation.words.push_back(tokens[end].text);
    }
    if (end < tokens.size() && tokens[end].kind == TokenKind::kClose) {
      // The loop above collects separators along with names, so "A , B , C" is cut down to the
      // three names here.
      relation.words.erase(
          std::remove_if(
              relation.words.begin(), relation.words.end(),
              [](const std::string& w) { return w == "," || w == ";"; }),
          relation.words.end());
      // A relation written before, named again in a question or header
      // ("Veszteségmentes-e az R(A,B,C) séma felbontása?"), is no new one.
      const bool again =
          std::any_of(written_.components.begin(), written_.components.end(),
                      [&relation](const WrittenComponent& c) {
                        return c.relation && c.name == relation.name;
                      });
      if (!relation.words.empty() && !again) {
        written_.components.push_back(std::move(relation));
      }
    }
    // Resumes behind the closing bracket, so one header can give several relations, as in "R(A,B),
    // S(B,C)".
    at = end;
  }
}

bool TextbookGrammar::Finish(Warning* error) {
  // A set without brackets whose last line ends in a comma also counts as open here.
  if (open_line_ == 0) return true;
  *error = At(open_line_,
              {Msg::tb_set_not_closed, {{"text", QuoteName(open_text_)}}});
  return false;
}

}  // namespace lossless

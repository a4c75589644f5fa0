#include "textbook_grammar.h"

#include <algorithm>
#include <utility>

#include "quote.h"

namespace lossless {
namespace {

using Tokens = std::vector<Token>;

// A run of tokens of one statement, seen in place: the grammar cuts a
// statement into sides, items and groups without copying a token.
class TokenSpan {
 public:
  TokenSpan() = default;
  TokenSpan(const Token* first, const Token* last)
      : first_(first), last_(last) {}
  // Not explicit: a statement's tokens are its whole span.
  // cppcheck-suppress noExplicitConstructor
  TokenSpan(const Tokens& tokens)  // NOLINT(google-explicit-constructor)
      : first_(tokens.data()), last_(tokens.data() + tokens.size()) {}

  const Token* begin() const { return first_; }
  const Token* end() const { return last_; }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  const Token& operator[](std::size_t at) const { return first_[at]; }
  const Token& back() const { return last_[-1]; }
  void pop_back() { --last_; }

 private:
  const Token* first_ = nullptr;
  const Token* last_ = nullptr;
};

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

bool IsDigits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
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
  static const char* const kRoman[] = {"i", "ii", "iii", "iv", "v", "vi"};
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

enum class Shape { kData, kNoData };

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

// Takes the decorations off the front and the end of `tokens`: list
// markers, \item, labels ("R1:", whose word goes to `*label`), lead-in
// words before a relation, and "." "," ";" at the end. kNoData for a line
// that holds no data: a header (ends in ':'), a question (ends in '?'), a
// summary (a union sign), or decorations alone.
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

// True when `tokens` read as text: some word holds lower-case letters.
bool ReadsAsText(TokenSpan tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
    return token.kind == TokenKind::kWord && token.text.size() >= 2 &&
           HasLowerCase(token.text);
  });
}

class StatementReader {
 public:
  StatementReader(WrittenInput* written, std::size_t line, std::string source,
                  Warning* error)
      : written_(written),
        line_(line),
        source_(std::move(source)),
        error_(error) {}

  bool Statement(TokenSpan tokens, const std::string& label) {
    whole_ = tokens.size();
    if (CountArrows(tokens) > 0) return Dependencies(StripName(tokens));
    if (Is(tokens, 0, TokenKind::kWord) && Is(tokens, 1, TokenKind::kEquals)) {
      return Assignments(tokens);
    }
    return Components(tokens, label);
  }

 private:
  bool Fail(Message message) {
    *error_ = At(line_, std::move(message));
    return false;
  }

  // A line that fits no form: text is left for the assembly to skip or
  // refuse; anything else is an error now.
  bool Unreadable(TokenSpan tokens, Msg key) {
    if (!ReadsAsText(tokens)) return Fail(About(key, tokens));
    WrittenComponent prose;
    prose.form = WrittenComponent::Form::kProse;
    prose.line = line_;
    for (const Token& token : tokens) {
      if (token.kind == TokenKind::kWord) prose.words.push_back(token.text);
    }
    prose.error = About(key, tokens);
    written_->components.push_back(std::move(prose));
    return true;
  }

  static TokenSpan StripName(TokenSpan tokens) {
    if (Is(tokens, 0, TokenKind::kWord) && (Is(tokens, 1, TokenKind::kEquals) ||
                                            Is(tokens, 1, TokenKind::kColon))) {
      const TokenSpan rest = Slice(tokens, 2, tokens.size());
      if (IsOneGroup(rest)) return Slice(rest, 1, rest.size() - 1);
      return rest;
    }
    if (IsOneGroup(tokens)) return Slice(tokens, 1, tokens.size() - 1);
    return tokens;
  }

  bool Dependencies(TokenSpan tokens) {
    for (const bool commas : {true, false}) {
      const std::vector<TokenSpan> parts = SplitTop(tokens, commas);
      const bool each_one =
          std::all_of(parts.begin(), parts.end(),
                      [](TokenSpan part) { return CountArrows(part) == 1; });
      if (each_one) {
        return std::all_of(parts.begin(), parts.end(),
                           [this](TokenSpan part) { return Dependency(part); });
      }
    }
    if (CountArrows(tokens) == 1) {
      // "A -> B; CE": ';' may separate the single names of a side ("D;E
      // -> C", "A -> B;C"), but a run or several words after the
      // dependency's part are no name of it: the line lost an arrow or
      // holds a component.
      bool after_arrow = false;
      for (const TokenSpan part : SplitTop(tokens, false)) {
        if (CountArrows(part) != 0) {
          after_arrow = true;
        } else if (after_arrow && !IsOneName(part)) {
          return Fail(About(Msg::tb_part_without_arrow, part));
        }
      }
      return Dependency(tokens);
    }
    const std::vector<TokenSpan> parts = SplitTop(tokens, true);
    const auto two_arrows =
        std::find_if(parts.begin(), parts.end(),
                     [](TokenSpan part) { return CountArrows(part) > 1; });
    if (two_arrows != parts.end()) {
      return Fail(About(Msg::tb_two_arrows, *two_arrows));
    }
    return Fail(About(Msg::tb_dependencies_run_together, tokens));
  }

  bool Dependency(TokenSpan part) {
    const Token* const arrow = std::find_if(
        part.begin(), part.end(),
        [](const Token& token) { return token.kind == TokenKind::kArrow; });
    const auto at = static_cast<std::size_t>(arrow - part.begin());
    WrittenDependency dependency;
    dependency.line = part.empty() || part[0].line == 0 ? line_ : part[0].line;
    if (!Side(Slice(part, 0, at), &dependency.left, Msg::left_side_no_name) ||
        !Side(Slice(part, at + 1, part.size()), &dependency.right,
              Msg::right_side_no_name)) {
      return false;
    }
    for (std::size_t k = 1; k < part.size(); ++k) {
      if (part[k - 1].kind == TokenKind::kWord &&
          part[k].kind == TokenKind::kWord && IsLowerCaseWord(part[k].text)) {
        dependency.text_words.push_back(part[k].text);
      }
    }
    if (!dependency.text_words.empty()) {
      dependency.remark = About(Msg::tb_dependency_words, part);
    }
    written_->dependencies.push_back(std::move(dependency));
    return true;
  }

  bool Side(TokenSpan side, std::vector<std::string>* names, Msg empty) {
    const bool braced = IsOneGroup(side);
    if (braced) side = Slice(side, 1, side.size() - 1);
    if (!Names(side, names)) return false;
    if (names->empty() && !braced) return Fail({empty, {}});
    return true;
  }

  // Names separated by ',', ';' or blanks.
  bool Names(TokenSpan tokens, std::vector<std::string>* names) {
    for (const Token& token : tokens) {
      if (token.kind == TokenKind::kWord) {
        names->push_back(token.text);
      } else if (!IsSeparator(token)) {
        return Fail(About(Msg::tb_not_a_name, {&token, &token + 1}));
      }
    }
    return true;
  }

  // "NAME = ..." once or more on the line.
  bool Assignments(TokenSpan tokens) {
    std::vector<std::size_t> starts;
    int depth = 0;
    for (std::size_t at = 0; at + 1 < tokens.size(); ++at) {
      if (tokens[at].kind == TokenKind::kOpen) ++depth;
      if (tokens[at].kind == TokenKind::kClose) --depth;
      if (depth == 0 && tokens[at].kind == TokenKind::kWord &&
          tokens[at + 1].kind == TokenKind::kEquals &&
          (at == 0 || IsSeparator(tokens[at - 1]))) {
        starts.push_back(at);
      }
    }
    starts.push_back(tokens.size() + 1);
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
      TokenSpan part =
          Slice(tokens, starts[k], std::min(tokens.size(), starts[k + 1] - 1));
      while (!part.empty() && IsSeparator(part.back())) part.pop_back();
      if (!Assignment(part)) return false;
    }
    return true;
  }

  bool Assignment(TokenSpan part) {
    if (part.size() < 2) return Fail(About(Msg::tb_nothing_assigned, part));
    const std::string name = part[0].text;
    TokenSpan value = Slice(part, 2, part.size());
    if (value.empty()) return Fail(About(Msg::tb_nothing_assigned, part));
    if (IsOneGroup(value)) {
      value = Slice(value, 1, value.size() - 1);
    } else if (!IsDecompositionName(name) &&
               std::any_of(value.begin(), value.end(), [](const Token& t) {
                 return t.kind == TokenKind::kOpen;
               })) {
      return SetItems(value);  // "R = R1(A,B), R2(B,C)" and the like
    }
    const bool groups =
        std::any_of(value.begin(), value.end(),
                    [](const Token& t) { return t.kind == TokenKind::kOpen; });
    if (IsDecompositionName(name) || groups) return SetItems(value);
    WrittenComponent relation;
    relation.line = line_;
    relation.name = name;
    relation.relation = true;
    if (!Names(value, &relation.words)) return false;
    if (relation.words.empty()) return true;  // "F = {}": nothing
    written_->components.push_back(std::move(relation));
    return true;
  }

  // The items of a decomposition: each a group, a named group, a reference
  // or names separated by blanks.
  bool SetItems(TokenSpan tokens) {
    for (const TokenSpan item : SplitTop(tokens, true)) {
      if (item.empty()) continue;
      WrittenComponent component;
      component.line = item[0].line != 0 ? item[0].line : line_;
      component.set_line = line_;
      TokenSpan names = item;
      if (Is(item, 0, TokenKind::kWord) && Is(item, 1, TokenKind::kOpen) &&
          GroupEnd(item, 1) == item.size()) {
        component.name = item[0].text;
        names = Slice(item, 2, item.size() - 1);
      } else if (IsOneGroup(item)) {
        names = Slice(item, 1, item.size() - 1);
      } else if (item.size() == 1 && item[0].kind == TokenKind::kWord) {
        component.form = WrittenComponent::Form::kReference;
      }
      if (!Names(names, &component.words)) return false;
      if (component.words.empty()) {
        return Fail({Msg::component_no_name, {}});
      }
      written_->components.push_back(std::move(component));
    }
    return true;
  }

  bool Components(TokenSpan tokens, const std::string& label) {
    const bool groups =
        std::any_of(tokens.begin(), tokens.end(),
                    [](const Token& t) { return t.kind == TokenKind::kOpen; });
    if (groups) return Groups(tokens);
    bool separated = false;
    bool all_runs = true;
    bool any_run = false;
    bool all_lower_runs = true;  // the same in lower case: ab, bc
    bool any_lower_run = false;
    bool long_item = false;  // an item of several blank-separated words
    std::size_t item_words = 0;
    for (const Token& token : tokens) {
      if (IsSeparator(token)) {
        separated = true;
        item_words = 0;
        continue;
      }
      if (token.kind != TokenKind::kWord) {
        return Unreadable(tokens, Msg::tb_fits_no_form);
      }
      // Capitals alone: runs, and single capitals beside them.
      all_runs = all_runs && (IsRun(token.text) || IsCapital(token.text));
      any_run = any_run || IsRun(token.text);
      all_lower_runs = all_lower_runs &&
                       (IsLowerRun(token.text) || IsSmallLetter(token.text));
      any_lower_run = any_lower_run || IsLowerRun(token.text);
      long_item = long_item || ++item_words > 1;
    }
    WrittenComponent component;
    component.line =
        tokens.empty() || tokens[0].line == 0 ? line_ : tokens[0].line;
    component.name = label;
    Names(tokens, &component.words);
    // Lower-case runs separated by blanks alone may be a title: they stay
    // words, which the assembly reads as runs where they are data.
    if ((all_runs && any_run) ||
        (separated && all_lower_runs && any_lower_run)) {
      component.form = WrittenComponent::Form::kRuns;
    } else if (!separated) {
      component.form = WrittenComponent::Form::kBareWords;
    } else if (long_item) {
      return Fail(About(Msg::tb_mixed_items, tokens));
    }
    written_->components.push_back(std::move(component));
    return true;
  }

  // Groups and named groups, separated by ',', ';' or blanks.
  bool Groups(TokenSpan tokens) {
    for (std::size_t at = 0; at < tokens.size();) {
      if (IsSeparator(tokens[at])) {
        ++at;
        continue;
      }
      WrittenComponent component;
      component.line = tokens[at].line != 0 ? tokens[at].line : line_;
      std::size_t open = at;
      if (tokens[at].kind == TokenKind::kWord &&
          Is(tokens, at + 1, TokenKind::kOpen)) {
        component.name = tokens[at].text;
        component.relation = true;
        open = at + 1;
      } else if (tokens[at].kind != TokenKind::kOpen) {
        return Unreadable(tokens, Msg::tb_mixed_items);
      }
      const std::size_t end = GroupEnd(tokens, open);
      if (end > tokens.size()) return Fail(About(Msg::tb_fits_no_form, tokens));
      if (!Names(Slice(tokens, open + 1, end - 1), &component.words)) {
        return false;
      }
      if (component.words.empty()) {
        return Fail({Msg::component_no_name, {}});
      }
      written_->components.push_back(std::move(component));
      at = end;
    }
    return true;
  }

  // The message `key` about `tokens`: the line as written where they are
  // the whole statement.
  Message About(Msg key, TokenSpan tokens) const {
    if (tokens.size() == whole_ && !source_.empty()) {
      return {key, {{"text", QuoteName(source_)}}};
    }
    return lossless::About(key, tokens);
  }

  WrittenInput* written_;
  std::size_t line_;
  std::string source_;  // the statement's text, blanks around it taken off
  std::size_t whole_ = 0;
  Warning* error_;
};

}  // namespace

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
      name.remove_suffix(1);
    } else if (name.size() >= 3 &&
               name.substr(name.size() - 3, 2) == "\xE2\x82" &&
               static_cast<unsigned char>(name.back()) >= 0x80 &&
               static_cast<unsigned char>(name.back()) <= 0x89) {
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
                               Warning* error) {
  Tokens tokens = Tokenize(text);
  for (Token& token : tokens) token.line = number;
  if (open_line_ != 0) {
    std::string label;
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
    if (open_depth_ > 0) return true;
    const std::size_t first = open_line_;
    open_line_ = 0;
    Tokens statement = std::move(open_set_);
    open_set_.clear();
    StatementReader reader(&written_, first, std::move(open_text_), error);
    open_text_.clear();
    StripDecorations(&statement, &label);
    return reader.Statement(statement, label);
  }
  return ReadStatement(std::move(tokens), Trimmed(text), error);
}

bool TextbookGrammar::ReadStatement(std::vector<Token> tokens,
                                    std::string_view text, Warning* error) {
  if (tokens.empty()) return true;
  const std::size_t line = tokens[0].line;
  std::string label;
  if (StripDecorations(&tokens, &label) == Shape::kNoData) {
    // A question or header that holds a dependency would lose it.
    if (std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
          return token.kind == TokenKind::kArrow;
        })) {
      *error = At(line, {Msg::tb_arrow_in_text,
                         {{"text", QuoteName(std::string(text))}}});
      return false;
    }
    HeaderRelations(tokens, line);
    return true;
  }
  const int depth = Depth(tokens);
  const bool set_start =
      Is(tokens, 0, TokenKind::kOpen) ||
      (Is(tokens, 0, TokenKind::kWord) && Is(tokens, 1, TokenKind::kEquals));
  if (depth > 0 && set_start) {
    open_set_ = std::move(tokens);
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
  StatementReader reader(&written_, line, std::string(text), error);
  return reader.Statement(tokens, label);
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
    at = end;
  }
}

bool TextbookGrammar::Finish(Warning* error) {
  if (open_line_ == 0) return true;
  *error = At(open_line_,
              {Msg::tb_set_not_closed, {{"text", QuoteName(open_text_)}}});
  return false;
}

}  // namespace lossless

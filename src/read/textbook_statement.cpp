#include "textbook_statement.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "quote.h"

namespace lossless::textbook {
namespace {

class StatementReader {
 public:
  StatementReader(WrittenInput* written, std::size_t line, std::string source,
                  Warning* error)
      : written_(written),
        line_(line),
        source_(std::move(source)),
        error_(error) {}

  bool Statement(TokenSpan tokens, const Decorations& decorations) {
    whole_ = tokens.size();
    if (IsProse(tokens)) return Unreadable(tokens, Msg::tb_fits_no_form);
    if (std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
          return token.kind == TokenKind::kOther &&
                 token.text == kMultivaluedArrow;
        })) {
      return Fail(About(Msg::tb_multivalued, tokens));
    }
    if (CountArrows(tokens) > 0 && decorations.negated) {
      // "Nem adott: C -> D" speaks of a dependency that does not hold.
      return Fail(Remark(tokens, decorations.label_words));
    }
    if (CountArrows(tokens) > 0) return Dependencies(StripName(tokens));
    if (Is(tokens, 0, TokenKind::kWord) && Is(tokens, 1, TokenKind::kEquals)) {
      return Assignments(tokens);
    }
    if (decorations.schema &&
        std::none_of(tokens.begin(), tokens.end(), [](const Token& t) {
          return t.kind == TokenKind::kOpen;
        })) {
      // "A séma: ABCDE", "Az R séma: A, B, C": the schema's attributes.
      WrittenComponent relation;
      relation.line = line_;
      relation.name =
          decorations.schema_name.empty() ? "R" : decorations.schema_name;
      relation.relation = true;
      if (!Names(tokens, &relation.words)) return false;
      if (!relation.words.empty()) {
        written_->components.push_back(std::move(relation));
      }
      return true;
    }
    if (IsNamedDecomposition(tokens)) {
      // "ρ(AB, BC)" is written for "ρ = (AB, BC)".
      return SetItems(Slice(tokens, 2, tokens.size() - 1));
    }
    if (decorations.decomposition) {
      // "Felbontás: AB, CD", "BCNF felbontás: {AB, CD}": a set.
      return SetItems(IsOneGroup(tokens) ? Slice(tokens, 1, tokens.size() - 1)
                                         : tokens);
    }
    return Components(tokens, decorations.label);
  }

 private:
  // A decomposition's name before one pair of brackets that holds runs of
  // capitals or groups, the components: "ρ(AB, BC)", "d({A, B}, {B, C})".
  // Names one by one ("D(A, B)") are a relation's attributes.
  static bool IsNamedDecomposition(TokenSpan tokens) {
    if (!Is(tokens, 0, TokenKind::kWord) ||
        !IsDecompositionName(tokens[0].text) ||
        !Is(tokens, 1, TokenKind::kOpen) ||
        GroupEnd(tokens, 1) != tokens.size()) {
      return false;
    }
    const TokenSpan inside = Slice(tokens, 2, tokens.size() - 1);
    return std::any_of(inside.begin(), inside.end(), [](const Token& t) {
      return t.kind == TokenKind::kOpen ||
             (t.kind == TokenKind::kWord && IsRun(t.text));
    });
  }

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
    for (std::size_t at = 0; at < tokens.size(); ++at) {
      const Token& token = tokens[at];
      // "A felbontás": the article is no attribute A; "a D csak ...": an
      // attribute mentioned in a sentence is none of its words.
      const bool mention =
          at > 0 && tokens[at - 1].kind == TokenKind::kWord &&
          (tokens[at - 1].text == "a" || tokens[at - 1].text == "az" ||
           tokens[at - 1].text == "the") &&
          !HasLowerCase(token.text);
      if (token.kind == TokenKind::kWord && !IsArticle(tokens, at) &&
          !mention) {
        prose.words.push_back(token.text);
      }
    }
    prose.error = About(key, tokens);
    written_->components.push_back(std::move(prose));
    return true;
  }

  // The dependencies of "F = {...}" or "F: ...", the name of a set of them
  // ("F = ") kept.
  TokenSpan StripName(TokenSpan tokens) {
    if (Is(tokens, 0, TokenKind::kWord) && (Is(tokens, 1, TokenKind::kEquals) ||
                                            Is(tokens, 1, TokenKind::kColon))) {
      if (tokens[1].kind == TokenKind::kEquals) {
        written_->dependency_sets.push_back({tokens[0].text, line_});
      }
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
    std::vector<TokenSpan> split;
    if (SplitBetweenArrows(tokens, &split)) {
      return std::all_of(split.begin(), split.end(),
                         [this](TokenSpan part) { return Dependency(part); });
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

  // "A,B -> C, C -> D", "Név -> Szak, Kar, Szak -> Kar": dependencies
  // joined by ',' where a side holds ',' too. Between two arrows one of the
  // ',' ends a dependency; the cut is taken where one reading alone leaves
  // no dependency trivial (its right side within its left), and the parts
  // go to `*split`. False where no ',' or more than one reading is left.
  static bool SplitBetweenArrows(TokenSpan tokens,
                                 std::vector<TokenSpan>* split) {
    std::vector<std::size_t> arrows;
    std::vector<std::vector<std::size_t>> gaps;  // the ',' after each arrow
    int depth = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
      const Token& token = tokens[at];
      if (token.kind == TokenKind::kOpen) ++depth;
      if (token.kind == TokenKind::kClose) --depth;
      if (depth != 0) continue;
      if (token.kind == TokenKind::kSemicolon) return false;
      if (token.kind == TokenKind::kArrow) {
        arrows.push_back(at);
        gaps.emplace_back();
      } else if (token.kind == TokenKind::kComma && !arrows.empty()) {
        gaps.back().push_back(at);
      }
    }
    if (arrows.size() < 2) return false;
    gaps.pop_back();  // the ',' after the last arrow are its side's
    std::size_t readings = 1;
    for (const auto& gap : gaps) {
      if (gap.empty()) return false;
      readings *= gap.size();
      if (readings > 256) return false;
    }
    const auto names = [&tokens](std::size_t from, std::size_t to) {
      std::vector<std::string> words;
      for (std::size_t at = from; at < to; ++at) {
        if (tokens[at].kind == TokenKind::kWord) {
          words.push_back(tokens[at].text);
        }
      }
      std::sort(words.begin(), words.end());
      return words;
    };
    std::vector<TokenSpan> found;
    for (std::size_t reading = 0; reading < readings; ++reading) {
      std::vector<TokenSpan> parts;
      std::size_t start = 0;
      std::size_t rest = reading;
      bool sound = true;
      for (std::size_t k = 0; k <= gaps.size() && sound; ++k) {
        std::size_t end = tokens.size();
        if (k < gaps.size()) {
          end = gaps[k][rest % gaps[k].size()];
          rest /= gaps[k].size();
        }
        const std::vector<std::string> left = names(start, arrows[k]);
        const std::vector<std::string> right = names(arrows[k] + 1, end);
        sound = !left.empty() && !right.empty() &&
                !std::includes(left.begin(), left.end(), right.begin(),
                               right.end());
        parts.push_back(Slice(tokens, start, end));
        start = end + 1;
      }
      if (!sound) continue;
      if (!found.empty()) return false;  // two readings
      found = std::move(parts);
    }
    if (found.empty()) return false;
    *split = std::move(found);
    return true;
  }

  // True for an equation's number or a dependency's label, as written in
  // brackets after it: "1", "12", "f1", "fd2".
  static bool IsNumberLabel(const std::string& word) {
    const std::size_t digits = word.find_first_of("0123456789");
    return digits != std::string::npos && digits <= 2 &&
           word.find_first_not_of("0123456789", digits) == std::string::npos &&
           std::all_of(word.begin(),
                       word.begin() + static_cast<std::ptrdiff_t>(digits),
                       [](char c) { return c >= 'a' && c <= 'z'; });
  }

  bool Dependency(TokenSpan part) {
    // "B -> C (1)", "B -> C (f1)": its number or label, no name.
    if (part.size() > 5 && part.back().kind == TokenKind::kClose &&
        part.back().text == ")" &&
        part[part.size() - 3].kind == TokenKind::kOpen &&
        part[part.size() - 3].text == "(" &&
        part[part.size() - 2].kind == TokenKind::kWord &&
        IsNumberLabel(part[part.size() - 2].text)) {
      for (int k = 0; k < 3; ++k) part.pop_back();
    }
    const Token* const arrow = std::find_if(
        part.begin(), part.end(),
        [](const Token& token) { return token.kind == TokenKind::kArrow; });
    const auto at = static_cast<std::size_t>(arrow - part.begin());
    // "B -> C (nem adott)": words of text in brackets after the names.
    std::vector<std::string> remark;
    for (std::size_t k = at + 1; k < part.size(); ++k) {
      if (part[k].kind != TokenKind::kOpen || k == at + 1) continue;
      const std::size_t end = std::min(GroupEnd(part, k), part.size());
      for (std::size_t w = k + 1; w < end; ++w) {
        if (part[w].kind == TokenKind::kWord && IsLowerCaseWord(part[w].text)) {
          remark.push_back(part[w].text);
        }
      }
    }
    if (!remark.empty()) return Fail(Remark(part, Commas(remark)));
    WrittenDependency dependency;
    dependency.line = part.empty() || part[0].line == 0 ? line_ : part[0].line;
    // "Moreover D -> E", "Further, D -> E", "Tudjuk, hogy C -> D", "We
    // know that C -> D": words of text before the left side, which the
    // assembly drops where no component holds them. After the first
    // word's ',' ("Név, Szak -> Kar") only words of text before another
    // word go on with them, and the ',' goes.
    const auto lead_word = [](const Tokens& t, std::size_t k) {
      if (k + 1 >= t.size() || t[k].kind != TokenKind::kWord ||
          t[k + 1].kind != TokenKind::kWord) {
        return false;
      }
      const std::string& w = t[k].text;
      return HasLowerCase(w) || w == "FD" || w == "FDs" || w == "FD's" ||
             w == "FF";
    };
    Tokens left(part.begin(), part.begin() + at);
    std::size_t lead_end = 0;  // in `part`, after the lead words
    const bool comma = left.size() > 2 && left[0].kind == TokenKind::kWord &&
                       left[1].kind == TokenKind::kComma &&
                       left[2].kind == TokenKind::kWord &&
                       HasLowerCase(left[0].text);
    if (comma && lead_word(left, 2)) {
      left.erase(left.begin() + 1);
      lead_end = 1;
    }
    if (comma && lead_end == 0) {
      dependency.lead_words.push_back(left[0].text);
      lead_end = 1;
    } else {
      for (std::size_t k = 0; lead_word(left, k); ++k) {
        dependency.lead_words.push_back(left[k].text);
      }
      lead_end += dependency.lead_words.size();
    }
    if (!Side(left, &dependency.left, Msg::left_side_no_name) ||
        !Side(Slice(part, at + 1, part.size()), &dependency.right,
              Msg::right_side_no_name)) {
      return false;
    }
    for (std::size_t k = std::max<std::size_t>(lead_end, 1); k < part.size();
         ++k) {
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
  // Where ',' or ';' separate them, each item is one name: "Tanszék neve"
  // among them is a name of two words or two names, and an error.
  bool Names(TokenSpan tokens, std::vector<std::string>* names) {
    const bool separated =
        std::any_of(tokens.begin(), tokens.end(), IsSeparator);
    const Token* item = nullptr;  // the first word of the item, if any
    for (const Token& token : tokens) {
      if (token.kind == TokenKind::kWord) {
        if (separated && item != nullptr) {
          return Fail(About(Msg::tb_words_in_list, {item, &token + 1}));
        }
        item = &token;
        names->push_back(token.text);
      } else if (IsSeparator(token)) {
        item = nullptr;
      } else {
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
    if (IsSolutionWord(name)) return true;  // "Kulcs = {AC}": the solution
    TokenSpan value = Slice(part, 2, part.size());
    if (value.empty()) return Fail(About(Msg::tb_nothing_assigned, part));
    const bool braced = IsOneGroup(value);
    if (braced) {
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
    // "X = {B, C}", "X = BC": a set of attributes under a name that sets
    // of attributes take (X, Y, Z, W, K), as for a closure; no component.
    // A set of several letter runs ("X = {AB, CD}") is a decomposition.
    static constexpr std::string_view kSetNames[] = {"X", "Y", "Z", "W", "K"};
    const bool runs =
        std::any_of(value.begin(), value.end(), [](const Token& t) {
          return t.kind == TokenKind::kWord &&
                 (IsRun(t.text) || IsLowerRun(t.text));
        });
    if ((!braced || !runs) &&
        std::find(std::begin(kSetNames), std::end(kSetNames), name) !=
            std::end(kSetNames)) {
      WrittenInput::AttributeSet set{name, line_, {}};
      for (const Token& token : value) {
        if (token.kind == TokenKind::kWord) set.words.push_back(token.text);
      }
      written_->attribute_sets.push_back(std::move(set));
      return true;
    }
    WrittenComponent relation;
    relation.line = line_;
    relation.name = name;
    relation.relation = true;
    if (!Names(value, &relation.words)) return false;
    relation.run_set = braced && relation.words.size() >= 2 &&
                       std::all_of(relation.words.begin(), relation.words.end(),
                                   [](const std::string& w) {
                                     return IsRun(w) || IsLowerRun(w);
                                   });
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
      } else if (Is(item, 0, TokenKind::kWord) &&
                 Is(item, 1, TokenKind::kEquals) && item.size() > 2) {
        // "R1 = (A, B, C)", "R1 = AB": a component named in the set.
        component.name = item[0].text;
        names = Slice(item, 2, item.size());
        if (IsOneGroup(names)) names = Slice(names, 1, names.size() - 1);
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
      component.text = source_;  // as a title, quoted as written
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
      } else {
        component.grouped = true;
      }
      const std::size_t end = GroupEnd(tokens, open);
      if (end > tokens.size()) return Fail(About(Msg::tb_fits_no_form, tokens));
      // "CD (új)": a run of capitals with one item of words of text in
      // brackets is a component and a remark, not a relation named CD.
      const TokenSpan inside = Slice(tokens, open + 1, end - 1);
      const bool remark =
          component.relation && IsRun(component.name) && !inside.empty() &&
          std::all_of(inside.begin(), inside.end(), [](const Token& t) {
            return t.kind == TokenKind::kWord && IsLowerCaseWord(t.text);
          });
      if (remark) {
        std::vector<std::string> words(inside.size());
        std::transform(inside.begin(), inside.end(), words.begin(),
                       [](const Token& t) { return t.text; });
        return Fail(Remark(tokens, Commas(words)));
      }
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

  // The error for `tokens` that hold the words of text `words` (joined
  // by ','): a remark, which goes after '#'.
  Message Remark(TokenSpan tokens, std::string words) const {
    Message message = About(Msg::tb_dependency_words, tokens);
    message.fills.emplace_back("names", std::move(words));
    return message;
  }

  static std::string Commas(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
      text += (text.empty() ? "" : ", ") + word;
    }
    return text;
  }

  // The message `key` about `tokens`: the line as written where they are
  // the whole statement.
  Message About(Msg key, TokenSpan tokens) const {
    if (tokens.size() == whole_ && !source_.empty()) {
      return {key, {{"text", QuoteName(source_)}}};
    }
    return textbook::About(key, tokens);
  }

  WrittenInput* written_;
  std::size_t line_;
  std::string source_;  // the statement's text, blanks around it taken off
  std::size_t whole_ = 0;
  Warning* error_;
};

}  // namespace

bool ReadStatement(TokenSpan tokens, const Decorations& decorations,
                   std::size_t line, std::string source, WrittenInput* written,
                   Warning* error) {
  const std::size_t before = written->components.size();
  StatementReader reader(written, line, std::move(source), error);
  if (!reader.Statement(tokens, decorations)) return false;
  for (std::size_t k = before; k < written->components.size(); ++k) {
    written->components[k].marker = decorations.marker;
  }
  return true;
}

}  // namespace lossless::textbook

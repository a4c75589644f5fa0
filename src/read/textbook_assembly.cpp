#include "textbook_assembly.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "input_check.h"
#include "quote.h"
#include "textbook_spans.h"

namespace lossless {
namespace {

using Names = std::vector<std::string>;
using NameSet = std::unordered_set<std::string>;
using Form = WrittenComponent::Form;

// The words of a line, as it wrote them, or joined by `between`.
std::string Spaced(const Names& words, std::string_view between = " ") {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += between;
    text += word;
  }
  return text;
}

std::string Joined(const Names& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ",") + name;
  }
  return text;
}

// A capital letter A-Z with its index and primes, if any ("A", "B''",
// "A_1").
bool IsLetterName(const std::string& name) { return IsIndexedCapital(name); }

// A letter a-z with its primes, if any ("a", "b'").
bool IsSmallLetterName(const std::string& name) {
  return !name.empty() && name[0] >= 'a' && name[0] <= 'z' &&
         name.find_first_not_of('\'', 1) == std::string::npos;
}

// A run of capitals or of lower-case letters ("CDE", "cde").
bool IsAnyRun(const std::string& name) {
  return IsRun(name) || IsLowerRun(name);
}

// The name as it looks: Cyrillic, Greek and full-width capitals and small
// letters that look like Latin ones read as those, superscript digits at
// the end (a footnote's mark, "E¹") taken off, an index's marks and
// subscript digits as plain digits, case and accents folded: "С"
// (Cyrillic), "c", "E²" and "e" look as "C" and "E" do, "A_{2}" and "A₂"
// as "A2".
std::string LookOf(const std::string& name) {
  struct LookAlike {
    const char* utf8;
    // cppcheck-suppress unusedStructMember
    char latin;  // read through `alike` below
  };
  static constexpr LookAlike kLookAlikes[] = {
      {"\xD0\x90", 'A'}, {"\xD0\x92", 'B'}, {"\xD0\x95", 'E'},
      {"\xD0\x9A", 'K'}, {"\xD0\x9C", 'M'}, {"\xD0\x9D", 'H'},
      {"\xD0\x9E", 'O'}, {"\xD0\xA0", 'P'}, {"\xD0\xA1", 'C'},
      {"\xD0\xA2", 'T'}, {"\xD0\xA5", 'X'}, {"\xD0\xB0", 'a'},
      {"\xD0\xB5", 'e'}, {"\xD0\xBE", 'o'}, {"\xD1\x80", 'p'},
      {"\xD1\x81", 'c'}, {"\xD1\x83", 'y'}, {"\xD1\x85", 'x'},
      {"\xCE\x91", 'A'}, {"\xCE\x92", 'B'}, {"\xCE\x95", 'E'},
      {"\xCE\x96", 'Z'}, {"\xCE\x97", 'H'}, {"\xCE\x99", 'I'},
      {"\xCE\x9A", 'K'}, {"\xCE\x9C", 'M'}, {"\xCE\x9D", 'N'},
      {"\xCE\x9F", 'O'}, {"\xCE\xA1", 'P'}, {"\xCE\xA4", 'T'},
      {"\xCE\xA5", 'Y'}, {"\xCE\xA7", 'X'}, {"\xCE\xBF", 'o'}};
  static constexpr const char* kSuperscripts[] = {
      "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB0",
      "\xE2\x81\xB4", "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7",
      "\xE2\x81\xB8", "\xE2\x81\xB9"};
  std::string plain = name;
  for (bool cut = true; cut;) {
    cut = false;
    for (const char* mark : kSuperscripts) {
      const std::string_view m(mark);
      if (plain.size() > m.size() &&
          plain.compare(plain.size() - m.size(), m.size(), m) == 0) {
        plain.resize(plain.size() - m.size());
        cut = true;
      }
    }
  }
  std::string look;
  for (std::size_t at = 0; at < plain.size();) {
    const auto byte = [&plain](std::size_t k) {
      return k < plain.size() ? static_cast<unsigned char>(plain[k]) : 0U;
    };
    // An index as written: "A_2", "A_{2}", "A₂" and "A2" look alike.
    if (plain[at] == '_' || plain[at] == '{' || plain[at] == '}') {
      ++at;
      continue;
    }
    // Subscript digits ("A₂"), full-width letters ("Ｃ"): three bytes, of
    // which the last runs with the plain character.
    struct Range {
      unsigned lead, second, low, high;
      // cppcheck-suppress unusedStructMember
      char plain;  // read through `range` below
    };
    static constexpr Range kRanges[] = {{0xE2, 0x82, 0x80, 0x89, '0'},
                                        {0xEF, 0xBC, 0xA1, 0xBA, 'A'},
                                        {0xEF, 0xBD, 0x81, 0x9A, 'a'}};
    const auto* const range = std::find_if(
        std::begin(kRanges), std::end(kRanges), [&](const Range& r) {
          return byte(at) == r.lead && byte(at + 1) == r.second &&
                 byte(at + 2) >= r.low && byte(at + 2) <= r.high;
        });
    if (range != std::end(kRanges)) {
      look += static_cast<char>(static_cast<unsigned>(range->plain) +
                                byte(at + 2) - range->low);
      at += 3;
      continue;
    }
    const auto* const alike =
        byte(at) < 0x80
            ? std::end(kLookAlikes)
            : std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                           [&](const LookAlike& l) {
                             return plain.compare(at, std::strlen(l.utf8),
                                                  l.utf8) == 0;
                           });
    if (alike != std::end(kLookAlikes)) {
      look += alike->latin;
      at += std::strlen(alike->utf8);
    } else {
      look += plain[at++];
    }
  }
  return textbook::Folded(look);
}

// A line of words as the input writes it ("2. házi feladat"), or its
// words where the line is not at hand.
std::string TitleText(const WrittenComponent& c) {
  return c.text.empty() ? Spaced(c.words) : c.text;
}

// True for a word that ends in "NF" after a letter or more: the name of a
// normal form ("BCNF", "3NF"), not a run of attributes.
bool EndsInNormalForm(const std::string& word) {
  return word.size() > 2 && word.compare(word.size() - 2, 2, "NF") == 0;
}

// One character: a letter name, or one UTF-8 sequence.
bool IsOneCharacter(const std::string& name) {
  if (IsLetterName(name)) return true;
  if (name.empty()) return false;
  const auto lead = static_cast<unsigned char>(name[0]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4;
  return name.size() == length;
}

// A name's stem and its number: "R12" is "R" and "12"; "R_1", "R_{1}" and
// "R" followed by subscript one are "R" and "1".
std::pair<std::string, std::string> StemAndNumber(const std::string& name) {
  std::string plain;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const char c = name[at];
    if (c == '_' || c == '{' || c == '}') continue;
    if (name.compare(at, 2, "\xE2\x82") == 0 && at + 2 < name.size()) {
      const auto low = static_cast<unsigned char>(name[at + 2]);
      if (low >= 0x80 && low <= 0x89) {
        plain += static_cast<char>('0' + (low - 0x80));
        at += 2;
        continue;
      }
    }
    plain += c;
  }
  std::size_t digits = plain.size();
  while (digits > 0 && plain[digits - 1] >= '0' && plain[digits - 1] <= '9') {
    --digits;
  }
  return {plain.substr(0, digits), plain.substr(digits)};
}

class Assembly {
 public:
  Assembly(const WrittenInput& written, OpenRuns open_runs,
           std::vector<Warning>* warnings, OpenReading* open)
      : written_(written),
        open_runs_(open_runs),
        warnings_(warnings),
        open_(open) {}

  bool Run(dekompozicio& d, fuggosegek& f, Encoding encoding, Warning* error,
           InputLayout* layout) {
    FindSchema();
    ChooseRunMode();
    if (written_.solution_line != 0) {
      Warn(written_.solution_line, {Msg::tb_solution_skipped, {}});
    }
    // A set of the defined components' names ("K = {R1, R2}") names the
    // decomposition, which they are anyway: nothing to say.
    NameSet defined;
    for (const WrittenComponent& c : written_.components) {
      if (c.form != Form::kReference && !c.name.empty()) defined.insert(c.name);
    }
    for (const WrittenInput::AttributeSet& set : written_.attribute_sets) {
      const bool components =
          !set.words.empty() && std::all_of(set.words.begin(), set.words.end(),
                                            [&defined](const std::string& w) {
                                              return defined.count(w) != 0;
                                            });
      if (!components) {
        Warn(set.line, {Msg::tb_attribute_set, {{"name", set.name}}});
      }
    }
    for (const std::size_t line : written_.remark_lines) {
      Warn(line, {Msg::tb_remark_skipped, {}});
    }
    for (const std::size_t line : written_.table_lines) {
      Warn(line, {Msg::tb_table_row_skipped, {}});
    }
    for (const std::size_t line : written_.article_lines) {
      const bool attribute =
          std::any_of(written_.components.begin(), written_.components.end(),
                      [](const WrittenComponent& c) {
                        return std::find(c.words.begin(), c.words.end(), "A") !=
                               c.words.end();
                      });
      if (attribute) Warn(line, {Msg::tb_article_read, {}});
    }
    if (!Components(error)) return false;
    // A remark that names two attributes or more ("Figyelem: a D
    // meghatározza az E-t!") may say what the task holds: said.
    for (const WrittenInput::Remark& remark : written_.remark_words) {
      NameSet named;
      for (std::size_t k = 0; k < remark.words.size(); ++k) {
        const std::string& w = remark.words[k];
        const bool article = k == 0 && (w == "A" || w == "Az");
        if (vocabulary_.count(w) != 0 && !article) named.insert(w);
      }
      if (named.size() >= 2) Warn(remark.line, {Msg::tb_remark_skipped, {}});
    }
    if (!NamesWithoutComma(error) || !NoRemarks(error) ||
        !SomeComponents(error) || !NoStrayComponent(error) ||
        !NoLookAlikes(error)) {
      return false;
    }
    Build(d, f, encoding);
    if (layout != nullptr) Describe(layout);
    return true;
  }

 private:
  void Warn(std::size_t line, Message message) {
    warnings_->push_back({line, std::move(message)});
  }

  // False for a line that may be a title or text: blank-separated words
  // with a lower-case letter or a number among them.
  static bool IsData(const WrittenComponent& c) {
    return c.form != Form::kProse &&
           !(c.form == Form::kBareWords &&
             std::any_of(c.words.begin(), c.words.end(),
                         [](const std::string& w) {
                           return HasLowerCase(w) ||
                                  w.find_first_not_of("0123456789") ==
                                      std::string::npos;
                         }));
  }

  // A first named line of several attributes read as a component: says
  // which names of the components after it it lacks, as it may be the
  // schema with a slip in a component.
  void SayNotSchema(const WrittenComponent& first,
                    const std::function<bool(const std::string&)>& held) {
    Names missing;
    NameSet seen;
    for (const WrittenComponent& c : written_.components) {
      if (&c == &first || !IsData(c) || c.form == Form::kReference) continue;
      for (const std::string& w : c.words) {
        if (!held(w) && seen.insert(w).second) missing.push_back(w);
      }
    }
    if (missing.empty()) return;
    Warn(first.line, {Msg::tb_schema_not_chosen,
                      {{"name", first.name}, {"names", Joined(missing)}}});
  }

  // The attributes that a relation line names: its names, or the letters
  // of a run standing alone ("R = ABC").
  static Names RelationAttributes(const WrittenComponent& c) {
    if (c.words.size() == 1 && IsRun(c.words[0])) return RunLetters(c.words[0]);
    return c.words;
  }

  // True when `name` is one of `attributes`, or a run of their letters.
  static bool HeldBy(const NameSet& attributes, const std::string& name) {
    if (attributes.count(name) != 0) return true;
    if (!IsAnyRun(name)) return false;
    const Names letters = RunLetters(name);
    return std::all_of(letters.begin(), letters.end(),
                       [&](const auto& l) { return attributes.count(l) != 0; });
  }

  void TakeSchema(std::size_t index, const Names& attributes) {
    schema_index_ = index;
    schema_ = attributes;
    schema_set_ = NameSet(attributes.begin(), attributes.end());
    schema_letters_ =
        std::all_of(schema_.begin(), schema_.end(), IsOneCharacter);
  }

  // The schema: see the header.
  void FindSchema() {
    FindFirstSchema();
    if (schema_index_ == kNone) FindLateSchema();
  }

  // The first relation as the schema.
  void FindFirstSchema() {
    const auto& components = written_.components;
    const auto first = std::find_if(
        components.begin(), components.end(), [](const WrittenComponent& c) {
          return c.form != Form::kProse && c.form != Form::kBareWords;
        });
    // A set of capital runs ("X = {ABC, CD}") is a decomposition, not the
    // schema; one of lower-case words may be its attributes ("R = {dept,
    // emp}").
    if (first == components.end() || !first->relation || first->name.empty() ||
        (first->run_set &&
         std::all_of(first->words.begin(), first->words.end(),
                     [](const std::string& w) { return IsRun(w); }))) {
      return;
    }
    const auto rest_begin = std::next(first);
    // A component must follow, and a set must not name it as a component.
    // A component must follow: data, or words that are all its attributes.
    const NameSet named(first->words.begin(), first->words.end());
    // Its attribute, or a lower-case run of its attributes.
    const auto attribute = [&named](const std::string& w) {
      if (named.count(w) != 0) return true;
      if (!IsLowerRun(w)) return false;
      const Names letters = RunLetters(w);
      return std::all_of(
          letters.begin(), letters.end(),
          [&named](const std::string& l) { return named.count(l) != 0; });
    };
    const bool follows = std::any_of(
        rest_begin, components.end(), [&attribute](const WrittenComponent& c) {
          return IsData(c) ||
                 (c.form == Form::kBareWords &&
                  std::all_of(c.words.begin(), c.words.end(), attribute));
        });
    const bool referenced =
        std::any_of(rest_begin, components.end(), [&first](const auto& c) {
          return c.form == Form::kReference && c.words[0] == first->name;
        });
    if (!follows || referenced) return;
    const Names attributes = RelationAttributes(*first);
    const NameSet schema(attributes.begin(), attributes.end());
    const auto held = [&schema](const std::string& name) {
      return HeldBy(schema, name);
    };
    // A line of its own attributes before it is a component: the schema
    // comes before the components.
    const bool data_before =
        std::any_of(components.begin(), first, [&held](const auto& c) {
          return c.form == Form::kBareWords && !c.words.empty() &&
                 std::all_of(c.words.begin(), c.words.end(), held);
        });
    if (data_before) return;
    bool holds_all = true;
    std::size_t after = 0;  // the components after it
    for (auto it = rest_begin; it != components.end() && holds_all; ++it) {
      if (!IsData(*it)) continue;
      after += it->run_set ? it->words.size() : 1;  // a set's items too
      if (it->form == Form::kReference) continue;
      holds_all = std::all_of(it->words.begin(), it->words.end(), held);
    }
    const auto [stem, number] = StemAndNumber(first->name);
    bool sibling = false;     // another name: the same stem, as many digits
    bool other_stem = false;  // another name that is not stem + number
    for (auto it = rest_begin; it != components.end(); ++it) {
      if (it->name.empty() || it->form == Form::kReference) continue;
      const auto [other, other_number] = StemAndNumber(it->name);
      if (other == stem && !other_number.empty()) {
        sibling = sibling || other_number.size() == number.size();
      } else {
        other_stem = true;
      }
    }
    const bool numbered =
        !number.empty() && number.find_first_not_of('0') != std::string::npos;
    // The name says it (R before R1, R2, or before unnamed lines), or it
    // holds what two components or more after it hold: a decomposition of
    // one component under another name is none ("S(A,B,C)", "T(B,C)").
    const bool by_name = !numbered && !other_stem;
    const bool is_schema =
        holds_all ? !(numbered && sibling) && (after >= 2 || by_name) : by_name;
    if (!is_schema) {
      if (!holds_all && attributes.size() >= 3) {
        SayNotSchema(*first, held);
      }
      return;
    }
    TakeSchema(static_cast<std::size_t>(first - components.begin()),
               attributes);
    if (numbered) {
      Warn(first->line, {Msg::tb_schema_chosen, {{"name", first->name}}});
    }
  }

  // A relation named like a schema (R, R0: no number but 0) after the
  // components, holding every attribute of two or more of them and of no
  // other line, is the schema written last: as a component it would make
  // any decomposition lossless.
  void FindLateSchema() {
    const auto& components = written_.components;
    // A set's items count as its components ("ρ = {AB, BC}", then
    // "R(A,B,C)").
    const auto data = [](const WrittenComponent& c) {
      return IsData(c) && !c.words.empty();
    };
    NameSet defined;  // a set's reference to one of them is no new item
    for (const WrittenComponent& c : components) {
      if (c.form != Form::kReference && !c.name.empty()) defined.insert(c.name);
    }
    // True when the relation at `k` holds every attribute of two or more
    // other components and of every other line.
    const auto holds_the_rest = [&](std::size_t k) {
      const Names attributes = RelationAttributes(components[k]);
      const NameSet own(attributes.begin(), attributes.end());
      std::size_t others = 0;
      for (std::size_t o = 0; o < components.size(); ++o) {
        const WrittenComponent& c = components[o];
        if (o == k || !data(c) ||
            (c.form == Form::kReference && defined.count(c.words[0]) != 0)) {
          continue;
        }
        if (!std::all_of(c.words.begin(), c.words.end(),
                         [&own](const auto& w) { return HeldBy(own, w); })) {
          return false;
        }
        others += c.run_set ? c.words.size() : 1;  // a set's runs are its items
      }
      return others >= 2;
    };
    std::size_t late = kNone;
    for (std::size_t k = 0; k < components.size(); ++k) {
      const WrittenComponent& c = components[k];
      if (!c.relation || c.name.empty() || c.set_line != 0 || !data(c) ||
          c.form == Form::kReference) {
        continue;
      }
      const std::string number = StemAndNumber(c.name).second;
      const bool referenced = std::any_of(
          components.begin(), components.end(), [&c](const auto& r) {
            return r.form == Form::kReference && r.words[0] == c.name;
          });
      if (number.find_first_not_of('0') != std::string::npos || referenced ||
          !holds_the_rest(k)) {
        continue;
      }
      if (late != kNone) return;  // two such: neither is surely the schema
      late = k;
    }
    if (late == kNone) return;
    TakeSchema(late, RelationAttributes(components[late]));
    Warn(components[late].line,
         {Msg::tb_schema_last, {{"name", components[late].name}}});
  }

  // Whether runs are letters, from the names that are not runs.
  void ChooseRunMode() {
    if (schema_index_ != kNone) return;
    const auto firm = [this](const std::string& name) {
      // A run that repeats a letter ("SSN", "ENAME") is no set of
      // one-letter attributes: a word, as the runs beside it are.
      if (IsRun(name)) {
        if (RepeatsLetter(name)) has_word_ = true;
        return;
      }
      if (IsLetterName(name)) {
        letters_.insert(name);
        return;
      }
      // For capital runs, any other name is a word, lower-case or not.
      has_word_ = true;
      if (IsLowerRun(name)) return;
      if (IsSmallLetterName(name)) {
        small_letters_.insert(name);
      } else {
        has_small_word_ = true;
      }
    };
    // The lower-case runs of the data, one of which must hold one of the
    // one-letter lower-case names for them to be letters; then all are
    // ("abc, cd, de" beside "d -> e": one reading for every run).
    bool small_runs_tied = false;
    bool small_runs_seen = false;  // none but on lines of words alone: tied
    const auto tied = [&](const std::string& name) {
      if (small_runs_tied || !IsLowerRun(name)) return;
      small_runs_seen = true;
      const Names letters = RunLetters(name);
      small_runs_tied = std::any_of(letters.begin(), letters.end(),
                                    [this](const std::string& l) {
                                      return small_letters_.count(l) != 0;
                                    });
    };
    // A set's reference to a defined component (R1 of "ρ = {R1, R2}")
    // names a component, not an attribute.
    NameSet defined;
    for (const WrittenComponent& c : written_.components) {
      if (c.form != Form::kReference && !c.name.empty()) defined.insert(c.name);
    }
    for (const WrittenComponent& c : written_.components) {
      if (c.form == Form::kReference && defined.count(c.words[0]) != 0) {
        continue;
      }
      if (c.form == Form::kNames || c.form == Form::kReference ||
          (c.form == Form::kBareWords && IsData(c))) {
        std::for_each(c.words.begin(), c.words.end(), firm);
      }
      // "R1(ID, A)": a run beside a capital alone in a relation's list of
      // names is one name, as its items are.
      if (c.form == Form::kNames && c.relation &&
          std::any_of(c.words.begin(), c.words.end(),
                      [](const std::string& w) { return IsRun(w); }) &&
          std::any_of(c.words.begin(), c.words.end(),
                      [](const std::string& w) { return IsLetterName(w); })) {
        has_word_ = true;
      }
      // "SSN ENAME DNO": runs alone, one of which repeats a letter (but
      // "II" or "ADATB" alone on a line may be a title).
      if (c.form == Form::kRuns && c.words.size() > 1) {
        if (std::any_of(c.words.begin(), c.words.end(), RepeatsLetter)) {
          has_word_ = true;
        }
      }
    }
    // Words that begin a left side may be words of text ("Moreover D ->
    // E"); where one is an attribute, a component holds it too.
    for (const WrittenDependency& dependency : written_.dependencies) {
      std::for_each(dependency.left.begin() + static_cast<std::ptrdiff_t>(
                                                  dependency.lead_words.size()),
                    dependency.left.end(), firm);
      std::for_each(dependency.right.begin(), dependency.right.end(), firm);
    }
    for (const WrittenComponent& c : written_.components) {
      if (c.form != Form::kProse && c.form != Form::kBareWords) {
        std::for_each(c.words.begin(), c.words.end(), tied);
      }
    }
    for (const WrittenDependency& dependency : written_.dependencies) {
      std::for_each(dependency.left.begin(), dependency.left.end(), tied);
      std::for_each(dependency.right.begin(), dependency.right.end(), tied);
    }
    small_runs_letters_ = !small_letters_.empty() && !has_small_word_ &&
                          (small_runs_tied || !small_runs_seen);
  }

  bool RunIsLetters(const std::string& run) {
    const Names letters = RunLetters(run);
    const auto in = [&letters](const auto& set) {
      return std::all_of(
          letters.begin(), letters.end(),
          [&set](const std::string& l) { return set.count(l) != 0; });
    };
    const bool lower = IsLowerRun(run);
    if (schema_index_ != kNone) {
      if (schema_set_.count(run) != 0) return false;
      return (schema_letters_ && !lower) || in(schema_set_);
    }
    // A lower-case run is letters only where one-letter lower-case names
    // stand elsewhere; it is never left open ("emp", "dept" stay words).
    if (lower) return small_runs_letters_ || in(small_letters_);
    if (!letters_.empty()) return !has_word_ || in(letters_);
    if (has_word_) return false;
    if (!open_->runs_open) {
      open_->runs_open = true;
      open_->run = run;
    }
    return open_runs_ == OpenRuns::kLetters;
  }

  // `words` with each run that is letters cut into them.
  Names Expand(const Names& words, std::size_t line) {
    Names names;
    for (const std::string& word : words) {
      if (!IsAnyRun(word) || !RunIsLetters(word)) {
        names.push_back(word);
        continue;
      }
      const Names letters = RunLetters(word);
      // A declared schema settles how a run reads; otherwise say how it
      // was cut.
      if (!told_letters_ && schema_index_ == kNone) {
        told_letters_ = true;
        Warn(line, {Msg::letters_read,
                    {{"word", QuoteName(word)}, {"letters", Joined(letters)}}});
      }
      names.insert(names.end(), letters.begin(), letters.end());
    }
    return names;
  }

  struct Component {
    std::size_t line;
    std::string name;
    Names names;
  };

  // False, with the line in `*error`, where an attribute's name holds a
  // ',' (from a subscript such as A_{1,2}): written out, it would read as
  // two names.
  bool NamesWithoutComma(Warning* error) const {
    const auto comma = [](const Names& names) {
      return std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.find(',') != std::string::npos;
      });
    };
    const auto schema = comma(schema_);
    if (schema != schema_.end()) {
      *error = {written_.components[schema_index_].line,
                {Msg::tb_name_comma, {{"name", *schema}}}};
      return false;
    }
    for (const Component& c : components_) {
      const auto found = comma(c.names);
      if (found == c.names.end()) continue;
      *error = {c.line, {Msg::tb_name_comma, {{"name", *found}}}};
      return false;
    }
    for (std::size_t k = 0; k < left_.size(); ++k) {
      for (const Names* side : {&left_[k], &right_[k]}) {
        const auto found = comma(*side);
        if (found == side->end()) continue;
        *error = {written_.dependencies[k].line,
                  {Msg::tb_name_comma, {{"name", *found}}}};
        return false;
      }
    }
    return true;
  }

  // The names of the schema and of the components.
  NameSet HeldNames() const {
    NameSet held(schema_.begin(), schema_.end());
    for (const Component& c : components_) {
      held.insert(c.names.begin(), c.names.end());
    }
    return held;
  }

  // False, with the line in `*error`, where a dependency's side goes on in
  // words of text that no component and no schema holds ("C -> D nem
  // adott"): a remark, which would otherwise add the dependency it speaks
  // of.
  bool NoRemarks(Warning* error) const {
    const NameSet held = HeldNames();
    for (const WrittenDependency& dependency : written_.dependencies) {
      Names unheld;
      for (const std::string& word : dependency.text_words) {
        const Names letters = IsLowerRun(word) ? RunLetters(word) : Names{};
        const bool letters_held =
            !letters.empty() && std::all_of(letters.begin(), letters.end(),
                                            [&held](const std::string& l) {
                                              return held.count(l) != 0;
                                            });
        if (held.count(word) == 0 && !letters_held) unheld.push_back(word);
      }
      if (unheld.empty()) continue;
      Message remark = dependency.remark;
      remark.fills.emplace_back("names", Spaced(unheld, ", "));
      *error = {dependency.line, std::move(remark)};
      return false;
    }
    return true;
  }

  // False, with the line in `*error`, where the input asks more than one
  // question: components on lines of their own beside a set that writes
  // the decomposition, lines marked a) and b) that each hold a
  // decomposition (or a) and b) alone, each before components), one name
  // defined twice with other attributes, or two sets of dependencies.
  bool OneQuestion(std::vector<WrittenComponent>::const_iterator first_set,
                   Warning* error) {
    const auto& written = written_.components;
    const auto line_text = [](std::size_t line) {
      return std::to_string(line);
    };
    NameSet referenced;
    NameSet defined;
    for (const WrittenComponent& c : written) {
      if (c.form == Form::kReference) referenced.insert(c.words[0]);
      if (c.form != Form::kReference && !c.name.empty()) {
        defined.insert(c.name);
      }
    }
    // A set item numbered like the defined components but none of them
    // ("R3" of "ρ = {R1, R3}" beside R1 and R2) names one never defined.
    for (const WrittenComponent& c : written) {
      if (c.form != Form::kReference || defined.count(c.words[0]) != 0) {
        continue;
      }
      const auto stem_and_number = StemAndNumber(c.words[0]);
      const std::string& stem = stem_and_number.first;
      const bool sibling =
          !stem_and_number.second.empty() &&
          std::any_of(defined.begin(), defined.end(),
                      [&stem](const std::string& name) {
                        return StemAndNumber(name).first == stem;
                      });
      if (sibling) {
        *error = {c.line,
                  {Msg::tb_reference_undefined, {{"name", c.words[0]}}}};
        return false;
      }
    }
    // A set item that is no defined component's name is written in the
    // set ("AB" of "ρ = {AB, CD}").
    const bool inline_set =
        std::any_of(written.begin(), written.end(), [&](const auto& c) {
          return c.set_line != 0 &&
                 (c.form != Form::kReference || defined.count(c.words[0]) == 0);
        });
    set_writes_decomposition_ = inline_set;
    for (std::size_t k = 0; k < written.size() && inline_set; ++k) {
      const WrittenComponent& c = written[k];
      if (k == schema_index_ || c.set_line != 0 || !IsData(c) ||
          (!c.name.empty() && referenced.count(c.name) != 0) ||
          RestatesSchema(c)) {
        continue;
      }
      // "KP", "ELTE IK" beside the set under R(A,B,C,D): words that hold
      // names outside the schema are no components, a signature perhaps.
      const bool outside =
          schema_index_ != kNone && c.name.empty() &&
          (c.form == Form::kRuns || c.form == Form::kBareWords) &&
          std::any_of(
              c.words.begin(), c.words.end(), [this](const std::string& w) {
                if (schema_set_.count(w) != 0) return false;
                const Names letters = IsRun(w) ? RunLetters(w) : Names{w};
                return std::any_of(letters.begin(), letters.end(),
                                   [this](const std::string& l) {
                                     return schema_set_.count(l) == 0;
                                   });
              });
      if (outside) {
        Warn(c.line,
             {Msg::tb_text_skipped, {{"text", QuoteName(TitleText(c))}}});
        skipped_.insert(k);
        continue;
      }
      *error = {c.line,
                {Msg::tb_beside_set,
                 {{"first", line_text(first_set->set_line)},
                  {"text", QuoteName(TitleText(c))}}}};
      return false;
    }
    // Lines marked a), b), 1., "Első:", ... that each hold two or more
    // components.
    std::vector<std::size_t> marked;  // their lines
    for (std::size_t k = 0; k < written.size(); ++k) {
      const WrittenComponent& c = written[k];
      // A group of runs alone on a line ("{AB, CD}") is a decomposition
      // as a marked line is.
      const bool grouped_runs =
          c.grouped && c.words.size() > 1 &&
          std::all_of(c.words.begin(), c.words.end(),
                      [](const std::string& w) { return IsAnyRun(w); });
      const bool several =
          (c.form == Form::kRuns && c.words.size() > 1) || grouped_runs ||
          (k + 1 < written.size() && written[k + 1].line == c.line);
      if ((!c.marker.empty() || grouped_runs) && c.set_line == 0 && several &&
          (marked.empty() || marked.back() != c.line)) {
        marked.push_back(c.line);
      }
    }
    // "a)" and "b)" alone, each with components after it.
    const auto& marks = written_.question_marks;
    for (std::size_t q = 1; q < marks.size() && marked.size() < 2; ++q) {
      const auto data_between = [&](std::size_t from, std::size_t to) {
        return std::any_of(written.begin(), written.end(), [&](const auto& c) {
          return IsData(c) && c.line > from && c.line < to;
        });
      };
      const std::size_t next = q + 1 < marks.size() ? marks[q + 1] : SIZE_MAX;
      if (data_between(marks[q - 1], marks[q]) &&
          data_between(marks[q], next)) {
        marked = {marks[q - 1], marks[q]};
      }
    }
    if (marked.size() >= 2) {
      *error = {
          marked[1],
          {Msg::tb_two_decompositions, {{"first", line_text(marked[0])}}}};
      return false;
    }
    std::unordered_map<std::string, const WrittenComponent*> by_name;
    if (schema_index_ != kNone) {
      by_name.emplace(written[schema_index_].name, &written[schema_index_]);
    }
    for (const WrittenComponent& c : written) {
      if (c.name.empty() || c.form == Form::kReference || !IsData(c) ||
          (schema_index_ != kNone && &c == &written[schema_index_])) {
        continue;
      }
      const auto [it, fresh] = by_name.emplace(c.name, &c);
      if (!fresh && SortedWords(*it->second) != SortedWords(c)) {
        *error = {c.line,
                  {Msg::tb_component_twice,
                   {{"name", c.name}, {"first", line_text(it->second->line)}}}};
        return false;
      }
    }
    const auto& sets = written_.dependency_sets;
    for (const auto& set : sets) {
      if (set.name == sets[0].name) continue;
      *error = {set.line,
                {Msg::tb_two_dependency_sets,
                 {{"name", set.name},
                  {"first_name", sets[0].name},
                  {"first", line_text(sets[0].line)}}}};
      return false;
    }
    return true;
  }

  // False, with a line in `*error`, where no component was read, or only a
  // relation written as the schema: a verdict would answer nothing asked.
  bool SomeComponents(Warning* error) {
    if (components_.empty()) {
      *error = {1, {Msg::tb_no_component, {}}};
      return false;
    }
    const bool in_set =
        std::any_of(written_.components.begin(), written_.components.end(),
                    [](const WrittenComponent& c) { return c.set_line != 0; });
    if (components_.size() == 1 && schema_index_ == kNone && !in_set &&
        !components_[0].name.empty()) {
      // "R(A,B,C)" or "R0(...)" is the schema; "R1(...)" a component.
      const std::string number = StemAndNumber(components_[0].name).second;
      if (number.find_first_not_of('0') == std::string::npos) {
        *error = {components_[0].line, {Msg::tb_only_schema, {}}};
        return false;
      }
    }
    // One component is lossless whatever the dependencies, unless it
    // leaves out an attribute of the schema.
    if (components_.size() == 1) {
      const NameSet own(components_[0].names.begin(),
                        components_[0].names.end());
      if (std::all_of(
              schema_set_.begin(), schema_set_.end(),
              [&own](const std::string& name) { return own.count(name) != 0; }))
        warnings_->push_back(
            {components_[0].line, {Msg::tb_one_component, {}}});
    }
    return true;
  }

  // False, with the line in `*error`, for a component that cannot be one:
  // where the schema is declared, one that holds none of its attributes
  // ("OK", "TODO" after the dependencies), or one word alone on its line
  // that holds a name outside it ("DONE"); where it is not, one word alone
  // on its line (not in braces, not one letter: "OK", not "{OK}" or "E"),
  // beside two components or more, that shares no attribute
  // with them or with a dependency, or that ends the input after the
  // dependencies with a name of its own ("TODO", "NB"). Read as a component, it
  // would make the decomposition lossy.
  bool NoStrayComponent(Warning* error) {
    // The lines of one word alone, not in braces, not one letter.
    std::unordered_map<std::size_t, const std::string*> alone;
    for (const WrittenComponent& c : written_.components) {
      if (c.set_line == 0 && c.name.empty() && c.words.size() == 1 &&
          (c.form == Form::kRuns || c.form == Form::kBareWords) &&
          !IsOneCharacter(c.words[0])) {
        alone.emplace(c.line, c.words.data());
      }
    }
    if (alone.empty() && schema_index_ == kNone) return true;
    NameSet shared;  // names of the dependencies, and of two components
    if (!alone.empty()) {
      std::unordered_map<std::string, std::size_t> first;  // component
      for (std::size_t k = 0; k < components_.size(); ++k) {
        for (const std::string& name : components_[k].names) {
          const auto [at, added] = first.emplace(name, k);
          if (!added && at->second != k) shared.insert(name);
        }
      }
      for (const Names& side : left_) shared.insert(side.begin(), side.end());
      for (const Names& side : right_) shared.insert(side.begin(), side.end());
    }
    std::unordered_map<std::size_t, std::size_t> per_line;
    std::size_t last_line = 0;  // of the other data: dependencies, components
    for (const WrittenDependency& dependency : written_.dependencies) {
      last_line = std::max(last_line, dependency.line);
    }
    for (const Component& component : components_) ++per_line[component.line];
    for (std::size_t k = 0; k + 1 < components_.size(); ++k) {
      last_line = std::max(last_line, components_[k].line);
    }
    std::size_t first_line = SIZE_MAX;  // of the data
    for (const WrittenDependency& dependency : written_.dependencies) {
      first_line = std::min(first_line, dependency.line);
    }
    for (const Component& component : components_) {
      first_line = std::min(first_line, component.line);
    }
    std::vector<std::size_t> titles;  // first lines that are no component
    for (std::size_t index = 0; index < components_.size(); ++index) {
      const Component& component = components_[index];
      const auto word = alone.find(component.line);
      const bool single = per_line[component.line] == 1 && word != alone.end();
      const auto text = [&] {
        return QuoteName(single ? *word->second : Joined(component.names));
      };
      const auto in = [](const NameSet& set) {
        return [&set](const std::string& name) { return set.count(name) != 0; };
      };
      if (schema_index_ != kNone) {
        if (std::none_of(component.names.begin(), component.names.end(),
                         in(schema_set_)) ||
            (single && !std::all_of(component.names.begin(),
                                    component.names.end(), in(schema_set_)))) {
          Names outside;
          for (const std::string& name : component.names) {
            if (schema_set_.count(name) == 0 &&
                std::find(outside.begin(), outside.end(), name) ==
                    outside.end()) {
              outside.push_back(name);
            }
          }
          *error = {component.line,
                    {Msg::tb_component_outside_schema,
                     {{"text", text()},
                      {"schema", SchemaName()},
                      {"names", Spaced(outside, ", ")}}}};
          return false;
        }
      } else if (single && components_.size() >= 3 &&
                 (std::none_of(component.names.begin(), component.names.end(),
                               in(shared)) ||
                  (component.line == first_line &&
                   RepeatsLetter(*word->second)))) {
        if (component.line == first_line) {
          // "HF3", "ZH" on the first line: a title.
          Warn(component.line, {Msg::tb_text_skipped, {{"text", text()}}});
          titles.push_back(index);
          continue;
        }
        *error = {component.line,
                  {Msg::tb_component_shares_nothing, {{"text", text()}}}};
        return false;
      } else if (single && components_.size() >= 2 && !left_.empty() &&
                 component.line > last_line &&
                 !std::all_of(component.names.begin(), component.names.end(),
                              in(shared))) {
        *error = {component.line,
                  {Msg::tb_component_after_dependencies, {{"text", text()}}}};
        return false;
      }
    }
    if (!titles.empty()) DropTitles(titles);
    return true;
  }

  // True for a run that repeats a letter ("ADATB", "II"): no set of
  // one-letter attributes.
  static bool RepeatsLetter(const std::string& word) {
    if (!IsRun(word)) return false;
    Names letters = RunLetters(word);
    std::sort(letters.begin(), letters.end());
    return std::adjacent_find(letters.begin(), letters.end()) != letters.end();
  }

  // Leaves out the components at `titles` (ascending), read from lines of
  // titles; how a run was cut is said of the first run that stays.
  void DropTitles(const std::vector<std::size_t>& titles) {
    std::unordered_set<std::size_t> lines;
    for (auto title = titles.rbegin(); title != titles.rend(); ++title) {
      lines.insert(components_[*title].line);
      components_.erase(components_.begin() +
                        static_cast<std::ptrdiff_t>(*title));
    }
    const auto said = std::find_if(
        warnings_->begin(), warnings_->end(), [&lines](const Warning& w) {
          return w.message.key == Msg::letters_read && lines.count(w.line) != 0;
        });
    if (said == warnings_->end()) return;
    warnings_->erase(said);
    for (const WrittenComponent& c : written_.components) {
      if (lines.count(c.line) != 0 || !IsData(c)) continue;
      const auto run = std::find_if(
          c.words.begin(), c.words.end(), [this](const std::string& word) {
            return IsAnyRun(word) && RunIsLetters(word);
          });
      if (run != c.words.end()) {
        Warn(c.line, {Msg::letters_read,
                      {{"word", QuoteName(*run)},
                       {"letters", Joined(RunLetters(*run))}}});
        return;
      }
    }
  }

  // False, with the line in `*error`, for a dependency's name that is no
  // attribute, yet looks like one: written in another case ("c" for "C",
  // "addr" for "Addr"), without accents, in Cyrillic or Greek letters, or
  // with a footnote's mark ("E¹"). Read as written, the dependency would
  // say nothing of the components.
  bool NoLookAlikes(Warning* error) const {
    const NameSet held = HeldNames();
    const auto unheld = [&held](const Names& side) {
      return std::any_of(side.begin(), side.end(), [&held](const auto& name) {
        return held.count(name) == 0;
      });
    };
    if (std::none_of(left_.begin(), left_.end(), unheld) &&
        std::none_of(right_.begin(), right_.end(), unheld)) {
      return true;  // every name is an attribute: nothing to compare
    }
    std::unordered_map<std::string, std::string> looks;
    for (const std::string& name : held) looks.emplace(LookOf(name), name);
    for (std::size_t k = 0; k < left_.size(); ++k) {
      for (const Names* side : {&left_[k], &right_[k]}) {
        for (const std::string& name : *side) {
          if (held.count(name) != 0) continue;
          const auto look = looks.find(LookOf(name));
          if (look == looks.end()) continue;
          *error = {written_.dependencies[k].line,
                    {Msg::tb_name_looks_like,
                     {{"name", QuoteName(name)},
                      {"attribute", QuoteName(look->second)}}}};
          return false;
        }
      }
    }
    return true;
  }

  // The components, each line's form decided.
  bool Components(Warning* error) {
    const auto& written = written_.components;
    // Two decomposition sets (a) rho1 = {...} b) rho2 = {...}) are two
    // questions: the verdict of their union would answer neither.
    const auto first_set =
        std::find_if(written.begin(), written.end(),
                     [](const WrittenComponent& c) { return c.set_line != 0; });
    const auto second_set = std::find_if(
        first_set, written.end(), [&first_set](const WrittenComponent& c) {
          return c.set_line != 0 && c.set_line != first_set->set_line;
        });
    if (second_set != written.end()) {
      *error = {second_set->set_line,
                {Msg::tb_two_decompositions,
                 {{"first", std::to_string(first_set->set_line)}}}};
      return false;
    }
    if (!OneQuestion(first_set, error)) return false;
    NameSet defined;
    for (std::size_t k = 0; k < written.size(); ++k) {
      if (k != schema_index_ && written[k].form != Form::kReference &&
          !written[k].name.empty()) {
        defined.insert(written[k].name);
      }
    }
    // A set that names defined components (rho = {R1, R2}) is the
    // decomposition: the components it leaves out are not part of it.
    NameSet chosen;
    for (const WrittenComponent& c : written) {
      if (c.form == Form::kReference && defined.count(c.words[0]) != 0) {
        chosen.insert(c.words[0]);
      }
    }
    NameSet defined_once;
    // Every line but titles and text, in order; those are decided once
    // the vocabulary of the rest is known.
    std::vector<std::pair<std::size_t, Component>> found;
    for (std::size_t k = 0; k < written.size(); ++k) {
      const WrittenComponent& c = written[k];
      if (k == schema_index_ || !IsData(c) || c.words.empty() ||
          RestatesSchema(c) || skipped_.count(k) != 0) {
        continue;
      }
      // The same component defined again ("R1(A,B)", later "R1 = BA").
      if (!c.name.empty() && c.form != Form::kReference &&
          !defined_once.insert(c.name).second) {
        continue;
      }
      if (c.form == Form::kReference && defined.count(c.words[0]) != 0) {
        continue;  // the component defined under that name
      }
      if (!chosen.empty() && c.form != Form::kReference && !c.name.empty() &&
          chosen.count(c.name) == 0) {
        Warn(c.line, {Msg::tb_component_not_in_set, {{"name", c.name}}});
        continue;
      }
      // Runs on a line, or a group of them in braces or parentheses with
      // no name ({AB, BC, CD}), where runs are letters: a component each.
      const bool runs =
          c.form == Form::kRuns && std::all_of(c.words.begin(), c.words.end(),
                                               [this](const std::string& w) {
                                                 return IsLetterName(w) ||
                                                        IsSmallLetterName(w) ||
                                                        RunIsLetters(w);
                                               });
      const bool grouped_runs =
          c.form == Form::kNames &&
          ((c.name.empty() && !c.relation) || c.run_set) &&
          std::all_of(c.words.begin(), c.words.end(),
                      [this](const std::string& w) {
                        return IsAnyRun(w) && RunIsLetters(w);
                      });
      if (c.words.size() > 1 && (runs || grouped_runs)) {
        // "p = {AB, BC}": a set of letter runs is a decomposition, whatever
        // its name.
        if (c.run_set) {
          Warn(c.line, {Msg::tb_run_set_components, {{"name", c.name}}});
        }
        std::transform(c.words.begin(), c.words.end(),
                       std::back_inserter(found), [&](const std::string& run) {
                         return std::make_pair(
                             k, Component{c.line, "", Expand({run}, c.line)});
                       });
        continue;
      }
      found.push_back({k, {c.line, c.name, Expand(c.words, c.line)}});
    }
    for (const auto& [index, component] : found) {
      if (written[index].form == Form::kReference) continue;
      vocabulary_.insert(component.names.begin(), component.names.end());
    }
    for (const std::string& name : schema_) vocabulary_.insert(name);
    const NameSet held = vocabulary_;
    for (std::size_t k = 0; k < written_.dependencies.size(); ++k) {
      const WrittenDependency& dependency = written_.dependencies[k];
      // "c -> d és a d -> e", "továbbá a d -> e" where a is an
      // attribute: the article, or the attribute on the left side?
      std::size_t first_held = 0;
      while (first_held < dependency.lead_words.size() &&
             held.count(dependency.lead_words[first_held]) == 0) {
        ++first_held;
      }
      const bool after_text =
          first_held > 0 ||
          (k > 0 && written_.dependencies[k - 1].line == dependency.line);
      if (first_held < dependency.lead_words.size() && after_text &&
          (dependency.lead_words[first_held] == "a" ||
           dependency.lead_words[first_held] == "az")) {
        const std::string& article = dependency.left[first_held];
        const std::string& next = dependency.left[first_held + 1];
        std::string pair = article;
        pair += ", ";
        pair += next;
        *error = {dependency.line,
                  {Msg::tb_article_or_attribute,
                   {{"name", QuoteName(article)},
                    {"next", QuoteName(next)},
                    {"pair", pair}}}};
        return false;
      }
      // "Moreover D -> E": the words of text before the left side.
      std::size_t lead = 0;
      while (lead < dependency.lead_words.size() &&
             held.count(dependency.lead_words[lead]) == 0) {
        ++lead;
      }
      if (lead > 0) {
        const Names words(
            dependency.lead_words.begin(),
            dependency.lead_words.begin() + static_cast<std::ptrdiff_t>(lead));
        Warn(dependency.line,
             {Msg::tb_lead_word, {{"name", QuoteName(Spaced(words, " "))}}});
      }
      const Names left(
          dependency.left.begin() + static_cast<std::ptrdiff_t>(lead),
          dependency.left.end());
      left_.push_back(Expand(left, dependency.line));
      right_.push_back(Expand(dependency.right, dependency.line));
      vocabulary_.insert(left_.back().begin(), left_.back().end());
      vocabulary_.insert(right_.back().begin(), right_.back().end());
    }
    // A set's word that is no attribute used anywhere else, where a schema
    // is declared or the word is numbered like a relation (R1), is a
    // component the input forgot to define.
    for (const auto& [index, component] : found) {
      if (written[index].form != Form::kReference) continue;
      const std::string& word = written[index].words[0];
      if (component.names != Names{word} || vocabulary_.count(word) != 0) {
        continue;
      }
      const bool numbered =
          std::isdigit(static_cast<unsigned char>(word.back())) != 0;
      if (!schema_.empty() || numbered) {
        *error = {
            component.line,
            {Msg::tb_reference_undefined, {{"name", written[index].words[0]}}}};
        return false;
      }
    }
    for (const auto& [index, component] : found) {
      vocabulary_.insert(component.names.begin(), component.names.end());
    }
    // A line of words with a name of the data is data, and its names too:
    // "Név Szak" before "Szak Kar Dékán" and "Kar -> Dékán". Where a set
    // writes the decomposition, such lines are titles or text.
    for (bool grown = !set_writes_decomposition_; grown;) {
      grown = false;
      for (const WrittenComponent& c : written) {
        if (c.form != Form::kBareWords || IsData(c) || TitleLike(c)) continue;
        const bool known = std::any_of(
            c.words.begin(), c.words.end(),
            [this](const auto& w) { return vocabulary_.count(w) != 0; });
        const bool news =
            known &&
            std::any_of(c.words.begin(), c.words.end(), [this](const auto& w) {
              return vocabulary_.count(w) == 0;
            });
        if (news) {
          vocabulary_.insert(c.words.begin(), c.words.end());
          grown = true;
        }
      }
    }
    const bool structured = ComponentsWrittenByForm(written_);
    std::size_t first_data = SIZE_MAX;
    for (const WrittenComponent& c : written) {
      if (IsData(c)) first_data = std::min(first_data, c.line);
    }
    const std::vector<bool> small_run_lines = SmallRunLines();
    std::size_t next = 0;
    for (std::size_t k = 0; k < written.size(); ++k) {
      const WrittenComponent& c = written[k];
      if (k == schema_index_) continue;
      if (set_writes_decomposition_ && c.form == Form::kBareWords &&
          !IsData(c)) {
        if (!SkipText(c, c.line < first_data, error)) return false;
        continue;
      }
      if (IsData(c) || c.form == Form::kReference) {
        while (next < found.size() && found[next].first == k) {
          components_.push_back(found[next++].second);
        }
        continue;
      }
      const bool known = std::any_of(
          c.words.begin(), c.words.end(),
          [this](const std::string& w) { return vocabulary_.count(w) != 0; });
      if (small_run_lines[k]) {
        // "ab bc" or "ab" where its runs are letters, one of which is an
        // attribute elsewhere: one component per run.
        for (const std::string& run : c.words) {
          components_.push_back({c.line, "", Expand({run}, c.line)});
          vocabulary_.insert(components_.back().names.begin(),
                             components_.back().names.end());
        }
      } else if (c.form == Form::kBareWords && known &&
                 !(structured && TitleLike(c))) {
        components_.push_back({c.line, c.name, Expand(c.words, c.line)});
        vocabulary_.insert(components_.back().names.begin(),
                           components_.back().names.end());
      } else if (c.form == Form::kBareWords && c.words.size() > 1 &&
                 (known || c.line > first_data)) {
        // A title among the data, or one that names an attribute: said.
        if (!SkipText(c, c.line < first_data, error)) return false;
      } else if (c.form == Form::kProse && known) {
        *error = {c.line, c.error};
        return false;
      } else if (c.form == Form::kProse) {
        Warn(c.line, {Msg::tb_text_skipped, c.error.fills});
      }
    }
    return true;
  }

  // Skips the text line `c`, with a warning; false, with the error in
  // `*error`, where it names two attributes of the data or more ("D
  // determines E.", "Consider a relation with attributes ABCDEF."): it
  // says something of the data in words, which no reading would take.
  // A title of three words or fewer before the data (`before_data`:
  // "Tárgy és Oktató") and a row of a table ("| Név | Szak |") are only
  // skipped.
  bool SkipText(const WrittenComponent& c, bool before_data,
                Warning* error) const {
    Names named;
    std::string declares;  // a run that declares more attributes
    for (std::size_t k = 0; k < c.words.size(); ++k) {
      const std::string& w = c.words[k];
      if (k == 0 && (w == "A" || w == "Az")) continue;  // the article
      // A run names its letters where all are attributes; an ascending
      // run of which half or more are ("attributes ABCDEF") declares the
      // schema in words. "BCNF" names a normal form.
      if (IsRun(w) && !EndsInNormalForm(w)) {
        const Names letters = RunLetters(w);
        const auto known = static_cast<std::size_t>(std::count_if(
            letters.begin(), letters.end(),
            [this](const auto& l) { return vocabulary_.count(l) != 0; }));
        if (known == letters.size()) {
          if (std::find(named.begin(), named.end(), w) == named.end()) {
            named.push_back(w);
          }
        } else if (2 * known >= letters.size() &&
                   std::is_sorted(letters.begin(), letters.end()) &&
                   std::adjacent_find(letters.begin(), letters.end()) ==
                       letters.end()) {
          declares = w;
        }
      } else if (vocabulary_.count(w) != 0 &&
                 std::find(named.begin(), named.end(), w) == named.end()) {
        named.push_back(w);
      }
    }
    const bool table_row = std::count(c.text.begin(), c.text.end(), '|') >= 2;
    if (!declares.empty()) named.push_back(declares);
    if (!table_row &&
        (!declares.empty() ||
         (named.size() >= 2 && !(before_data && c.words.size() <= 3)))) {
      *error = {c.line,
                {Msg::tb_text_names_attributes,
                 {{"text", QuoteName(TitleText(c))},
                  {"names", Spaced(named, ", ")}}}};
      return false;
    }
    warnings_->push_back(
        {c.line, {Msg::tb_text_skipped, {{"text", QuoteName(TitleText(c))}}}});
    return true;
  }

  // True for a relation of the schema's name written again ("R = ABC"
  // after "R(A,B,C)"): the schema restated, no component.
  bool RestatesSchema(const WrittenComponent& c) const {
    return schema_index_ != kNone && !c.name.empty() &&
           &c != &written_.components[schema_index_] &&
           c.name == written_.components[schema_index_].name;
  }

  // The attributes of `c` in byte order, a lone run cut into its letters
  // ("R1 = BA" and "R1(A,B)" alike).
  static Names SortedWords(const WrittenComponent& c) {
    Names words = c.words.size() == 1 && IsRun(c.words[0])
                      ? RunLetters(c.words[0])
                      : c.words;
    std::sort(words.begin(), words.end());
    return words;
  }

  // True for words with a lower-case word that no other line names
  // ("Hallgató adatok", "Szak és Tanszék"): a title's words.
  bool TitleLike(const WrittenComponent& c) const {
    return std::any_of(c.words.begin(), c.words.end(), [this](const auto& w) {
      return textbook::IsLowerCaseWord(w) && vocabulary_.count(w) == 0;
    });
  }

  // True for blank-separated lower-case runs and letters, a run among
  // them, whose runs are all letters and one of whose letters is an
  // attribute elsewhere ("ab bc", "ab"); otherwise they may be a title.
  // True for a line of lower-case runs alone ("ab bc", "abc") that reads
  // as letters, some of which the vocabulary holds.
  bool IsSmallRunLine(const WrittenComponent& c) {
    const auto& words = c.words;
    const bool runs =
        std::any_of(words.begin(), words.end(),
                    [](const std::string& w) { return IsLowerRun(w); }) &&
        std::all_of(words.begin(), words.end(), [this](const std::string& w) {
          return IsSmallLetterName(w) || (IsLowerRun(w) && RunIsLetters(w));
        });
    if (!runs) return false;
    return std::any_of(words.begin(), words.end(),
                       [this](const std::string& w) {
                         const Names letters = RunLetters(w);
                         return std::any_of(letters.begin(), letters.end(),
                                            [this](const std::string& l) {
                                              return vocabulary_.count(l) != 0;
                                            });
                       });
  }

  // The lines of lower-case runs alone that are data, whatever their order
  // ("abc" before "cd" and "d -> e"): each one whose letters meet the
  // vocabulary, which then holds its letters too.
  std::vector<bool> SmallRunLines() {
    const auto& written = written_.components;
    std::vector<bool> data(written.size(), false);
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t k = 0; k < written.size(); ++k) {
        const WrittenComponent& c = written[k];
        if (data[k] || c.form != Form::kBareWords || !IsSmallRunLine(c)) {
          continue;
        }
        data[k] = true;
        grown = true;
        for (const std::string& run : c.words) {
          const Names letters = RunLetters(run);
          vocabulary_.insert(letters.begin(), letters.end());
        }
      }
    }
    return data;
  }

  void Build(dekompozicio& d, fuggosegek& f, Encoding encoding) {
    NameSet held;
    std::vector<std::size_t> component_lines;
    for (const Component& component : components_) {
      d.add_component(component.names);
      held.insert(component.names.begin(), component.names.end());
      component_lines.push_back(component.line);
    }
    CheckSchema(held, d);
    std::vector<std::size_t> dependency_lines;
    for (std::size_t k = 0; k < left_.size(); ++k) {
      const std::size_t line = written_.dependencies[k].line;
      for (const Names* side : {&left_[k], &right_[k]}) {
        for (const std::string& name : *side) CheckHeld(line, name, held);
      }
      f.add_dependency(left_[k], right_[k]);
      dependency_lines.push_back(line);
    }
    CheckWholeComponent();
    std::vector<Warning> found =
        CheckReadNames(d, f, component_lines, dependency_lines, encoding);
    warnings_->insert(warnings_->end(), std::make_move_iterator(found.begin()),
                      std::make_move_iterator(found.end()));
  }

  const std::string& SchemaName() const {
    return written_.components[schema_index_].name;
  }

  void CheckSchema(const NameSet& held, dekompozicio& d) {
    if (schema_index_ == kNone) return;
    for (const Component& component : components_) {
      for (const std::string& name : component.names) {
        if (schema_set_.count(name) == 0 && reported_.insert(name).second) {
          Warn(component.line,
               {Msg::not_in_schema,
                {{"name", QuoteName(name)}, {"schema", SchemaName()}}});
        }
      }
    }
    Names uncovered;
    NameSet seen;
    for (const std::string& name : schema_) {
      if (held.count(name) == 0 && seen.insert(name).second) {
        uncovered.push_back(name);
      }
    }
    if (uncovered.empty()) return;
    Warn(written_.components[schema_index_].line,
         {uncovered.size() == 1 ? Msg::not_covered_one : Msg::not_covered_many,
          {{"schema", SchemaName()}, {"names", Joined(uncovered)}}});
    for (const std::string& name : uncovered) d.add_attribute(name);
  }

  void CheckHeld(std::size_t line, const std::string& name,
                 const NameSet& held) {
    if (held.count(name) != 0 || !reported_.insert(name).second) return;
    if (schema_index_ != kNone && schema_set_.count(name) == 0) {
      Warn(line, {Msg::not_in_schema,
                  {{"name", QuoteName(name)}, {"schema", SchemaName()}}});
    } else if (schema_index_ == kNone) {
      Warn(line, {Msg::name_not_held, {{"name", QuoteName(name)}}});
    }
  }

  // A component that holds every attribute (of the schema, where one is
  // declared) makes the decomposition lossless whatever the dependencies:
  // perhaps it is the schema, or a line that is no component.
  void CheckWholeComponent() {
    if (schema_index_ != kNone) {
      // Under a schema, such a component is often a line of the solution
      // or the schema written again.
      for (const Component& component : components_) {
        const NameSet own(component.names.begin(), component.names.end());
        const bool all = std::all_of(
            schema_set_.begin(), schema_set_.end(),
            [&own](const std::string& name) { return own.count(name) != 0; });
        if (!all || components_.size() < 2) continue;
        Warn(component.line,
             {Msg::tb_component_holds_schema, {{"schema", SchemaName()}}});
        return;
      }
      return;
    }
    if (components_.size() < 2) return;
    for (const Component& component : components_) {
      if (component.names.size() < vocabulary_.size()) continue;
      const NameSet own(component.names.begin(), component.names.end());
      if (own.size() == vocabulary_.size()) {
        Warn(component.line, {Msg::tb_component_holds_all, {}});
        return;
      }
    }
  }

  void Describe(InputLayout* layout) const {
    layout->schema_name.clear();
    layout->schema.clear();
    if (schema_index_ != kNone) {
      layout->schema_name = SchemaName();
      NameSet seen;
      for (const std::string& name : schema_) {
        if (seen.insert(name).second) layout->schema.push_back(name);
      }
    }
    layout->component_names.clear();
    const bool named = std::any_of(
        components_.begin(), components_.end(),
        [](const Component& component) { return !component.name.empty(); });
    if (!named) return;
    for (const Component& component : components_) {
      layout->component_names.push_back(component.name);
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const WrittenInput& written_;
  const OpenRuns open_runs_;
  std::vector<Warning>* warnings_;
  OpenReading* open_;
  std::size_t schema_index_ = kNone;
  std::unordered_set<std::size_t> skipped_;  // lines beside the set that
                                             // are no components ("KP")
  Names schema_;
  NameSet schema_set_;
  bool schema_letters_ = false;
  NameSet letters_;              // the names that are one capital letter
  bool has_word_ = false;        // a name that is neither a run nor a letter
  NameSet small_letters_;        // the names that are one lower-case letter
  bool has_small_word_ = false;  // a name that is no run and no letter
  // Every lower-case run is letters: one-letter lower-case names stand
  // beside them, no other name does, and each run holds one of them.
  bool small_runs_letters_ = false;
  bool told_letters_ = false;
  std::vector<Component> components_;
  std::vector<Names> left_;
  std::vector<Names> right_;
  bool set_writes_decomposition_ = false;  // "ρ = {AB, CD}", not of names
  NameSet vocabulary_;
  NameSet reported_;
};

}  // namespace

bool ComponentsWrittenByForm(const WrittenInput& written) {
  return std::any_of(
      written.components.begin(), written.components.end(),
      [](const WrittenComponent& c) {
        return c.relation || c.set_line != 0 ||
               (c.form == WrittenComponent::Form::kNames && !c.words.empty());
      });
}

// The index of a title written as data on the first line of data: the
// name of a normal form ("BCNF"), or words just before the first named
// relation that components follow ("EA", "HF3", "AB1 ZH" above
// "R(A,B,C,D)"); SIZE_MAX where there is none.
std::size_t TitleBeforeSchema(const WrittenInput& written) {
  const auto& c = written.components;
  if (c.size() < 3) return SIZE_MAX;
  const WrittenComponent& first = c[0];
  const bool bare =
      first.form == WrittenComponent::Form::kRuns ||
      (first.form == WrittenComponent::Form::kBareWords &&
       std::none_of(first.words.begin(), first.words.end(),
                    [](const std::string& w) { return HasLowerCase(w); }));
  const bool before_dependencies = std::all_of(
      written.dependencies.begin(), written.dependencies.end(),
      [&first](const WrittenDependency& d) { return d.line > first.line; });
  // A schema's name has no number, or the number 0 (R, R0, not R2).
  const bool schema_next =
      c[1].relation && !c[1].name.empty() && c[1].set_line == 0 &&
      c[1].line > first.line && c[2].line > c[1].line &&
      StemAndNumber(c[1].name).second.find_first_not_of('0') ==
          std::string::npos;
  // "BCNF", "3NF" alone: the name of a normal form.
  const std::string& word = first.words.empty() ? first.name : first.words[0];
  const bool normal_form = first.words.size() == 1 && EndsInNormalForm(word) &&
                           (word == "BCNF" || word.size() == 3);
  if (bare && first.set_line == 0 && normal_form) return 0;
  const bool title =
      bare && first.set_line == 0 && first.name.empty() &&
      first.words.size() <= 3 &&
      !(first.words.size() == 1 && IsOneCharacter(first.words[0])) &&
      before_dependencies && schema_next;
  return title ? 0 : SIZE_MAX;
}

bool AssembleTextbook(const WrittenInput& written, OpenRuns open_runs,
                      Encoding encoding, dekompozicio& d, fuggosegek& f,
                      std::vector<Warning>* warnings, Warning* error,
                      OpenReading* open, InputLayout* layout) {
  const std::size_t title = TitleBeforeSchema(written);
  if (title != SIZE_MAX) {
    // The rest as written, the title said and left out.
    const WrittenComponent& c = written.components[title];
    warnings->push_back(
        {c.line, {Msg::tb_text_skipped, {{"text", QuoteName(TitleText(c))}}}});
    WrittenInput rest = written;
    rest.components.erase(rest.components.begin() +
                          static_cast<std::ptrdiff_t>(title));
    Assembly assembly(rest, open_runs, warnings, open);
    return assembly.Run(d, f, encoding, error, layout);
  }
  Assembly assembly(written, open_runs, warnings, open);
  return assembly.Run(d, f, encoding, error, layout);
}

}  // namespace lossless

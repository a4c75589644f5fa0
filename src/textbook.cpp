/*
 * Turns textbook-style text into components in `d` and dependencies in `f`, in two passes over the
 * same lines. The first pass sorts the lines into schema, components and dependencies and keeps
 * views of their lists. The second cuts those lists into names; it has to wait, because whether
 * "CDE" is one name or three can depend on all the component lines. The views point into the
 * vector of lines, which must stay alive and unchanged until the layout is filled. Warnings gather
 * in the order the checks run and are put in line order at the end; the first error stops the
 * reading.
 */
#include "textbook.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "charset.h"
#include "input_check.h"
#include "line_reader.h"
#include "quote.h"

namespace lossless {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// "->", "=>", U+2192 and U+27F6 in UTF-8.
constexpr std::string_view kArrows[] = {"->", "=>", "\xE2\x86\x92",
                                        "\xE2\x9F\xB6"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Quoted(std::string_view name) {
  return QuoteName(std::string(name));
}

// The comma depends on `text` being non-empty, so the names must not be empty; SplitWords drops
// empty ones.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ",") + name;
  return text;
}

// The length of the character that starts `text`: a whole UTF-8 sequence,
// or one byte of any other text.
std::size_t CharacterLength(std::string_view text) {
  // `text` must not be empty. The lead byte proposes a length and the bytes after it must confirm
  // it: C3 A9 gives 2, but E9 followed by a comma proposes 3, fails the continuation test and
  // counts as one byte. Text that is not UTF-8 is thus still cut byte by byte.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

bool IsOneCharacter(std::string_view name) {
  return !name.empty() && CharacterLength(name) == name.size();
}

// A line in the form NAME(LIST) or NAME = LIST, as the schema line and
// named components are written.
struct Named {
  enum Kind { kNot, kNamed, kBroken } kind = kNot;
  std::string_view name;
  std::string_view list;
};

// Expects a trimmed line, since the closing parenthesis is looked for in the last byte. For
// "R1(A,D)" the mark is at 2 and the list is the 3 bytes from 3 on, "A,D".
Named ReadNamed(std::string_view line) {
  const std::size_t mark = line.find_first_of("(=");
  if (mark == std::string_view::npos || mark == 0) return {};
  const std::string_view name = Trim(line.substr(0, mark));
  const bool word =
      !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // Bytes from 0x80 up pass as word characters, so accented names are accepted without
        // knowing the encoding.
        return c == '_' || static_cast<unsigned char>(c) >= 0x80 ||
               std::isalnum(static_cast<unsigned char>(c)) != 0;
      });
  if (!word) return {};
  if (line[mark] == '=') return {Named::kNamed, name, line.substr(mark + 1)};
  // The name is returned even for a broken line, because ReadSchema looks at its last character
  // before it decides whose error this is.
  if (line.back() != ')') return {Named::kBroken, name, {}};
  return {Named::kNamed, name, line.substr(mark + 1, line.size() - mark - 2)};
}

struct Side {
  std::size_t line;
  std::string_view text;
  std::string_view name = {};  // a named component's name
};

class Reader {
 public:
  Reader(std::vector<Warning>* warnings, Encoding encoding)
      : warnings_(warnings), encoding_(encoding) {}

  bool Read(std::vector<std::string>& lines, dekompozicio& d, fuggosegek& f,
            Warning* error) {
    // The mark is erased before any view into the lines is taken; erasing it later would shift the
    // text under the views.
    if (!lines.empty() && lines[0].rfind(kByteOrderMark, 0) == 0) {
      lines[0].erase(0, kByteOrderMark.size());
    }
    if (lines.empty()) {
      Warn(1, {Msg::input_empty, {}});
      return true;
    }
    return ReadLines(lines, error) && Build(d, f, error);
  }

  // What the input says of its schema and its components' names.
  void Describe(InputLayout* layout) const {
    layout->schema_name = schema_name_;
    layout->schema.clear();
    // The schema may repeat a name. The search keeps the first occurrence, so the layout has the
    // order of the declaration, which a set would lose.
    for (const std::string& name : schema_) {
      if (std::find(layout->schema.begin(), layout->schema.end(), name) ==
          layout->schema.end()) {
        layout->schema.push_back(name);
      }
    }
    layout->component_names.clear();
    // Component names are all or nothing: with at least one named component there is an entry for
    // every component, empty for the unnamed ones, so that positions match; otherwise the list
    // stays empty.
    const bool named = std::any_of(
        components_.begin(), components_.end(),
        [](const Side& component) { return !component.name.empty(); });
    if (!named) return;
    for (const Side& component : components_) {
      layout->component_names.emplace_back(component.name);
    }
  }

 private:
  // Finds the schema line, the components' lists and the dependencies'
  // sides in `lines`.
  bool ReadLines(const std::vector<std::string>& lines, Warning* error) {
    std::size_t at = 0;
    // Comments, the schema line and empty lines before the components.
    const auto skip_head = [&lines, &at]() {
      while (at < lines.size() && (LooksLikeComment(Trim(lines[at])) ||
                                   EndsSection(Trim(lines[at])))) {
        ++at;
      }
    };
    skip_head();
    // ReadSchema also returns true for a line that is no schema, so `schema_line_` tells the two
    // apart. In that case `at` stays put and the line is read again as a component.
    if (at < lines.size() && !ReadSchema(at + 1, Trim(lines[at]), error)) {
      return false;
    }
    if (schema_line_ != 0) {
      ++at;
      skip_head();
    }
    for (; at < lines.size(); ++at) {
      const std::string_view line = Trim(lines[at]);
      if (EndsSection(line)) break;
      if (LooksLikeComment(line)) continue;
      const Named named = ReadNamed(line);
      if (named.kind == Named::kBroken) {
        return Fail(error, at + 1,
                    {Msg::named_component_broken, {{"line", Quoted(line)}}});
      }
      if (named.kind == Named::kNamed) {
        components_.push_back({at + 1, named.list, named.name});
      } else {
        components_.push_back({at + 1, line});
      }
    }
    // `at` stands on the line that ended the components, and the increment steps over it. When the
    // input ended first, the increment is harmless, as the loop does not run. Lines after the end
    // of this section are not read.
    for (++at; at < lines.size(); ++at) {
      const std::string_view line = Trim(lines[at]);
      if (EndsSection(line)) break;
      if (LooksLikeComment(line)) continue;
      if (!ReadDependency(at + 1, line, error)) return false;
    }
    return true;
  }

  // The two sides of a dependency line, at its first arrow.
  bool ReadDependency(std::size_t number, std::string_view line,
                      Warning* error) {
    std::size_t arrow = std::string_view::npos;
    std::size_t arrow_size = 0;
    for (const std::string_view candidate : kArrows) {
      const std::size_t found = line.find(candidate);
      // The leftmost arrow wins, whatever its place in `kArrows`; npos is the largest value, so an
      // arrow that is absent never wins. In "A => B -> C" the finds are 7 for "->" and 2 for "=>",
      // so the left side is "A " and the rest, second arrow included, is the right side.
      if (found < arrow) {
        arrow = found;
        arrow_size = candidate.size();
      }
    }
    if (arrow == std::string_view::npos) {
      return Fail(error, number,
                  {Msg::no_arrow_textbook, {{"line", Quoted(line)}}});
    }
    dependencies_.push_back({{number, line.substr(0, arrow)},
                             {number, line.substr(arrow + arrow_size)}});
    return true;
  }

  // Cuts the lists into names and gives them to `d` and `f`.
  bool Build(dekompozicio& d, fuggosegek& f, Warning* error) {
    // Must come before the first Split, which reads `letters_`.
    ChooseLetters();
    std::vector<std::vector<std::string>> component_names;
    for (const Side& component : components_) {
      component_names.emplace_back();
      if (!Split(component, "component", &component_names.back(), error)) {
        return false;
      }
      // Components are added in the order of `components_`, which lets the checks below pair the
      // k-th component with its line.
      d.add_component(component_names.back());
    }
    if (components_.empty()) {
      Warn(1, {Msg::no_component_section, {}});
    }
    std::set<std::string> held;
    for (const auto& names : component_names) {
      held.insert(names.begin(), names.end());
    }
    // Runs before the dependencies are checked, so a name outside the schema is reported at the
    // component that holds it and not again at a dependency.
    CheckSchema(component_names, held, d);
    for (const auto& [left_text, right_text] : dependencies_) {
      std::vector<std::string> left;
      std::vector<std::string> right;
      if (!Split(left_text, "left side", &left, error) ||
          !Split(right_text, "right side", &right, error)) {
        return false;
      }
      for (const auto* side : {&left, &right}) {
        for (const std::string& name : *side) {
          CheckHeld(left_text.line, name, held);
        }
      }
      f.add_dependency(left, right);
    }
    // Needs `d` and `f` complete, so it comes last; an error in a list returns before it.
    CheckNames(d, f);
    return true;
  }

  // The strict notation's warnings that still say something true of the
  // names as read.
  void CheckNames(const dekompozicio& d, const fuggosegek& f) {
    // The two line lists run parallel to the components and dependencies as they were added, so a
    // finding can be given its input line.
    std::vector<std::size_t> component_lines(components_.size());
    std::transform(components_.begin(), components_.end(),
                   component_lines.begin(),
                   [](const Side& component) { return component.line; });
    std::vector<std::size_t> dependency_lines(dependencies_.size());
    std::transform(
        dependencies_.begin(), dependencies_.end(), dependency_lines.begin(),
        [](const std::pair<Side, Side>& sides) { return sides.first.line; });
    std::vector<Warning> found =
        CheckReadNames(d, f, component_lines, dependency_lines, encoding_);
    warnings_->insert(warnings_->end(), std::make_move_iterator(found.begin()),
                      std::make_move_iterator(found.end()));
  }

  void Warn(std::size_t line, Message message) {
    warnings_->push_back({line, std::move(message)});
  }

  // Returns false so that a caller can report and stop in one statement.
  static bool Fail(Warning* error, std::size_t line, Message message) {
    *error = {line, std::move(message)};
    return false;
  }

  // The schema line, where `line` is one: a named line whose name does not
  // end in a digit (R1, R2 name components).
  bool ReadSchema(std::size_t number, std::string_view line, Warning* error) {
    const Named named = ReadNamed(line);
    // The test for kNot has to come first, since such a result has an empty name and back() needs
    // a character. The digit test precedes the test for a broken line, so "R1(A" is passed on and
    // reported as a broken component, not as a broken schema.
    if (named.kind == Named::kNot ||
        std::isdigit(static_cast<unsigned char>(named.name.back())) != 0) {
      return true;
    }
    if (named.kind == Named::kBroken) {
      return Fail(error, number,
                  {Msg::schema_broken, {{"line", Quoted(line)}}});
    }
    const std::string_view list = Trim(named.list);
    // With a separator the list is cut into words; without one each character is an attribute, so
    // "R(ABC)" declares A, B and C, and "R(A B)" declares A and B.
    if (list.find_first_of(",;") != std::string_view::npos) {
      std::vector<std::string> names;
      SplitWords(list, &names);
      schema_.assign(names.begin(), names.end());
    } else {
      for (std::size_t at = 0; at < list.size();) {
        const std::size_t length = CharacterLength(list.substr(at));
        if (!IsBlank(list[at])) schema_.emplace_back(list.substr(at, length));
        at += length;
      }
    }
    if (schema_.empty()) {
      return Fail(error, number, {Msg::schema_empty, {{"line", Quoted(line)}}});
    }
    schema_name_ = std::string(named.name);
    // Set after every failure exit; a nonzero value therefore means that `schema_` holds at least
    // one name.
    schema_line_ = number;
    return true;
  }

  // Letter runs are one-letter attributes when the schema declares only
  // one-letter attributes or, without one, no component holds a separator.
  void ChooseLetters() {
    // A schema decides alone: R(A,B) turns letter runs on, R(Id,Name) turns them off. Without one,
    // a single separator in any component turns them off, so "CDE" beside "A,B" is one name.
    // Separators in dependencies do not count.
    if (schema_line_ != 0) {
      letters_ = std::all_of(schema_.begin(), schema_.end(), IsOneCharacter);
      return;
    }
    letters_ = std::none_of(
        components_.begin(), components_.end(), [](const Side& component) {
          return component.text.find_first_of(",;") != std::string_view::npos;
        });
  }

  static void SplitWords(std::string_view text,
                         std::vector<std::string>* names) {
    std::size_t start = 0;
    // The bound includes text.size(), so the piece after the last separator is taken too; `start`
    // then becomes size + 1 and ends the loop. Empty pieces are dropped: "A,,B;" gives A and B.
    while (start <= text.size()) {
      std::size_t end = text.find_first_of(",;", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view name = Trim(text.substr(start, end - start));
      if (!name.empty()) names->emplace_back(name);
      start = end + 1;
    }
  }

  // The names of a component or a side: braces taken off, cut at the
  // separators, and letter runs cut into letters where they are letters.
  bool Split(const Side& side, const char* what,
             std::vector<std::string>* names, Warning* error) {
    std::string_view text = Trim(side.text);
    // The size test comes first and shields front() and back() from empty text. Braces count only
    // as a pair around the whole text.
    const bool braced =
        text.size() >= 2 && text.front() == '{' && text.back() == '}';
    if (braced) text = Trim(text.substr(1, text.size() - 2));
    std::vector<std::string> words;
    SplitWords(text, &words);
    for (const std::string& word : words) {
      // One character may be several bytes, so a lone accented letter in UTF-8 is kept whole here
      // and gives no warning about letter runs.
      if (!letters_ || IsOneCharacter(word)) {
        names->push_back(word);
        continue;
      }
      std::vector<std::string> letters;
      for (std::size_t at = 0; at < word.size();) {
        const std::size_t length =
            CharacterLength(std::string_view(word).substr(at));
        if (!IsBlank(word[at])) letters.push_back(word.substr(at, length));
        at += length;
      }
      // The flag lasts for the whole read, so the first run found, in a component or a dependency,
      // is the one that is explained, for example "CDE" as C,D,E.
      if (!told_letters_) {
        told_letters_ = true;
        Warn(side.line,
             {Msg::letters_read,
              {{"word", Quoted(word)}, {"letters", Joined(letters)}}});
      }
      names->insert(names->end(), letters.begin(), letters.end());
    }
    // `what` is a plain pointer; the view makes this compare text, not addresses. Empty braces are
    // a valid side of a dependency, but a component needs a name in any case.
    const bool component = std::string_view(what) == "component";
    if (names->empty() && (!braced || component)) {
      const std::string_view side_name = what;
      return Fail(error, side.line,
                  {component                  ? Msg::component_no_name
                   : side_name == "left side" ? Msg::left_side_no_name
                                              : Msg::right_side_no_name,
                   {}});
    }
    return true;
  }

  void CheckSchema(const std::vector<std::vector<std::string>>& components,
                   const std::set<std::string>& held, dekompozicio& d) {
    if (schema_line_ == 0) return;
    const std::set<std::string> schema(schema_.begin(), schema_.end());
    for (std::size_t k = 0; k < components.size(); ++k) {
      for (const std::string& name : components[k]) {
        // The insertion runs only for names outside the schema, and succeeds once per name, which
        // limits the warning to the first component that has it.
        if (schema.count(name) == 0 && reported_.insert(name).second) {
          Warn(components_[k].line,
               {Msg::not_in_schema,
                {{"name", Quoted(name)}, {"schema", schema_name_}}});
        }
      }
    }
    std::vector<std::string> uncovered;
    // Walks the set, not `schema_`, so repeats vanish and the uncovered names come out in byte
    // order.
    for (const std::string& name : schema) {
      if (held.count(name) == 0) uncovered.push_back(name);
    }
    if (!uncovered.empty()) {
      Warn(
          schema_line_,
          {uncovered.size() == 1 ? Msg::not_covered_one : Msg::not_covered_many,
           {{"schema", schema_name_}, {"names", Joined(uncovered)}}});
      // Adds the attributes without a component, so they exist in `d` though no component holds
      // them.
      for (const std::string& name : uncovered) d.add_attribute(name);
    }
  }

  void CheckHeld(std::size_t line, const std::string& name,
                 const std::set<std::string>& held) {
    // A name that passes this line gets one of three outcomes: outside a declared schema it is
    // reported as such; in the schema but unheld it stays silent, because CheckSchema has already
    // listed it as uncovered; without a schema it is reported as held by no component.
    if (held.count(name) != 0 || !reported_.insert(name).second) return;
    if (schema_line_ != 0 &&
        std::find(schema_.begin(), schema_.end(), name) == schema_.end()) {
      Warn(line, {Msg::not_in_schema,
                  {{"name", Quoted(name)}, {"schema", schema_name_}}});
    } else if (schema_line_ == 0) {
      Warn(line, {Msg::name_not_held, {{"name", Quoted(name)}}});
    }
  }

  std::vector<Warning>* warnings_;
  const Encoding encoding_;
  // Both lists hold views into the lines given to Read and own no text.
  std::vector<Side> components_;  // the lists of the components
  std::vector<std::pair<Side, Side>> dependencies_;  // left and right
  std::vector<std::string> schema_;
  std::string schema_name_;
  // Lines count from 1, so 0 stands for no schema.
  std::size_t schema_line_ = 0;
  bool letters_ = false;
  bool told_letters_ = false;
  std::set<std::string> reported_;
};

}  // namespace

bool ReadTextbook(std::istream& in, dekompozicio& d, fuggosegek& f,
                  std::vector<Warning>* warnings, Warning* error,
                  Encoding encoding, InputLayout* layout) {
  // Warnings already in the vector are left where they are; the sort at the end starts from here.
  const std::size_t first = warnings->size();
  // The whole input first: text in UTF-16 or UTF-32 is read as the UTF-8
  // text it means.
  std::string bytes;
  char chunk[1 << 16];
  // The last read usually falls short and fails, yet still delivers bytes, which gcount() reveals;
  // testing the stream alone would lose the tail.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return true;  // the caller reports the read error
  bool by_mark = false;
  const WideText wide = DetectWideText(bytes, &by_mark);
  if (wide != WideText::kNone) {
    bytes = DecodeWideText(bytes, wide);
    warnings->push_back(
        {1,
         {by_mark ? Msg::wide_text_read : Msg::wide_text_guessed,
          {{"encoding", WideTextName(wide)}}}});
  }
  std::istringstream text(bytes);
  std::vector<std::string> lines;
  // The lines are copied into strings, since the empty block callback keeps no hold on the blocks
  // behind the views.
  ReadLinesInBlocks(
      text, [](const TextBlock&) {},
      [&lines](std::string_view line, std::string_view) {
        lines.emplace_back(line);
        return true;
      });
  Reader reader(warnings, encoding);
  const bool read = reader.Read(lines, d, f, error);
  // Filled after a failed read as well, with what was found up to the error.
  if (layout != nullptr) reader.Describe(layout);
  // Needed because checks look back: uncovered attributes are reported on the schema line after
  // warnings on later component lines. The sort is stable, so warnings on one line keep their
  // order.
  std::stable_sort(
      warnings->begin() + static_cast<std::ptrdiff_t>(first), warnings->end(),
      [](const Warning& a, const Warning& b) { return a.line < b.line; });
  return read;
}

}  // namespace lossless

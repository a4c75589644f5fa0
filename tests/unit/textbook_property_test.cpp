// The textbook notation, by property: random decompositions and
// dependencies (one-letter and word names) written in random textbook
// layouts read back as what was written. The reading is compared with the
// strict reading of the same decomposition, written plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "driver.h"
#include "test_support.h"

namespace lossless {
namespace {

using Names = std::vector<std::string>;

// Make draws both sides on their own from the names the components hold, so neither side is empty,
// yet they may share names, as in A,B -> B.
struct Dependency {
  Names left;
  Names right;
};

struct Homework {
  bool letters;  // one-letter names
  // One to four name lists. They are drawn independently, so two components may overlap or even be
  // equal.
  std::vector<Names> components;
  std::vector<Dependency> dependencies;
};

// Make draws the content and Write then draws the layout, both from the one generator seeded in
// the constructor. Within one build a seed thus fixes both, but adding, removing or reordering a
// draw changes what that seed produces.
class Writer {
 public:
  explicit Writer(unsigned seed) : random_(seed) {}

  Homework Make() {
    Homework homework;
    homework.letters = Chance(2);
    // The words mix two-byte UTF-8 letters, capitals, underscores, digits and an apostrophe. Two
    // literals are split because a hex escape takes every hex digit that follows: the "d" or "a"
    // after it would otherwise become part of the escape.
    const Names pool = homework.letters
                           ? Names{"A", "B", "C", "D", "E", "F", "G", "H"}
                           : Names{"N\xC3\xA9v",
                                   "Szak",
                                   "Tansz\xC3\xA9k",
                                   ("Kurzusk\xC3\xB3"
                                    "d"),
                                   ("El\xC5\x91"
                                    "ad\xC3\xB3"),
                                   "emp",
                                   "dept",
                                   "student_id",
                                   "city_2",
                                   "x'"};
    const std::size_t count = 1 + Pick(4);
    for (std::size_t k = 0; k < count; ++k) {
      homework.components.push_back(Subset(pool, 1 + Pick(4)));
    }
    // Dependencies over the components' names: with a schema of those
    // names, any other name would be an attribute no component holds.
    Names held;
    for (const Names& component : homework.components) Add(&held, component);
    // Zero to four dependencies; with zero, WriteDependencies adds nothing to the text.
    const std::size_t dependencies = Pick(5);
    for (std::size_t k = 0; k < dependencies; ++k) {
      // Calls inside braces run left to right, so the left side is always drawn before the right.
      homework.dependencies.push_back(
          {Subset(held, 1 + Pick(3)), Subset(held, 1 + Pick(2))});
    }
    return homework;
  }

  // `homework` in a random textbook layout.
  std::string Write(const Homework& homework) {
    std::string text;
    Decorate(&text, {"3. h\xC3\xA1zi feladat\n", "Feladat\n", "a)\n",
                     "# h\xC3\xA1zi\n", "% LaTeX\n", "-- 2. feladat\n",
                     "/* a note\n   over two lines */\n", "\n"});
    // Runs need a schema to say they are letters; words may have one.
    const bool runs = homework.letters && Chance(2);
    // Where runs is true the second chance is not drawn at all. Words get a schema one time in
    // three.
    const bool schema = runs || Chance(3);
    if (schema) {
      // Components come first, then the dependencies' names, each name once. For a homework from
      // Make the second loop adds nothing new, since its dependencies use only names the
      // components hold.
      Names all;
      for (const Names& component : homework.components) Add(&all, component);
      for (const Dependency& d : homework.dependencies) {
        Add(&all, d.left);
        Add(&all, d.right);
      }
      // The percent sign marks where Fill puts the names. Pick(4) below must match the number of
      // forms.
      const char* forms[] = {"R(%)", "R = {%}", "Legyen R(%).", "R[%]"};
      text += Fill(forms[Pick(4)], Join(all, ", ")) + "\n";
    }
    Decorate(&text, {"Komponensek:\n", "A felbont\xC3\xA1s:\n", "\n\n"});
    WriteComponents(homework, runs, schema, &text);
    Decorate(&text, {"F\xC3\xBCgg\xC5\x91s\xC3\xA9gek:\n", "FD:\n", "\n"});
    WriteDependencies(homework, runs, &text);
    Decorate(&text, {"Vesztes\xC3\xA9gmentes-e a felbont\xC3\xA1s?\n", "\n"});
    return text;
  }

 private:
  // Uniform over 0 to n - 1, as the distribution includes both bounds. n must be at least 1: with
  // 0 the subtraction wraps round to the largest size_t.
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  // True one time in n, so Chance(3) holds for a third of the draws.
  bool Chance(std::size_t n) { return Pick(n) == 0; }

  // Shuffling a copy and cutting it gives distinct names in random order. A pool smaller than size
  // is returned whole: asking for 3 of {A} gives {A}.
  Names Subset(const Names& pool, std::size_t size) {
    Names names = pool;
    std::shuffle(names.begin(), names.end(), random_);
    names.resize(std::min(size, names.size()));
    return names;
  }

  // Appends only the names not there yet and keeps first-seen order: {A, B} and then {B, C} gives
  // A, B, C.
  static void Add(Names* all, const Names& names) {
    for (const std::string& name : names) {
      if (std::find(all->begin(), all->end(), name) == all->end()) {
        all->push_back(name);
      }
    }
  }

  // Empty text marks the first name, which gets no separator. An empty separator makes a run: {A,
  // C} becomes "AC".
  static std::string Join(const Names& names, const std::string& separator) {
    std::string text;
    for (const std::string& name : names) {
      text += (text.empty() ? "" : separator) + name;
    }
    return text;
  }

  // Replaces the first percent sign only. The form must have one, or replace throws
  // std::out_of_range.
  static std::string Fill(std::string form, const std::string& list) {
    form.replace(form.find('%'), 1, list);
    return form;
  }

  void Decorate(std::string* text, const std::vector<std::string>& lines) {
    if (Chance(2)) *text += lines[Pick(lines.size())];
  }

  // A prefix before an item on a line of its own.
  std::string Bullet(std::size_t k) {
    // k counts from zero while the printed number counts from one, so the first item gets "1. " or
    // "1) ".
    switch (Pick(5)) {
      case 0:
        return "- ";
      case 1:
        return std::to_string(k + 1) + ". ";
      case 2:
        return "\\item ";
      case 3:
        return std::to_string(k + 1) + ") ";
      default:
        return "";
    }
  }

  // A component: a run, names joined by "," in braces or alone, or by
  // blanks (where a schema names the words).
  std::string Component(const Names& names, bool runs, bool schema,
                        bool in_list) {
    if (runs) return Join(names, "");
    // A word that is a component's only name is always put in braces, as bare it would have
    // neither comma nor blank to show it is a list of names.
    const bool single_word = names.size() == 1 && names[0].size() > 1;
    switch (Pick(3)) {
      case 0:
        return "{" + Join(names, ", ") + "}";
      case 1:
        // Without a schema, inside a list or for a single word, this case falls through to the
        // comma forms. In a list the braces keep the components apart: {A,B}, {C} written bare
        // would be A, B, C.
        if (schema && !in_list && !single_word) return Join(names, " ");
        [[fallthrough]];
      default:
        return in_list || single_word ? "{" + Join(names, ",") + "}"
                                      : Join(names, ", ");
    }
  }

  void WriteComponents(const Homework& homework, bool runs, bool schema,
                       std::string* text) {
    const auto& components = homework.components;
    switch (Pick(4)) {
      case 0: {  // a set on one line, or over lines
        // Items are made with in_list set, so they are either runs or braced: "d = {AB, C}" or "d
        // = {{A, B}, {C}}".
        std::vector<std::string> items;
        items.reserve(components.size());
        std::transform(
            components.begin(), components.end(), std::back_inserter(items),
            [&](const Names& c) { return Component(c, runs, schema, true); });
        const char* name = Chance(2) ? "d" : "\xCF\x81";
        *text += Chance(2)
                     ? std::string(name) + " = {" + Join(items, ", ") + "}\n"
                     : std::string(name) + " = {\n  " + Join(items, ",\n  ") +
                           "\n}\n";
        return;
      }
      case 1: {  // named components, then perhaps a set naming them
        // The closing set only refers back to R1, R2 and so on; reading those as further
        // components would change the result.
        std::vector<std::string> refs;
        for (std::size_t k = 0; k < components.size(); ++k) {
          refs.push_back("R" + std::to_string(k + 1));
          *text += refs.back() + "(" + Join(components[k], ", ") + ")" +
                   (Chance(3) ? ".\n" : "\n");
          if (Chance(4)) *text += "\n";
        }
        if (Chance(2)) *text += "\xCF\x81 = {" + Join(refs, ", ") + "}\n";
        return;
      }
      case 2:  // several on a line
        // Single letters alone on a line are one component ("B F"):
        // several components on a line need a run among them.
        if ((runs &&
             std::any_of(components.begin(), components.end(),
                         [](const Names& c) { return c.size() > 1; })) ||
            (!runs && !schema)) {
          // With runs, {A, B} and {C} give "AB C" or "AB, C"; the blank is used for runs only.
          // Without runs each item is braced. Words under a schema never come here and go one a
          // line instead.
          std::vector<std::string> items;
          items.reserve(components.size());
          std::transform(
              components.begin(), components.end(), std::back_inserter(items),
              [&](const Names& c) { return Component(c, runs, schema, true); });
          *text += Join(items, runs && Chance(2) ? " " : ", ") + "\n";
          return;
        }
        [[fallthrough]];
      default:  // one a line, decorated
        for (std::size_t k = 0; k < components.size(); ++k) {
          *text += Bullet(k) + Component(components[k], runs, schema, false) +
                   (Chance(4) ? ",\n" : "\n");
          if (Chance(4)) *text += Chance(2) ? "\n" : "// next\n";
        }
    }
  }

  // Even where runs are allowed, a side may still be a comma list, so one dependency can mix both
  // styles, as in "AB -> C, D".
  std::string Side(const Names& names, bool runs) {
    if (runs && Chance(2)) return Join(names, "");
    return Chance(2) ? "{" + Join(names, ", ") + "}" : Join(names, ", ");
  }

  void WriteDependencies(const Homework& homework, bool runs,
                         std::string* text) {
    static const char* const kArrows[] = {
        " -> ",  "->",     " => ",           " \xE2\x86\x92 ", " \xE2\x87\x92 ",
        " --> ", " \\to ", " \xE2\x9F\xB6 ", " \\Rightarrow "};
    std::vector<std::string> items;
    for (const Dependency& d : homework.dependencies) {
      // Each dependency draws its own arrow, so one text can mix them. The 9 must match the size
      // of kArrows.
      const std::string arrow = kArrows[Pick(9)];
      items.push_back(Side(d.left, runs) + arrow + Side(d.right, runs));
    }
    // Leaves before a layout is drawn, so an empty "F = {}" is never written.
    if (items.empty()) return;
    // Commas already separate names within a side, so dependencies sharing a line are separated by
    // semicolons: "A, B -> C; C -> D".
    switch (Pick(4)) {
      case 0:
        *text += "F = {" + Join(items, "; ") + "}\n";
        return;
      case 1:
        *text += "F = {\n  " + Join(items, ";\n  ") + "\n}\n";
        return;
      case 2:
        *text += Join(items, "; ") + "\n";
        return;
      default:
        for (std::size_t k = 0; k < items.size(); ++k) {
          // The label stays outside the dollar signs, which enclose the dependency alone: "f2: $A
          // -> B$".
          const std::string label =
              Chance(3) ? "f" + std::to_string(k + 1) + ": " : Bullet(k);
          *text += label + (Chance(3) ? "$" + items[k] + "$" : items[k]) +
                   (Chance(4) ? ".\n" : "\n");
          if (Chance(4)) *text += "\n";
        }
    }
  }

  std::mt19937 random_;
};

// The homework in the strict notation.
std::string Strict(const Homework& homework) {
  std::string text;
  const auto join = [](const Names& names) {
    std::string line;
    for (const std::string& name : names) {
      line += (line.empty() ? "" : ",") + name;
    }
    return line;
  };
  for (const Names& component : homework.components) {
    text += join(component) + "\n";
  }
  // This blank line divides components from dependencies and is written even when no dependencies
  // follow.
  text += "\n";
  for (const Dependency& d : homework.dependencies) {
    text += join(d.left) + "->" + join(d.right) + "\n";
  }
  return text;
}

// Each seed gets a fresh Writer, so a failing seed can be rerun alone. The first failure ends the
// test and prints the seed with the text it wrote.
TEST(TextbookPropertyTest, RandomLayoutsReadAsWritten) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    Writer writer(seed);
    const Homework homework = writer.Make();
    const std::string input = writer.Write(homework);
    const ToolRun textbook =
        RunTool(input, {"--notation=textbook", "--encoding=utf-8", "-q"});
    const ToolRun strict =
        RunTool(Strict(homework), {"--encoding=utf-8", "-q"});
    // The status is checked before the output, so a rejected layout is reported with the tool's
    // own error text and not as a mere difference in output.
    ASSERT_EQ(textbook.status, kExitSuccess) << "seed " << seed << "\n"
                                             << input << "\n"
                                             << textbook.err;
    ASSERT_EQ(textbook.out, strict.out) << "seed " << seed << "\n" << input;
  }
}

}  // namespace
}  // namespace lossless

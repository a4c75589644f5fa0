// Every claim of a JSON explanation held against an independent reading of
// the input: random homework in the textbook notation, with and without a
// schema line, whose schema may hold attributes that no component holds.
// The checker below knows the input from the model it was written from,
// judges with the reference chase, and reads the counterexample as a
// relation: its projections, their join and the tuple said to be extra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "explain.h"
#include "pipeline.h"
#include "reference_chase.h"
#include "test_support.h"
#include "textbook.h"

namespace lossless {
namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

// A homework as written: the schema line's attributes (none: no schema
// line), the components with their given names ("" for none), and the
// dependencies.
struct Homework {
  Names schema;
  std::vector<Names> components;
  Names component_names;
  std::vector<std::pair<Names, Names>> dependencies;

  static std::string Joined(const Names& names) {
    std::string text;
    for (const std::string& name : names)
      text += (text.empty() ? "" : ",") + name;
    return text;
  }

  std::string Textbook() const {
    std::string text;
    if (!schema.empty()) text += "R(" + Joined(schema) + ")\n";
    for (std::size_t i = 0; i < components.size(); ++i) {
      text += component_names[i].empty()
                  ? Joined(components[i]) + "\n"
                  : component_names[i] + "(" + Joined(components[i]) + ")\n";
    }
    text += "\n";
    for (const auto& [left, right] : dependencies)
      text += Joined(left) + "->" + Joined(right) + "\n";
    return text;
  }

  // True when the first component is named and holds every name of the
  // others.
  bool FirstLooksLikeSchema() const {
    if (components.empty() || component_names.empty() ||
        component_names[0].empty()) {
      return false;
    }
    const Names& first = components[0];
    return std::all_of(
        components.begin() + 1, components.end(), [&first](const Names& c) {
          return std::all_of(
              c.begin(), c.end(), [&first](const std::string& n) {
                return std::find(first.begin(), first.end(), n) != first.end();
              });
        });
  }

  // The schema's attributes that no component holds, in schema order.
  Names Uncovered() const {
    Names uncovered;
    for (const std::string& name : schema) {
      const bool held = std::any_of(
          components.begin(), components.end(), [&name](const Names& c) {
            return std::find(c.begin(), c.end(), name) != c.end();
          });
      if (!held) uncovered.push_back(name);
    }
    return uncovered;
  }

  // The columns as they must be shown: the schema's order, then the other
  // names of the components in order of first appearance.
  Names AttributeColumns() const {
    Names columns = schema;
    for (const Names& component : components) {
      for (const std::string& name : component) {
        if (std::find(columns.begin(), columns.end(), name) == columns.end())
          columns.push_back(name);
      }
    }
    return columns;
  }

  // Whether the closure of `names` under the dependencies holds every
  // name of `all`.
  bool Determines(const Names& names, const Names& all) const {
    std::set<std::string> closure(names.begin(), names.end());
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [left, right] : dependencies) {
        if (!std::all_of(left.begin(), left.end(), [&](const std::string& n) {
              return closure.count(n) != 0;
            }))
          continue;
        for (const std::string& name : right)
          grew = closure.insert(name).second || grew;
      }
    }
    return std::all_of(all.begin(), all.end(), [&](const std::string& n) {
      return closure.count(n) != 0;
    });
  }

  // Lossless by the reference chase, with `extra` as one more component.
  bool LosslessWith(const Names* extra) const {
    dekompozicio d;
    fuggosegek f;
    std::string strict;
    for (const Names& component : components)
      strict += Joined(component) + "\n";
    if (extra != nullptr) strict += Joined(*extra) + "\n";
    strict += "\n";
    for (const auto& [left, right] : dependencies)
      strict += Joined(left) + "->" + Joined(right) + "\n";
    ReadText(strict, d, f);
    for (const std::string& name : schema) d.add_attribute(name);
    return ReferenceChase(d, f).lossless;
  }
};

Homework RandomHomework(std::mt19937& rng, bool with_schema) {
  const Names pool = {"A", "B", "C", "D", "E", "F"};
  auto pick = [&rng](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(rng);
  };
  Homework h;
  Names shuffled = pool;
  std::shuffle(shuffled.begin(), shuffled.end(), rng);
  if (with_schema)
    h.schema.assign(
        shuffled.begin(),
        shuffled.begin() + static_cast<std::ptrdiff_t>(3 + pick(4)));
  const Names& from = with_schema ? h.schema : pool;
  auto some = [&](std::size_t low, std::size_t high, const Names& names) {
    Names chosen;
    for (std::size_t k = low + pick(high - low + 1); k > 0; --k) {
      const std::string& name = names[pick(names.size())];
      if (std::find(chosen.begin(), chosen.end(), name) == chosen.end())
        chosen.push_back(name);
    }
    return chosen;
  };
  const Names given = {"R1", "R2", "R3", "S1", "S2"};
  for (std::size_t rows = 1 + pick(5); rows > 0; --rows) {
    // Without a schema line the reader may take a named line for the
    // schema line: components are named only after one.
    // A name is given once: a name defined again with other attributes
    // is an error of the input.
    const bool may_name = with_schema;
    h.components.push_back(some(1, 3, from));
    const std::string& name = given[pick(given.size())];
    const bool fresh =
        std::find(h.component_names.begin(), h.component_names.end(), name) ==
        h.component_names.end();
    h.component_names.push_back(may_name && fresh && pick(2) == 0 ? name : "");
  }
  for (std::size_t deps = pick(6); deps > 0; --deps)
    h.dependencies.emplace_back(some(1, 2, from), some(1, 2, from));
  return h;
}

std::vector<std::string> Row(const Json& tuple,
                             const std::vector<int>& columns) {
  std::vector<std::string> row;
  row.reserve(columns.size());
  std::transform(columns.begin(), columns.end(), std::back_inserter(row),
                 [&tuple](int c) {
                   return tuple[static_cast<std::size_t>(c)].get<std::string>();
                 });
  return row;
}

// What is wrong with the JSON explanation `j` of `h`, or "".
std::string Check(const Homework& h, const Json& j) {
  const bool lossless = h.LosslessWith(nullptr);
  if (j["verdict"] != (lossless ? "lossless" : "not lossless"))
    return "verdict";
  const Names uncovered = h.Uncovered();
  if (j["uncovered"] != Json(uncovered)) return "uncovered";
  const Names attributes = h.AttributeColumns();
  if (j["attribute_columns"] != attributes.size()) return "attribute count";
  for (std::size_t c = 0; c < attributes.size(); ++c) {
    if (j["columns"][c] != attributes[c]) return "column order";
  }
  // Row labels: the given names, and invented ones that no given name is.
  const std::set<std::string> given(h.component_names.begin(),
                                    h.component_names.end());
  if (j["row_labels"].size() != h.components.size()) return "label count";
  for (std::size_t i = 0; i < h.components.size(); ++i) {
    const std::string label = j["row_labels"][i];
    if (!h.component_names[i].empty()
            ? label != h.component_names[i]
            : label.empty() || (given.count(label) != 0U)) {
      return "row label " + std::to_string(i);
    }
  }
  if (lossless) return {};
  // A repair repairs, holds every attribute in no component and is
  // minimal: no attribute can be left out of it.
  const Names repair = j["repair"];
  if (!h.LosslessWith(&repair)) return "the repair does not repair";
  for (const std::string& name : uncovered) {
    if (std::find(repair.begin(), repair.end(), name) == repair.end())
      return "the repair lacks " + name;
  }
  for (std::size_t k = 0; k < repair.size(); ++k) {
    Names smaller = repair;
    smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
    if (h.LosslessWith(&smaller)) return "the repair is not minimal";
  }
  // A key of the schema: its closure holds every attribute, and that of
  // no set of one attribute fewer does.
  bool is_key = h.Determines(repair, attributes);
  for (std::size_t k = 0; k < repair.size() && is_key; ++k) {
    Names fewer = repair;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
    is_key = !h.Determines(fewer, attributes);
  }
  if (j.value("repair_is_key", !is_key) != is_key) return "repair_is_key";
  // At this size every smaller set is tried: the repair is one of the
  // fewest attributes, and only the whole schema is said to be the whole.
  const std::string kind = j.value("repair_kind", "");
  if (kind !=
      (repair.size() == attributes.size() ? "whole schema" : "smallest"))
    return "repair kind " + kind;
  for (std::uint32_t mask = 0; mask < (1U << attributes.size()); ++mask) {
    Names fewer;
    for (std::size_t c = 0; c < attributes.size(); ++c)
      if ((mask >> c & 1U) != 0) fewer.push_back(attributes[c]);
    if (fewer.size() < repair.size() && h.LosslessWith(&fewer))
      return "a repair of fewer attributes exists";
  }
  const Json& counterexample = j["counterexample"];
  if (!uncovered.empty()) {
    return counterexample.is_null() ? "" : "a join said to hold every column";
  }
  if (counterexample.is_null()) return "no counterexample";
  // The counterexample as given: projections of the relation that cover
  // every attribute column, an extra tuple in their join and not in the
  // relation, and a relation that keeps every dependency.
  const Json& relation = counterexample["relation"];
  const Json& extra = counterexample["extra_tuple"];
  if (extra.size() != attributes.size()) return "extra tuple's columns";
  std::set<int> covered;
  const Json& projections = counterexample["projections"];
  if (projections.size() != h.components.size()) return "projection count";
  for (std::size_t i = 0; i < projections.size(); ++i) {
    const std::vector<int> columns = projections[i]["columns"];
    Names names;
    names.reserve(columns.size());
    std::transform(
        columns.begin(), columns.end(), std::back_inserter(names), [&j](int c) {
          return j["columns"][static_cast<std::size_t>(c)].get<std::string>();
        });
    if (names != h.components[i]) return "projection " + std::to_string(i);
    std::set<std::vector<std::string>> from_relation;
    for (const Json& tuple : relation)
      from_relation.insert(Row(tuple, columns));
    std::set<std::vector<std::string>> given_tuples;
    for (const Json& tuple : projections[i]["tuples"])
      given_tuples.insert(tuple.get<std::vector<std::string>>());
    if (from_relation != given_tuples)
      return "projection " + std::to_string(i) + " is not of the relation";
    if (given_tuples.count(Row(extra, columns)) == 0)
      return "the extra tuple is not in the join";
    covered.insert(columns.begin(), columns.end());
  }
  if (covered.size() != attributes.size() ||
      *covered.rbegin() != static_cast<int>(attributes.size()) - 1) {
    return "the projections do not cover every attribute";
  }
  std::vector<int> all(attributes.size());
  for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
  if (std::any_of(relation.begin(), relation.end(), [&](const Json& tuple) {
        return Row(tuple, all) == extra.get<std::vector<std::string>>();
      }))
    return "the relation holds the extra tuple";
  auto column = [&j](const std::string& name) {
    for (std::size_t c = 0; c < j["columns"].size(); ++c) {
      if (j["columns"][c] == name) return static_cast<int>(c);
    }
    return -1;
  };
  for (const auto& [left, right] : h.dependencies) {
    std::vector<int> l;
    std::vector<int> r;
    l.reserve(left.size());
    r.reserve(right.size());
    std::transform(left.begin(), left.end(), std::back_inserter(l), column);
    std::transform(right.begin(), right.end(), std::back_inserter(r), column);
    const bool breaks =
        std::any_of(relation.begin(), relation.end(), [&](const Json& a) {
          return std::any_of(
              relation.begin(), relation.end(), [&](const Json& b) {
                return Row(a, l) == Row(b, l) && Row(a, r) != Row(b, r);
              });
        });
    if (breaks) return "the relation breaks a dependency";
  }
  return {};
}

Json ExplainJson(const std::string& input, ExplainSettings settings = {}) {
  std::istringstream in(input);
  dekompozicio d;
  fuggosegek f;
  std::vector<Warning> warnings;
  Warning error;
  InputLayout layout;
  if (!ReadTextbook(in, d, f, &warnings, &error, Encoding::kLatin1, &layout))
    return {};
  tableau t;
  Decide(d, f, t, WrittenColumns::kKeep);
  settings.layout = &layout;
  std::ostringstream out;
  WriteExplanation(out, ExplainFormat::kJson, d, f, t, Charset::kAuto,
                   Language::kEnglish, settings);
  return Json::parse(out.str());
}

TEST(ExplainTruthTest, EveryClaimHoldsOnRandomHomework) {
  std::mt19937 rng(20261214);
  int uncovered = 0;
  int counterexamples = 0;
  for (int round = 0; round < 1200; ++round) {
    const Homework h = RandomHomework(rng, round % 2 == 0);
    // A first named line that holds every later name may be read as the
    // schema: the notation's own reading, not this test's.
    if (h.FirstLooksLikeSchema()) continue;
    const std::string input = h.Textbook();
    const Json j = ExplainJson(input);
    ASSERT_FALSE(j.is_null()) << input;
    ASSERT_EQ(Check(h, j), "") << input;
    uncovered += h.Uncovered().empty() ? 0 : 1;
    counterexamples += j.value("counterexample", Json()).is_null() ? 0 : 1;
  }
  // Both kinds of lossy homework were met often.
  EXPECT_GT(uncovered, 100);
  EXPECT_GT(counterexamples, 100);
}

// The checker itself catches each false claim it is there for.
TEST(ExplainTruthTest, CheckerCatchesFalseClaims) {
  Homework h;
  h.schema = {"A", "B", "C"};
  h.components = {{"A", "B"}, {"B", "C"}};
  h.component_names = {"R1", ""};
  h.dependencies = {{{"A"}, {"B"}}};
  const Json good = ExplainJson(h.Textbook());
  ASSERT_EQ(Check(h, good), "");
  const struct {
    const char* name;
    const char* pointer;
    Json value;
  } faults[] = {
      {"a repair that does not repair", "/repair", Json({"A"})},
      {"an extra tuple outside the join", "/counterexample/extra_tuple",
       Json({"a1", "b1.2", "a3"})},
      {"a projection not of the relation",
       "/counterexample/projections/0/tuples/0", Json({"b9.1", "a2"})},
      {"columns out of the schema's order", "/columns/0", Json("B")},
      {"a label that clashes with a given name", "/row_labels/1", Json("R1")},
  };
  for (const auto& fault : faults) {
    Json bad = good;
    bad[Json::json_pointer(fault.pointer)] = fault.value;
    EXPECT_NE(Check(h, bad), "") << fault.name;
  }
  // A repair from which no attribute can be left out, but not of the
  // fewest attributes: {A, B} repairs too.
  Homework two_repairs;
  two_repairs.components = {{"A"}, {"A", "C", "D"}, {"B"}};
  two_repairs.component_names = {"", "", ""};
  two_repairs.dependencies = {{{"A"}, {"B"}}, {{"D", "C"}, {"A"}}};
  const Json smallest = ExplainJson(two_repairs.Textbook());
  ASSERT_EQ(Check(two_repairs, smallest), "");
  EXPECT_EQ(smallest["repair"], Json({"A", "B"}));
  Json larger = smallest;
  larger["repair"] = Json({"C", "D", "B"});
  EXPECT_NE(Check(two_repairs, larger), "");
  Json not_a_key = smallest;
  not_a_key["repair_is_key"] = true;
  EXPECT_NE(Check(two_repairs, not_a_key), "");
  // An attribute in no component: no join holds all columns.
  h.components = {{"A", "B"}};
  h.component_names = {""};
  const Json lossy = ExplainJson(h.Textbook());
  EXPECT_EQ(Check(h, lossy), "");
  EXPECT_EQ(lossy["uncovered"], Json({"C"}));
  EXPECT_TRUE(lossy["counterexample"].is_null());
  Json claimed = lossy;
  claimed["repair"] = Json({"B"});
  EXPECT_NE(Check(h, claimed), "");
}

// The explanation of `input` in `format` through the whole tool, which
// hands the textbook reader's schema to the explanation.
std::string Explain(const std::string& input, const std::string& format,
                    const std::string& notation, const std::string& label) {
  const std::string output = testing::TempDir() + "explain_truth_" + label;
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Run({"-q", "--lang=en", "--notation=" + notation,
                          "--explain=" + format, "-", output},
                         in, out, err, [](PromptStream, Language) {});
  EXPECT_EQ(status, 0) << err.str();
  std::remove(output.c_str());
  return out.str();
}

// The student's own schema in every format: the schema line's order of
// columns (C, A, B) and the components' own names, with an invented label
// that is not the given R2; without a schema line, the order of first
// appearance and invented labels.
TEST(ExplainTruthTest, TheStudentsSchemaInEveryFormat) {
  const std::string named = "R(C,A,B)\nR2(A,B)\nB,C\n\nA->B\n";
  const std::string strict = "emp,dept\ndept,manager\n\ndept->manager\n";
  const struct {
    const char* name;
    std::string input;
    const char* notation;
    const char* format;
    std::vector<std::string> shown;  // in this order
  } cases[] = {
      {"text",
       named,
       "textbook",
       "text",
       {"row  component  1 C   2 A   3 B", "1    R2(A, B)", "2    S2(B, C)"}},
      {"html",
       named,
       "textbook",
       "html",
       {"<th>1 C</th><th>2 A</th><th>3 B</th>",
        "<td class=\"name\">R2(A, B)</td>",
        "<td class=\"name\">S2(B, C)</td>"}},
      {"latex",
       named,
       "textbook",
       "latex",
       {"component & 1 C & 2 A & 3 B", "1 & R2(A, B) &", "2 & S2(B, C) &"}},
      {"json",
       named,
       "textbook",
       "json",
       {R"("uncovered":[],"columns":["C","A","B"])",
        R"("row_labels":["R2","S2"])"}},
      {"text, strict",
       strict,
       "strict",
       "text",
       {"1 emp  2 dept  3 manager", "1    R1(emp, dept)",
        "2    R2(dept, manager)"}},
      {"json, strict",
       strict,
       "strict",
       "json",
       {R"("columns":["emp","dept","manager"])",
        R"("row_labels":["R1","R2"])"}},
  };
  for (const auto& c : cases) {
    std::string label = c.name;
    std::replace(label.begin(), label.end(), ' ', '_');
    std::replace(label.begin(), label.end(), ',', '_');
    ExpectPieces(Explain(c.input, c.format, c.notation, label), c.shown, {},
                 c.name);
  }
}

}  // namespace
}  // namespace lossless

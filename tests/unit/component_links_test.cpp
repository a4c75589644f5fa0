// The components that nothing ties to the rest and the one that holds every
// name, against their definition worked out on sets of names.
#include "component_links.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "families.h"
#include "input_reader.h"
#include "resolve.h"

namespace lossless {
namespace {

// The links by their definition: names as sets, no numbering.
ComponentLinks Yardstick(const dekompozicio& d, const fuggosegek& f) {
  ComponentLinks links;
  if (d.size() < 2) return links;
  std::set<std::string> named;  // by a dependency
  for (int k = 0; k < f.db(); ++k) {
    for (const std::string_view* name = f.left_begin(k); name != f.right_end(k);
         ++name) {
      named.emplace(*name);
    }
  }
  std::set<std::string> all(named);
  std::vector<std::set<std::string>> components;
  for (int i = 0; i < d.size(); ++i) {
    const dekompozicio::Component names = d.component(i);
    components.emplace_back(names.begin(), names.end());
    all.insert(names.begin(), names.end());
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    bool alone = !components[i].empty();
    for (const std::string& name : components[i]) {
      alone = alone && named.count(name) == 0;
      for (std::size_t j = 0; j < components.size(); ++j) {
        alone = alone && (j == i || components[j].count(name) == 0);
      }
    }
    if (alone) links.unlinked.push_back(static_cast<std::uint32_t>(i));
    if (links.covering == ComponentLinks::kNone && components[i] == all) {
      links.covering = static_cast<std::uint32_t>(i);
    }
  }
  return links;
}

void Read(const std::string& input, dekompozicio* d, fuggosegek* f) {
  std::istringstream in(input);
  ReadInput(in, *d, *f);
}

// As the run with warnings reads: the reader keeps each name's places.
void ReadForWarnings(const std::string& input, dekompozicio* d, fuggosegek* f) {
  std::istringstream in(input);
  InputFacts facts;
  ReadInput(in, *d, *f, &facts);
}

TEST(ComponentLinksTest, AgreeWithTheirDefinition) {
  struct Case {
    const char* name;
    const char* input;
    std::vector<std::uint32_t> unlinked;
    std::uint32_t covering;
  } const cases[] = {
      {"a title line",
       "Feladat\nA,B\nB,C\n\nA->B\n",
       {0},
       ComponentLinks::kNone},
      {"tied by a dependency only",
       "A,B\nC,D\n\nB->C\n",
       {},
       ComponentLinks::kNone},
      {"a name twice on its own line",
       "A,B\nB,C\nD,D\n\nA->B\n",
       {2},
       ComponentLinks::kNone},
      {"the schema first", "A,B,C,D\nA,B\nC,D\n\nA->B\n", {}, 0},
      {"a dependency's name no component holds",
       "A,B,C\nA,B\n\nA->Z\n",
       {},
       ComponentLinks::kNone},
      {"one component", "A,B\n\n", {}, ComponentLinks::kNone},
      {"the empty name alone", "A,B\n,\nB,C\n", {1}, ComponentLinks::kNone},
      {"no name twice", "A,B\nC\nD,E\n\n", {0, 1, 2}, ComponentLinks::kNone},
      {"no name twice, one named",
       "A,B\nC\nD\n\nC->Z\n",
       {0, 2},
       ComponentLinks::kNone},
      {"a name twice on a later line",
       "A,B\nC,D\nE,C,C\n\n",
       {0},
       ComponentLinks::kNone},
      {"a name again after a line",
       "A,B\nC\nD,A\n\n",
       {1},
       ComponentLinks::kNone},
  };
  for (const Case& c : cases) {
    dekompozicio d;
    fuggosegek f;
    Read(c.input, &d, &f);
    const ComponentLinks links = LinkComponents(d, Resolve(d, f));
    EXPECT_EQ(links.unlinked, c.unlinked) << c.name;
    EXPECT_EQ(links.covering, c.covering) << c.name;
    const ComponentLinks yardstick = Yardstick(d, f);
    EXPECT_EQ(yardstick.unlinked, c.unlinked) << c.name;
    EXPECT_EQ(yardstick.covering, c.covering) << c.name;
    dekompozicio placed;
    fuggosegek placed_f;
    ReadForWarnings(c.input, &placed, &placed_f);
    EXPECT_TRUE(placed.components()->placed) << c.name;
    const ComponentLinks by_places =
        LinkComponents(placed, Resolve(placed, placed_f));
    EXPECT_EQ(by_places.unlinked, c.unlinked) << c.name;
    EXPECT_EQ(by_places.covering, c.covering) << c.name;
  }
}

// The strict reader numbers names in the order they are first read, which
// the quick way relies on; a decomposition numbered otherwise (an attribute
// added first) takes the other way, and one read for the warnings the
// places of its names: all must agree.
TEST(ComponentLinksTest, RandomInputsEitherWayAgreeWithTheDefinition) {
  std::mt19937 rng(20261215);
  for (int round = 0; round < 400; ++round) {
    const std::string input = families::SmallRandom(rng);
    dekompozicio d;
    fuggosegek f;
    Read(input, &d, &f);
    const ComponentLinks yardstick = Yardstick(d, f);
    const ComponentLinks links = LinkComponents(d, Resolve(d, f));
    ASSERT_EQ(links.unlinked, yardstick.unlinked) << input;
    ASSERT_EQ(links.covering, yardstick.covering) << input;

    // By the places that the reader kept for the warnings.
    dekompozicio placed;
    fuggosegek placed_f;
    ReadForWarnings(input, &placed, &placed_f);
    ASSERT_TRUE(placed.components()->placed);
    const ComponentLinks by_places =
        LinkComponents(placed, Resolve(placed, placed_f));
    ASSERT_EQ(by_places.unlinked, yardstick.unlinked) << input;
    ASSERT_EQ(by_places.covering, yardstick.covering) << input;

    // The same components after an attribute that the last one holds.
    if (d.size() < 2) continue;
    dekompozicio reordered;
    const dekompozicio::Component last = d.component(d.size() - 1);
    if (last.size() == 0) continue;
    reordered.add_attribute(std::string(last.back()));
    for (int i = 0; i < d.size(); ++i) {
      const dekompozicio::Component names = d.component(i);
      reordered.add_component({names.begin(), names.end()});
    }
    const ComponentLinks other =
        LinkComponents(reordered, Resolve(reordered, f));
    ASSERT_EQ(other.unlinked, yardstick.unlinked) << input;
    ASSERT_EQ(other.covering, yardstick.covering) << input;
  }
}

// Places counted over more names than the reader looks up in one batch:
// lines of one new name each, and lines that name again a name of far
// before, of the line before, or of their own.
TEST(ComponentLinksTest, PlacesOverManyBatchesAgreeWithTheDefinition) {
  std::mt19937 rng(20261216);
  for (int round = 0; round < 20; ++round) {
    std::string input;
    for (int i = 0; i < 1500; ++i) {
      const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
      const std::string own = "N" + std::to_string(i);
      if (kind == 0 && i > 0) {
        const int far = std::uniform_int_distribution<int>(0, i - 1)(rng);
        input.append(own).append(",N").append(std::to_string(far));
      } else if (kind == 1 && i > 0) {
        input.append("N").append(std::to_string(i - 1));
      } else if (kind == 2) {
        input.append(own).append(",").append(own);
      } else {
        input.append(own);
      }
      input += '\n';
    }
    input += "\nN7->Q\n";
    dekompozicio d;
    fuggosegek f;
    ReadForWarnings(input, &d, &f);
    ASSERT_TRUE(d.components()->placed);
    const ComponentLinks yardstick = Yardstick(d, f);
    const ComponentLinks links = LinkComponents(d, Resolve(d, f));
    ASSERT_EQ(links.unlinked, yardstick.unlinked) << round;
    ASSERT_EQ(links.covering, yardstick.covering) << round;
  }
}

// A reading of 4 MB of component lines or more keeps no places of its
// names (their memory would add to the peak), and its links are found from
// the names in order: a chain of components, each tied to the next, with
// lone ones in it, one of them named by a dependency and one holding its
// own name twice.
TEST(ComponentLinksTest, ALargeReadingKeepsNoPlacesAndLinksAsDefined) {
  std::string input;
  std::vector<std::uint32_t> unlinked;
  std::uint32_t line = 0;
  for (int i = 0; i < 300000; ++i, ++line) {
    if (i == 7 || i == 150000) {
      unlinked.push_back(line++);
      input += "U" + std::to_string(i) + "\n";
    }
    if (i == 200000) {
      ++line;
      input += "V,V\n";
      unlinked.push_back(line - 1);
    }
    if (i == 250000) {
      ++line;
      input += "W\n";  // named by the dependency below
    }
    input += "C" + std::to_string(i) + ",C" + std::to_string(i + 1) + "\n";
  }
  ASSERT_GE(input.size(), std::size_t{4} << 20);
  input += "\nW->C0\n";
  dekompozicio d;
  fuggosegek f;
  ReadForWarnings(input, &d, &f);
  EXPECT_FALSE(d.components()->placed);
  EXPECT_TRUE(d.components()->places.first.empty());
  const ComponentLinks links = LinkComponents(d, Resolve(d, f));
  EXPECT_EQ(links.unlinked, unlinked);
  EXPECT_EQ(links.covering, ComponentLinks::kNone);
}

}  // namespace
}  // namespace lossless

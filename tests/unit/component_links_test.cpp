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
  }
}

// The strict reader numbers names in the order they are first read, which
// the quick way relies on; a decomposition numbered otherwise (an attribute
// added first) takes the other way, which must agree.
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

}  // namespace
}  // namespace lossless

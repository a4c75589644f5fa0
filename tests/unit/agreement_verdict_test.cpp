#include "agreement_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "families.h"
#include "reference_chase.h"
#include "resolve.h"
#include "test_support.h"

namespace lossless {
namespace {

bool Agrees(const std::string& input) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  return EveryRowEndsAllDistinguished(*d.components(), Resolve(d, f));
}

// Whether the reference chase leaves every row of `input` all
// distinguished.
bool EveryRowDistinguished(const std::string& input) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  const ReferenceResult reference = ReferenceChase(d, f);
  if (d.size() == 0) return false;
  return std::all_of(
      reference.columns.begin(), reference.columns.end(),
      [&d](const auto& column) {
        if (d.rel().count(column.first) == 0) return true;
        return std::all_of(
            column.second.begin(), column.second.end(),
            [](const std::string& symbol) { return symbol[0] == 'a'; });
      });
}

int Pick(std::mt19937& rng, int bound) {
  return std::uniform_int_distribution<int>(0, bound - 1)(rng);
}

// Rows that hold a few shared names (X, Y, Z, or some of them) and a name
// of their own, under dependencies whose left sides are mostly made of the
// shared names, now and then empty, or naming a row's own name or a name
// that no component holds.
std::string SharedLeftShape(std::mt19937& rng) {
  const char* const shared[] = {"X", "Y", "Z"};
  const char* const own[] = {"A", "B", "C", "D", "E", "F"};
  const int rows = 1 + Pick(rng, 6);
  std::string text;
  for (int i = 0; i < rows; ++i) {
    for (const char* name : shared) {
      if (Pick(rng, 8) != 0) text += std::string(name) + ",";
    }
    text += std::string(own[Pick(rng, 6)]) + "\n";
  }
  text += "\n";
  const int count = Pick(rng, 8);
  for (int k = 0; k < count; ++k) {
    const int kind = Pick(rng, 10);
    if (kind == 0) {
      text += "";  // empty left side
    } else if (kind == 1) {
      text += std::string(own[Pick(rng, 6)]);
    } else if (kind == 2) {
      text += "U";
    } else {
      text += std::string(shared[Pick(rng, 3)]) + "," + shared[Pick(rng, 3)];
    }
    text += std::string("->") + own[Pick(rng, 6)];
    if (Pick(rng, 3) == 0)
      text += std::string(",") + (Pick(rng, 2) == 0 ? "U" : "X");
    text += "\n";
  }
  return text;
}

// Where the rule speaks, the reference chase leaves every row all
// distinguished; and it speaks on a good share of such inputs.
TEST(AgreementVerdictTest, AgreesWithTheReferenceWhereItSpeaks) {
  std::mt19937 rng(20261215);
  int spoke = 0;
  constexpr int kRounds = 4000;
  for (int round = 0; round < kRounds; ++round) {
    const std::string input =
        round % 2 == 0 ? SharedLeftShape(rng) : families::SmallRandom(rng);
    if (!Agrees(input)) continue;
    ++spoke;
    ASSERT_TRUE(EveryRowDistinguished(input)) << input;
  }
  EXPECT_GT(spoke, kRounds / 20);
}

TEST(AgreementVerdictTest, EdgeCasesAndTheShapeItIsFor) {
  const struct {
    const char* name;
    std::string input;
    bool expected;
  } cases[] = {
      {"no components", "\nA->B\n", false},
      {"one component", "A,B\n\n", true},
      {"one component lacking a name", "A\nB\n\n", false},
      {"held by every row", "X,A\nX,B\n\nX->A,B\n", true},
      {"empty left side", "A\nB\n\n->A,B\n", true},
      {"a left side held by one row only", "X,A\nB\n\nX->A,B\n", false},
      {"through a name no component holds", "X,A\nX,B\n\nX->U\nU->A,B\n", true},
      {"lossless, but the rows do not all agree", "A,B\nB,C\n\nB->C\n", false},
      {"same three names", families::SameThreeLeft(5), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Agrees(c.input), c.expected) << c.name;
    if (c.expected) {
      EXPECT_TRUE(EveryRowDistinguished(c.input)) << c.name;
    }
  }
}

}  // namespace
}  // namespace lossless

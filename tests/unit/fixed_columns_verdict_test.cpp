#include "fixed_columns_verdict.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "families.h"
#include "reference_chase.h"
#include "resolve.h"
#include "test_support.h"

namespace lossless {
namespace {

struct Outcome {
  bool says_lossy;
  bool reference_lossless;
};

Outcome Check(const std::string& input) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  return {NoRowHoldsTheFixedColumns(*d.components(), Resolve(d, f)),
          ReferenceChase(d, f).lossless};
}

int Pick(std::mt19937& rng, int bound) {
  return std::uniform_int_distribution<int>(0, bound - 1)(rng);
}

// Rows of a few of the names A..F (now and then one twice on a line),
// under dependencies that give most names on their right sides, so that
// few columns are fixed and a row that holds them all is neither rare nor
// the rule; now and then a name that no component holds on either side.
std::string MostlyGivenShape(std::mt19937& rng) {
  const char* const names[] = {"A", "B", "C", "D", "E", "F", "U"};
  std::string text;
  const int rows = Pick(rng, 5);
  for (int i = 0; i < rows; ++i) {
    const int count = 1 + Pick(rng, 4);
    for (int k = 0; k < count; ++k)
      text += std::string(k > 0 ? "," : "") + names[Pick(rng, 6)];
    if (Pick(rng, 6) == 0) text += std::string(",") + names[Pick(rng, 6)];
    text += "\n";
  }
  text += "\n";
  const int count = Pick(rng, 6);
  for (int k = 0; k < count; ++k) {
    if (Pick(rng, 5) != 0) text += names[Pick(rng, 7)];
    text += std::string("->") + names[Pick(rng, 7)];
    if (Pick(rng, 2) == 0) text += std::string(",") + names[Pick(rng, 7)];
    text += "\n";
  }
  return text;
}

// Where the check speaks, the reference chase finds no row all
// distinguished; and it speaks, and holds back, on a good share of inputs.
TEST(FixedColumnsVerdictTest, AgreesWithTheReferenceWhereItSpeaks) {
  std::mt19937 rng(20270104);
  int spoke = 0;
  int held_back = 0;
  constexpr int kRounds = 4000;
  for (int round = 0; round < kRounds; ++round) {
    const std::string input =
        round % 2 == 0 ? MostlyGivenShape(rng) : families::SmallRandom(rng);
    const Outcome outcome = Check(input);
    if (!outcome.says_lossy) {
      ++held_back;
      continue;
    }
    ++spoke;
    ASSERT_FALSE(outcome.reference_lossless) << input;
  }
  EXPECT_GT(spoke, kRounds / 10);
  EXPECT_GT(held_back, kRounds / 10);
}

TEST(FixedColumnsVerdictTest, EdgeCasesAndTheShapeItIsFor) {
  const struct {
    const char* name;
    std::string input;
    bool says_lossy;
  } cases[] = {
      {"no components", "\nA->B\n", true},
      {"one component", "A,B\n\n", false},
      {"no dependency, no component holds all", "A,B\nB,C\n\n", true},
      {"the fixed columns held by one component", "A,B\nB,C\n\nB->C\n", false},
      {"held together, yet not lossless", "A,B\nC\n\nA->C\n", false},
      {"a name twice on a line counts once", "A,A\nB\n\n", true},
      {"a right side that only a left side shares", "A,B\nC,D\n\nA->B\n", true},
      {"a name no component holds on the right", "A,B\nB,C\n\nB->U\n", true},
      {"an empty left side gives its right side", "A\nB\n\n->A\n", false},
      {"every attribute given", "A\nB\n\nA->B\nB->A\n", false},
      {"random at 200 components", families::Random(200), true},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Check(c.input);
    EXPECT_EQ(outcome.says_lossy, c.says_lossy) << c.name;
    if (outcome.says_lossy) {
      EXPECT_FALSE(outcome.reference_lossless) << c.name;
    }
  }
}

}  // namespace
}  // namespace lossless

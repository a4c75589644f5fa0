#include "fixed_columns_verdict.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "families.h"
#include "reference_chase.h"
#include "resolve.h"
#include "test_support.h"

namespace lossless {
namespace {

struct Outcome {
  bool says_lossy;          // no component holds every fixed column
  bool closures_say_lossy;  // nor has every attribute in its closure
  bool reference_lossless;
};

Outcome Check(const std::string& input, std::uint64_t work_limit = UINT64_MAX) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  const Resolution r = Resolve(d, f);
  return {NoRowHoldsTheFixedColumns(*d.components(), r),
          NoClosureOfAHolderHoldsAll(*d.components(), r, work_limit),
          ReferenceChase(d, f).lossless};
}

int Pick(std::mt19937& rng, int bound) {
  return std::uniform_int_distribution<int>(0, bound - 1)(rng);
}

// Rows of a few of the names A..F (now and then one twice on a line),
// under dependencies that give most names on their right sides, so that
// few columns are fixed and a row that holds them all is neither rare nor
// the rule; now and then an empty left side, or a name that no component
// holds on either side (a left side with it can apply only where a
// dependency gives it).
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
    if (Pick(rng, 3) == 0) text += std::string(",") + names[Pick(rng, 7)];
    text += std::string("->") + names[Pick(rng, 7)];
    if (Pick(rng, 2) == 0) text += std::string(",") + names[Pick(rng, 7)];
    text += "\n";
  }
  return text;
}

// Where a check speaks, the reference chase finds no row all
// distinguished; the closures speak wherever the fixed columns do, and
// more often; each speaks, and holds back, on a good share of inputs.
TEST(FixedColumnsVerdictTest, AgreesWithTheReferenceWhereItSpeaks) {
  std::mt19937 rng(20270104);
  int spoke = 0;
  int closures_spoke = 0;
  int closures_held_back = 0;
  constexpr int kRounds = 4000;
  for (int round = 0; round < kRounds; ++round) {
    const std::string input =
        round % 2 == 0 ? MostlyGivenShape(rng) : families::SmallRandom(rng);
    const Outcome outcome = Check(input);
    if (outcome.says_lossy) {
      ++spoke;
      ASSERT_TRUE(outcome.closures_say_lossy) << input;
    }
    if (!outcome.closures_say_lossy) {
      ++closures_held_back;
      continue;
    }
    ++closures_spoke;
    ASSERT_FALSE(outcome.reference_lossless) << input;
  }
  EXPECT_GT(spoke, kRounds / 10);
  EXPECT_GT(closures_spoke, spoke + kRounds / 20);
  EXPECT_GT(closures_held_back, kRounds / 10);
}

TEST(FixedColumnsVerdictTest, EdgeCasesAndTheShapesTheyAreFor) {
  const struct {
    const char* name;
    std::string input;
    bool says_lossy;
    bool closures_say_lossy;
  } cases[] = {
      {"no components", "\nA->B\n", true, true},
      {"one component", "A,B\n\n", false, false},
      {"no dependency, no component holds all", "A,B\nB,C\n\n", true, true},
      {"lossless", "A,B\nB,C\n\nB->C\n", false, false},
      {"a name twice on a line counts once", "A,A\nB\n\n", true, true},
      {"a right side that only a left side shares", "A,B\nC,D\n\nA->B\n", true,
       true},
      {"a name no component holds on the right", "A,B\nB,C\n\nB->U\n", true,
       true},
      {"an empty left side gives its right side", "A\nB\n\n->A\n", false,
       false},
      {"every attribute given, by dependencies that never apply",
       "A\nB\n\nA->B\nB->A\n", false, true},
      {"a closure that holds all, yet not lossless", "A,B\nC\nA\n\nA->C\n",
       false, false},
      {"no closure holds all", "A\nX,Y\nX,Y\n\nX->Y\nY->X\n", false, true},
      {"an empty left side in the closure", "A\nX,Y\nX,Y\n\n->X\nX->Y\n", false,
       false},
      {"a dependency that can never apply gives a name",
       "A,B\nB,C\nZ\n\nB->A,C\nA,U->Z\n", false, true},
      {"one that can apply through another",
       "A,B\nB,C\nZ\n\nB->A,C,U\nA,U->Z\n", false, false},
      {"random at 200 components", families::Random(200), true, true},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Check(c.input);
    EXPECT_EQ(outcome.says_lossy, c.says_lossy) << c.name;
    EXPECT_EQ(outcome.closures_say_lossy, c.closures_say_lossy) << c.name;
    if (outcome.closures_say_lossy) {
      EXPECT_FALSE(outcome.reference_lossless) << c.name;
    }
  }
}

// Past its work limit the closures' check says nothing.
TEST(FixedColumnsVerdictTest, TheClosuresGiveUpPastTheirWorkLimit) {
  const std::string input = "A\nX,Y\nX,Y\n\nX->Y\nY->X\n";
  EXPECT_TRUE(Check(input, 1000).closures_say_lossy);
  EXPECT_FALSE(Check(input, 0).closures_say_lossy);
}

}  // namespace
}  // namespace lossless

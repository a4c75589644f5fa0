#include "verdict_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "families.h"
#include "pipeline.h"
#include "reference_chase.h"
#include "resolve.h"
#include "tableau.h"
#include "test_support.h"

namespace lossless {
namespace {

constexpr std::uint64_t kNoLimit = UINT64_MAX;

CheckedVerdict Check(const std::string& input) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  return CheckVerdict(*d.components(), Resolve(d, f), kNoLimit);
}

// Where a check decides, it gives the reference chase's verdict; and each
// check decides a good share of the inputs.
TEST(VerdictChecksTest, AgreeWithTheReferenceWhereTheyDecide) {
  std::mt19937 rng(20261216);
  int decided[3] = {0, 0, 0};
  for (int round = 0; round < 5000; ++round) {
    const std::string input = families::SmallRandom(rng);
    dekompozicio d;
    fuggosegek f;
    ReadText(input, d, f);
    const CheckedVerdict checked =
        CheckVerdict(*d.components(), Resolve(d, f), kNoLimit);
    ++decided[static_cast<int>(checked)];
    if (checked == CheckedVerdict::kUndecided) continue;
    ASSERT_EQ(checked == CheckedVerdict::kLossless,
              ReferenceChase(d, f).lossless)
        << input;
  }
  EXPECT_GT(decided[static_cast<int>(CheckedVerdict::kLossless)], 500);
  EXPECT_GT(decided[static_cast<int>(CheckedVerdict::kNotLossless)], 500);
}

// The shapes that the checks are for, and the counterexample to reading a
// component's closure as its final row.
TEST(VerdictChecksTest, DecideTheShapesTheyAreFor) {
  const struct {
    const char* name;
    std::string input;
    CheckedVerdict expected;
  } cases[] = {
      // The closure of A is everything, yet no row ends all distinguished:
      // neither check may call it lossless.
      {"closure is not the final row", "A\nB\n\nA->B\n",
       CheckedVerdict::kUndecided},
      {"gap chain", families::GapChain(40), CheckedVerdict::kNotLossless},
      {"chain", families::Chain(40), CheckedVerdict::kLossless},
      {"star", families::Star(40), CheckedVerdict::kLossless},
      {"empty left side", "A\nB\n\n->A,B\n", CheckedVerdict::kLossless},
      {"no components", "\nA->B\n", CheckedVerdict::kNotLossless},
      // Lossless only through a left side of two names: left undecided.
      {"two-name left side", "A,B\nA,C\nB,D\n\nA->C\nC,B->D\n",
       CheckedVerdict::kUndecided},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.input), c.expected) << c.name;
}

// The whole decision, where the chase alone would change a quadratic number
// of cells: the checks' verdicts at sizes past the chase's bound.
TEST(VerdictChecksTest, DecideAgreesWithTheChaseBeyondItsBound) {
  const struct {
    const char* name;
    std::string input;
    bool lossless;
  } cases[] = {
      {"gap chain", families::GapChain(3000), false},
      {"chain closed", families::GapChain(3000, true), true},
      {"star", families::Star(3000), true},
  };
  for (const auto& c : cases) {
    dekompozicio d;
    fuggosegek f;
    ReadText(c.input, d, f);
    tableau decided;
    Decide(d, f, decided);
    EXPECT_EQ(decided.has_distinguished_row(), c.lossless) << c.name;
  }
}

// Whatever the bound on the chase's steps (from none on: the start itself
// then stops at once) and on its waits, and whether the tableau is wanted
// or the verdict alone, decide() gives the reference chase's verdict, and
// a deciding row that the reference leaves all distinguished.
TEST(VerdictChecksTest, DecideAgreesWithTheReferenceUnderEveryBound) {
  std::mt19937 rng(20261218);
  std::vector<std::string> inputs;
  inputs.reserve(450);
  for (int k = 0; k < 400; ++k) inputs.push_back(families::SmallRandom(rng));
  for (int m = 1; m <= 5; ++m) {
    inputs.push_back(families::Halves(4 * m));
    inputs.push_back(families::OrthogonalVectors(m));
    inputs.push_back(families::OrthogonalVectorsShortLeft(2 * m));
    inputs.push_back(families::OrthogonalVectorsShortLeft(2 * m, true));
    inputs.push_back(families::RandomEmptyLeft(8 * m));
    inputs.push_back(families::StarLoneLeaf(m));
    inputs.push_back(families::StarWideChain(m, m + 2));
    inputs.push_back(families::StarTwoParentsOnePath(m));
    inputs.push_back(families::StarTwoParentsApart(m));
    inputs.push_back(families::GapChain(2 * m, m % 2 == 0));
    inputs.push_back(families::SameThreeLeft(m));
    inputs.push_back(families::KeyJoin(m, true, true, true));
  }
  int decided_lossless = 0;
  int lowest = 0;
  int left_open = 0;
  for (const std::string& input : inputs) {
    dekompozicio d;
    fuggosegek f;
    ReadText(input, d, f);
    const ReferenceResult reference = ReferenceChase(d, f);
    const std::vector<int>& rows = reference.distinguished_rows;
    for (const std::uint64_t steps :
         {0U, 1U, 2U, 3U, 5U, 8U, 13U, 21U, 34U, 55U, 89U}) {
      for (const std::uint64_t waits : {0U, 1U << 16}) {
        for (const Decision wanted :
             {Decision::kWithTableau, Decision::kVerdictOnly}) {
          ChaseBounds bounds;
          bounds.steps_per_name = 0;
          bounds.free_steps = steps;
          bounds.waits_per_name = 0;
          bounds.free_waits = waits;
          // Without the chase to the end, the verdict may be left open.
          bounds.chase_to_end = waits == 0;
          tableau t;
          t.build(d);
          t.decide(std::make_shared<const Resolution>(Resolve(d, f)), wanted,
                   bounds);
          if (!t.decided()) {
            ASSERT_FALSE(t.has_distinguished_row());
            ++left_open;
            continue;
          }
          ASSERT_EQ(t.has_distinguished_row(), reference.lossless)
              << "steps " << steps << " waits " << waits << " on:\n"
              << input;
          if (!reference.lossless) continue;
          ASSERT_TRUE(std::find(rows.begin(), rows.end(), t.deciding_row()) !=
                      rows.end())
              << "deciding row " << t.deciding_row() << ", steps " << steps
              << " waits " << waits << " on:\n"
              << input;
          // A row said to be the lowest is, and an explanation's tableau
          // never has one of the bound of fewer dependencies.
          if (t.deciding_by() == DecidingRow::kLowest) {
            ASSERT_EQ(t.deciding_row(), rows.front()) << input;
            ++lowest;
          }
          ASSERT_FALSE(wanted == Decision::kWithTableau &&
                       t.deciding_by() == DecidingRow::kFewer)
              << input;
          ++decided_lossless;
        }
      }
    }
  }
  EXPECT_GT(decided_lossless, 1000);
  EXPECT_GT(lowest, 200);
  EXPECT_GT(left_open, 500);
}

}  // namespace
}  // namespace lossless

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "families.h"
#include "hash_seed.h"
#include "reference_chase.h"
#include "tableau.h"
#include "test_support.h"

namespace lossless {
namespace {

struct Cell {
  int row;
  const char* attribute;
  const char* symbol;
};

struct ChaseCase {
  const char* name;
  std::string input;
  bool lossless;
  std::vector<Cell> cells;  // symbols after the chase
};

const std::vector<ChaseCase>& Cases() {
  static const std::vector<ChaseCase> cases = {
      {"no dependencies", "P,Q\nQ,R\n", false, {{0, "R", "b13"}}},
      {"no components", "\nA->B\n", false, {}},
      {"one component", "P,Q\n\nP->Q\n", true, {{0, "P", "a1"}}},
      {"later row gives a distinguished symbol",
       "P,Q\nQ,R\n\nQ->R\n",
       true,
       {{0, "R", "a3"}, {1, "P", "b21"}}},
      {"earlier row takes a distinguished symbol",
       "P,R\nP,Q\n\nP->Q\n",
       true,
       {{0, "Q", "a2"}}},
      {"two non-distinguished symbols",
       "P,Q\nP,R\nS\n\nP->S\n",
       false,
       {{0, "S", "b14"}, {1, "S", "b14"}, {2, "S", "a4"}}},
      {"a change enables a later dependency",
       "P,Q\nP,R\n\nP->Q\nQ->R\n",
       true,
       {{1, "Q", "a2"}}},
      {"the same in the other order",
       "P,Q\nP,R\n\nQ->R\nP->Q\n",
       true,
       {{1, "Q", "a2"}}},
      {"only a change makes the rows agree",
       "A,B\nA,C\nB,D\n\nB->D\nA->B\n",
       true,
       {{1, "B", "a2"}, {1, "D", "a4"}}},
      {"one-cell passes would not settle",
       "Q\nR\nQ,R\nP\n\nQ->P\nR->P\n",
       false,
       {{3, "P", "a1"}}},
      {"empty right side changes nothing", "A,B\nB,C\n\nB->\n", false, {}},
      {"right name also on the left", "A,B\nB,C\n\nB->B\n", false, {}},
      {"empty left side holds for every pair",
       "A,B\nB,C\n\n->C\n",
       true,
       {{0, "C", "a3"}}},
      {"empty left side, non-distinguished",
       "A\nB\nC\n\n->C\n",
       false,
       {{0, "C", "a3"}, {1, "C", "a3"}}},
      {"unknown name carries what it implies",
       "A,B\nB,C\n\nB->Z\nZ->C\n",
       true,
       {{0, "C", "a3"}}},
      {"unknown name alone matches no two rows",
       "A,B\nB,C\n\nZ->C\n",
       false,
       {{0, "C", "b13"}}},
      {"empty name from a stray comma", "A,B\nB,C\n\n,B->C\n", false, {}},
      {"name with a blank is another name", "A,B\nB,C\n\nB ->C\n", false, {}},
      {"component holding every attribute", "A\nA,B,C\n\nA->B\n", true, {}},
      {"lossy three components",
       "A,B\nB,C\nC,D\n\nA->B\n",
       false,
       {{0, "C", "b13"}}},
  };
  return cases;
}

TEST(ChaseTest, PartExamplesAndEdgeCases) {
  for (const ChaseCase& c : Cases()) {
    dekompozicio d;
    fuggosegek f;
    ReadText(c.input, d, f);
    tableau t;
    t.build(d);
    t.chase(f);
    EXPECT_EQ(t.has_distinguished_row(), c.lossless) << c.name;
    for (const Cell& cell : c.cells) {
      EXPECT_EQ(t.Symbol(cell.row, cell.attribute), cell.symbol)
          << c.name << ": row " << cell.row << " " << cell.attribute;
    }
    EXPECT_EQ(ReferenceChase(d, f).lossless, c.lossless) << c.name;
  }
}

TEST(ChaseTest, ReferenceSettlesTheNonSettlingExampleInTwoPasses) {
  dekompozicio d;
  fuggosegek f;
  ReadText("Q\nR\nQ,R\nP\n\nQ->P\nR->P\n", d, f);
  const ReferenceResult result = ReferenceChase(d, f);
  EXPECT_EQ(result.passes, 2);
  EXPECT_EQ(result.columns.at("P"),
            (std::vector<std::string>{"b21", "b21", "b21", "a1"}));
  EXPECT_FALSE(result.lossless);
}

// `input` read and chased within `bounds`.
struct Chased {
  dekompozicio d;
  fuggosegek f;
  tableau t;
  Chased(const std::string& input, const ChaseBounds& bounds) {
    ReadText(input, d, f);
    t.build(d);
    t.chase(f, bounds);
  }
};

// Whether the fast chase, within `bounds`, gives `input` the reference
// chase's verdict, which goes to `*lossless`.
::testing::AssertionResult AgreesWithReference(
    const std::string& input, bool* lossless,
    const ChaseBounds& bounds = ChaseBounds()) {
  const Chased chased(input, bounds);
  const dekompozicio& d = chased.d;
  const fuggosegek& f = chased.f;
  const tableau& t = chased.t;
  const ReferenceResult reference = ReferenceChase(d, f);
  *lossless = reference.lossless;
  if (t.has_distinguished_row() != *lossless) {
    return ::testing::AssertionFailure()
           << "fast chase disagrees with the reference on input:\n"
           << input;
  }
  if (*lossless) return ::testing::AssertionSuccess();
  // Without a row of distinguished symbols both chases ran to the end, and
  // the final tableau is the same up to the names of the other symbols.
  for (const auto& [name, column] : reference.columns) {
    for (int r = 0; r < t.rows(); ++r) {
      const std::string symbol = t.Symbol(r, name);
      const std::string& expected = column.at(static_cast<std::size_t>(r));
      if ((symbol[0] == 'a') != (expected[0] == 'a')) {
        return ::testing::AssertionFailure()
               << "row " << r << " column " << name << " is " << symbol
               << ", the reference has " << expected << ", on input:\n"
               << input;
      }
      for (int s = 0; s < r; ++s) {
        if ((symbol == t.Symbol(s, name)) !=
            (expected == column.at(static_cast<std::size_t>(s)))) {
          return ::testing::AssertionFailure()
                 << "rows " << s << " and " << r << " of column " << name
                 << " differ from the reference, on input:\n"
                 << input;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ChaseTest, AgreesWithTheReferenceOnRandomInputs) {
  std::mt19937 rng(20261214);
  int lossless = 0;
  for (int round = 0; round < 5000; ++round) {
    const std::string input = families::SmallRandom(rng);
    bool expected = false;
    ASSERT_TRUE(AgreesWithReference(input, &expected));
    lossless += expected ? 1 : 0;
  }
  // The generator must exercise both verdicts to mean anything.
  EXPECT_GT(lossless, 500);
  EXPECT_LT(lossless, 4500);
}

// Inputs that went wrong when hashes met: a pair's group stood one key past
// its hash behind another group's entry, and a later merge made the two
// groups' classes equal; the probe stopped at an old entry of its own
// group and never reached the other. In a build with LOSSLESS_WEAK_HASH_BITS
// such meetings come with most seeds; elsewhere this holds them to the
// reference all the same.
TEST(ChaseTest, InputsThatMetUnderWeakHashesAgreeWithTheReference) {
  const std::string inputs[] = {
      "A,D,U0\nB,D,U1\nA,B,C,D,U2\nB,C,D,U3\nD,U4\n\nA,C->U3\nB,C,D->U2\n"
      "B,C,D->U1\nC,D->U2\nB,D->U4\nA,C,D->U4\nA,B,C->U0\nB,C,D->U4,C\n"
      "A,C,D->U1,C\nC,D->U3,D\nB,D->U2,A\n",
      "A\nE,E,F\nE,E,F\nD\nD,B,F\nD\nF\nF\nF,C,B\nC\nA,B,A\n\nZ,B,D->,C\n"
      "D,F,D->B\n->F,F,D\n->\nD->D,Z\n",
  };
  const std::uint64_t seed = HashSeed();
  for (std::uint64_t s = 1; s <= 32; ++s) {
    SetHashSeed(s);
    for (const std::string& input : inputs) {
      bool expected = false;
      EXPECT_TRUE(AgreesWithReference(input, &expected)) << "seed " << s;
    }
  }
  SetHashSeed(seed);
}

// A chain too long for the reference: components A<i>,A<i+1> and the
// dependencies A<i>->A<i+1> from the end of the chain backwards, along
// which the first row walks to the end: a column counted with fewer than
// its two holders would drop its dependency and break the chain. (A
// chain with a link missing is left to the small inputs: without a row of
// distinguished symbols the chase changes a quadratic number of cells.)
TEST(ChaseTest, LongChainIsLosslessThroughEveryLink) {
  constexpr int kLinks = 40000;
  std::string text;
  for (int i = 0; i < kLinks; ++i)
    text += "A" + std::to_string(i) + ",A" + std::to_string(i + 1) + "\n";
  text += "\n";
  for (int i = kLinks - 1; i >= 0; --i)
    text += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
  dekompozicio d;
  fuggosegek f;
  ReadText(text, d, f);
  tableau t;
  t.build(d);
  t.chase(f);
  EXPECT_TRUE(t.has_distinguished_row());
  EXPECT_EQ(t.deciding_row(), 0);
}

TEST(ChaseTest, HostileShapesAgreeWithTheReference) {
  int lossless = 0;
  int cases = 0;
  for (int m = 1; m <= 6; ++m) {
    for (const bool closing : {false, true}) {
      const std::vector<std::string> inputs = {
          families::EmptyLeft(m, closing),
          families::Repeats(m, closing),
          families::KeyJoin(m, false, false, closing),
          families::KeyJoin(m, true, false, closing),
          families::KeyJoin(m, false, true, closing),
          families::KeyJoin(m, true, true, closing),
          families::GapChain(m, closing),
          families::Ascend(m, closing),
          families::Regroup(m, closing),
      };
      for (const std::string& input : inputs) {
        bool expected = false;
        ASSERT_TRUE(AgreesWithReference(input, &expected));
        lossless += expected ? 1 : 0;
        ++cases;
      }
    }
  }
  // Both verdicts must occur for the comparison to mean anything.
  EXPECT_GE(lossless, cases / 3);
  EXPECT_LE(lossless, 2 * cases / 3);
}

// Rows that hold random parts of the names A to D and a name of their own,
// under dependencies of two or three of A to D: most of those dependencies
// have no left-side column that any dependency has on the right, so their
// rows are grouped once and merged in one run, among holders that lack
// part of the left side.
std::string SettledShape(std::mt19937& rng) {
  auto pick = [&rng](int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(rng);
  };
  const char* const shared[] = {"A", "B", "C", "D"};
  const int rows = 3 + pick(10);
  std::string text;
  for (int i = 0; i < rows; ++i) {
    for (const char* name : shared) {
      if (pick(4) != 0) text += std::string(name) + ",";
    }
    text += "U" + std::to_string(i) + "\n";
  }
  text += "\n";
  const int dependencies = 1 + pick(3 * rows);
  for (int k = 0; k < dependencies; ++k) {
    std::vector<std::string> left(std::begin(shared), std::end(shared));
    std::shuffle(left.begin(), left.end(), rng);
    left.resize(pick(3) == 0 ? 3U : 2U);
    std::sort(left.begin(), left.end());
    text += left[0];
    for (std::size_t j = 1; j < left.size(); ++j) text += "," + left[j];
    text += "->U" + std::to_string(pick(rows));
    // Now and then one of A to D on the right, which unsettles the
    // dependencies that hold it on the left.
    if (pick(8) == 0) text += std::string(",") + shared[pick(4)];
    text += "\n";
  }
  return text;
}

TEST(ChaseTest, SettledDependenciesAgreeWithTheReference) {
  std::mt19937 rng(2026);
  int lossless = 0;
  constexpr int kRounds = 2000;
  for (int round = 0; round < kRounds; ++round) {
    bool expected = false;
    ASSERT_TRUE(AgreesWithReference(SettledShape(rng), &expected));
    lossless += expected ? 1 : 0;
  }
  // Most end without a row of distinguished symbols, where every cell is
  // compared; some end with one.
  EXPECT_GT(lossless, kRounds / 50);
  EXPECT_LT(lossless, kRounds / 2);
}

// Rows of one to three of the names A to H, under dependencies whose left
// sides are one name each (now and then two, so that both ways of applying
// dependencies meet): classes of many rows form, and merge, in every
// column, and the rows of each take the classes of their right sides.
std::string SingleNameShape(std::mt19937& rng) {
  auto pick = [&rng](int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(rng);
  };
  const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  const int attributes = 3 + pick(6);
  std::string text;
  const int rows = 2 + pick(14);
  for (int i = 0; i < rows; ++i) {
    const int count = 1 + pick(3);
    for (int k = 0; k < count; ++k)
      text += std::string(k > 0 ? "," : "") + names[pick(attributes)];
    text += "\n";
  }
  text += "\n";
  const int dependencies = 1 + pick(12);
  for (int k = 0; k < dependencies; ++k) {
    text += names[pick(8)];
    if (pick(10) == 0) text += std::string(",") + names[pick(8)];
    text += std::string("->") + names[pick(8)];
    if (pick(3) == 0) text += std::string(",") + names[pick(8)];
    text += "\n";
  }
  return text;
}

TEST(ChaseTest, SingleNameDependenciesAgreeWithTheReference) {
  std::mt19937 rng(1215);
  int lossless = 0;
  constexpr int kRounds = 3000;
  for (int round = 0; round < kRounds; ++round) {
    bool expected = false;
    ASSERT_TRUE(AgreesWithReference(SingleNameShape(rng), &expected));
    lossless += expected ? 1 : 0;
  }
  // Both verdicts, the lossy ones compared cell by cell.
  EXPECT_GT(lossless, kRounds / 50);
  EXPECT_LT(lossless, kRounds / 2);
}

// Which rows a merge takes never depends on the hashes, so neither does the
// row that the chase completes first: under weak hashes (where groups meet
// under one key with most seeds) as under full ones.
TEST(ChaseTest, DecidingRowDoesNotDependOnTheSeed) {
  std::mt19937 rng(7);
  const std::uint64_t seed = HashSeed();
  for (int round = 0; round < 1000; ++round) {
    const std::string input =
        round % 2 == 0 ? families::SmallRandom(rng) : SettledShape(rng);
    // With the pairs kept, and by rounds from the start.
    for (const std::uint64_t pairs : {1U << 16, 0U}) {
      ChaseBounds bounds;
      bounds.pairs_per_name = 0;
      bounds.free_pairs = pairs;
      int first = -2;
      for (std::uint64_t s = 1; s <= 4; ++s) {
        SetHashSeed(s);
        const Chased chased(input, bounds);
        if (first == -2) first = chased.t.deciding_row();
        ASSERT_EQ(chased.t.deciding_row(), first)
            << "seed " << s << " pairs " << pairs << ", input:\n"
            << input;
      }
    }
  }
  SetHashSeed(seed);
}

// The shapes without a closing variant, at sizes the reference can take:
// every row's final cells must match, whatever the verdict.
TEST(ChaseTest, LargerShapesAgreeWithTheReference) {
  const std::vector<std::string> inputs = {
      families::WatchMiss(40),    families::WatchMiss(120),
      families::EmptyLeftMany(8), families::SingleKey(6),
      families::Star(12),         families::Chain(12),
      families::Collide(20),      families::Random(60),
      families::Wide(60),
  };
  for (const std::string& input : inputs) {
    bool expected = false;
    ASSERT_TRUE(AgreesWithReference(input, &expected));
  }
}

// Inputs for the tests of the chase's bounds: `randoms` small random ones
// and `settled` of settled dependencies drawn from a generator seeded with
// `seed`, and the shapes of several left-side names at small sizes.
std::vector<std::string> BoundShapes(unsigned seed, int randoms, int settled) {
  std::mt19937 rng(seed);
  std::vector<std::string> inputs;
  inputs.reserve(static_cast<std::size_t>(randoms + settled) + 60);
  for (int k = 0; k < randoms; ++k)
    inputs.push_back(families::SmallRandom(rng));
  for (int k = 0; k < settled; ++k) inputs.push_back(SettledShape(rng));
  for (int m = 1; m <= 6; ++m) {
    inputs.push_back(families::Halves(4 * m));
    inputs.push_back(families::OrthogonalVectors(m));
    inputs.push_back(families::OrthogonalVectorsShortLeft(2 * m));
    inputs.push_back(families::OrthogonalVectorsShortLeft(2 * m, true));
    inputs.push_back(families::RandomEmptyLeft(8 * m));
    inputs.push_back(families::Ascend(m, true));
    inputs.push_back(families::Regroup(m, true));
    inputs.push_back(families::Repeats(m, true));
    inputs.push_back(families::KeyJoin(m, false, true, true));
    inputs.push_back(families::EmptyLeft(m, true));
  }
  inputs.push_back(families::WatchMiss(40));
  return inputs;
}

// Past the bound on waits no pair waits any more, and each pair is tried
// again as its cells become shared; under every bound, from none on (and
// so with the bound passed at the start, while pairs are woken, or
// never), the chase ends as the reference does.
TEST(ChaseTest, EveryBoundOnWaitsAgreesWithTheReference) {
  std::vector<std::string> inputs = BoundShapes(20261217, 600, 200);
  // The rows K,F and K,G wait on X under both dependencies of K and X,
  // until K->X makes X shared: the first pair woken (of K,X,Y->E, E held
  // by a row of its own) waits again on Y, which passes a bound of four
  // waits; the second, still to be woken, merges F.
  inputs.emplace_back(
      "K,F\nK,G\nX\nX\nX\nX\nZ,Y\nZ,Y\nY\nY\nY\nE\n\n"
      "K->X\nK,X->F\nK,X,Y->E\nZ->Y\n");
  int lossless = 0;
  for (const std::string& input : inputs) {
    for (const std::uint64_t waits : {0U, 1U, 2U, 3U, 4U, 5U, 8U, 13U}) {
      ChaseBounds bounds;
      bounds.waits_per_name = 0;
      bounds.free_waits = waits;
      bool expected = false;
      ASSERT_TRUE(AgreesWithReference(input, &expected, bounds))
          << "waits " << waits;
      lossless += expected && waits == 0 ? 1 : 0;
    }
  }
  EXPECT_GT(lossless, 150);
  EXPECT_LT(lossless, 1400);
}

// Past the bound on grouped pairs no pair is kept, and the dependencies of
// several left-side names are grouped again by rounds: under every bound,
// from none on, alone or with the waits bounded too, the chase ends as the
// reference does.
TEST(ChaseTest, EveryBoundOnPairsAgreesWithTheReference) {
  int lossless = 0;
  for (const std::string& input : BoundShapes(20261221, 600, 150)) {
    for (const std::uint64_t pairs : {0U, 1U, 2U, 3U, 5U, 8U, 12U}) {
      for (const std::uint64_t waits : {1U << 16, 1U}) {
        ChaseBounds bounds;
        bounds.pairs_per_name = 0;
        bounds.free_pairs = pairs;
        bounds.waits_per_name = 0;
        bounds.free_waits = waits;
        bool expected = false;
        ASSERT_TRUE(AgreesWithReference(input, &expected, bounds))
            << "pairs " << pairs << " waits " << waits;
        lossless += expected && pairs == 0 && waits == 1 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(lossless, 100);
  EXPECT_LT(lossless, 900);
}

// A chase that stops at its budget, at the start (between the pairs of one
// dependency, or after its merges) or later, goes on from there as if it
// had not stopped.
TEST(ChaseTest, StoppingAndGoingOnChangesNothing) {
  for (const std::string& input : BoundShapes(20261219, 1000, 200)) {
    for (const std::uint64_t pause : {1U, 2U, 3U, 7U}) {
      ChaseBounds bounds;
      bounds.pause_every = pause;
      // Every other run by rounds, from the start.
      if (pause % 2 == 1) {
        bounds.pairs_per_name = 0;
        bounds.free_pairs = 0;
      }
      bool expected = false;
      ASSERT_TRUE(AgreesWithReference(input, &expected, bounds))
          << "pause every " << pause;
    }
  }
}

// The shapes that once grew far beyond the cost model, at sizes the
// reference can take, a few sizes each.
TEST(ChaseTest, QuadraticOnceShapesAgreeWithTheReference) {
  std::vector<std::string> inputs;
  for (const int m : {1, 2, 4, 8}) {
    inputs.push_back(families::StarLoneLeaf(m));
    inputs.push_back(families::ChainMissingLink(m));
    inputs.push_back(families::StarWideChain(m, m + 2));
    inputs.push_back(families::StarTwoParentsOnePath(m));
    inputs.push_back(families::StarTwoParentsApart(m));
    inputs.push_back(families::SameThreeLeft(m));
    inputs.push_back(families::RandomEmptyLeft(8 * m));
    inputs.push_back(families::Halves(4 * m));
    inputs.push_back(families::OrthogonalVectors(m));
    inputs.push_back(families::OrthogonalVectorsShortLeft(4 * m));
    inputs.push_back(families::OrthogonalVectorsShortLeft(4 * m, true));
  }
  for (const std::string& input : inputs) {
    bool expected = false;
    ASSERT_TRUE(AgreesWithReference(input, &expected));
  }
}

}  // namespace
}  // namespace lossless

#include "single_name_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "families.h"
#include "pipeline.h"
#include "reference_chase.h"
#include "resolve.h"
#include "tableau.h"
#include "test_support.h"

namespace lossless {
namespace {

// A generated input: its text, its dependencies by name, and attributes
// of the schema that no component holds.
struct Shape {
  std::string text;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>
      dependencies;
  std::vector<std::string> uncovered;
};

// A name that stands for an empty left side in the tests' graphs; no input
// holds it.
const std::string kEveryRow = "<every row>";

// How the single-name verdict must take `shape`, worked out by names.
enum class MustApply {
  kNever,     // a dependency that can change a cell has two left-side names
  kExactly,   // and no strongly connected component of the names' graph
              // (mutual reachability, by a closure over all pairs) has
              // parents apart: one of them is reached from all others
  kMayBound,  // one component has parents apart: the verdict may apply
};

MustApply HowMustApply(const Shape& shape) {
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> edges;
  for (const auto& [left, right] : shape.dependencies) {
    const std::set<std::string> lefts(left.begin(), left.end());
    std::vector<std::string> changed;
    for (const std::string& name : right) {
      if (lefts.count(name) == 0) changed.push_back(name);
    }
    if (changed.empty()) continue;
    if (lefts.size() > 1) return MustApply::kNever;
    const std::string& a = lefts.empty() ? kEveryRow : *lefts.begin();
    std::transform(changed.begin(), changed.end(), std::back_inserter(edges),
                   [&a](const std::string& b) { return std::make_pair(a, b); });
  }
  for (const auto& [a, b] : edges) {
    names.push_back(a);
    names.push_back(b);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const std::size_t n = names.size();
  auto at = [&names](const std::string& name) {
    return static_cast<std::size_t>(
        std::lower_bound(names.begin(), names.end(), name) - names.begin());
  };
  std::vector<std::vector<bool>> reaches(n, std::vector<bool>(n, false));
  for (std::size_t v = 0; v < n; ++v) reaches[v][v] = true;
  for (const auto& [a, b] : edges) reaches[at(a)][at(b)] = true;
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        if (reaches[i][k] && reaches[k][j]) reaches[i][j] = true;
      }
    }
  }
  // The first name of each name's component stands for it.
  std::vector<std::size_t> component(n);
  for (std::size_t v = 0; v < n; ++v) {
    component[v] = v;
    for (std::size_t u = 0; u < v; ++u) {
      if (reaches[u][v] && reaches[v][u]) {
        component[v] = component[u];
        break;
      }
    }
  }
  std::vector<std::set<std::size_t>> parents(n);
  for (const auto& [a, b] : edges) {
    if (component[at(a)] != component[at(b)])
      parents[component[at(b)]].insert(component[at(a)]);
  }
  const bool on_one_path = std::all_of(
      parents.begin(), parents.end(), [&](const std::set<std::size_t>& p) {
        return std::any_of(p.begin(), p.end(),
                           [&](std::size_t lowest) {
                             return std::all_of(p.begin(), p.end(),
                                                [&](std::size_t other) {
                                                  return reaches[other][lowest];
                                                });
                           }) ||
               p.empty();
      });
  return on_one_path ? MustApply::kExactly : MustApply::kMayBound;
}

int Pick(std::mt19937& rng, int bound) {
  return std::uniform_int_distribution<int>(0, bound - 1)(rng);
}

const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "U", "V"};

// Components of one to three names out of the first `attributes` names
// (now and then one name twice, or an empty line), sometimes an attribute
// of the schema that no component holds.
void AddComponents(std::mt19937& rng, int attributes, Shape* shape) {
  const int rows = 1 + Pick(rng, 9);
  for (int i = 0; i < rows; ++i) {
    const int count = 1 + Pick(rng, 3);
    for (int k = 0; k < count; ++k)
      shape->text +=
          std::string(k > 0 ? "," : "") + kNames[Pick(rng, attributes)];
    if (Pick(rng, 12) == 0) shape->text += std::string(",") + kNames[0];
    shape->text += "\n";
  }
  if (Pick(rng, 10) == 0) shape->uncovered.emplace_back("Z");
  shape->text += "\n";
}

void AddDependency(std::vector<std::string> left,
                   std::vector<std::string> right, Shape* shape) {
  for (std::size_t k = 0; k < left.size(); ++k)
    shape->text += (k > 0 ? "," : "") + left[k];
  shape->text += "->";
  for (std::size_t k = 0; k < right.size(); ++k)
    shape->text += (k > 0 ? "," : "") + right[k];
  shape->text += "\n";
  shape->dependencies.emplace_back(std::move(left), std::move(right));
}

// Single-name dependencies whose components of names form a forest: the
// names in random groups, each group a cycle (or one name), each group but
// the roots reached from one earlier group by one edge or more; U and V are
// names that no component holds. The edges go out in random order, those
// of one left side now and then as one dependency.
Shape ForestShape(std::mt19937& rng) {
  Shape shape;
  const int attributes = 2 + Pick(rng, 7);
  AddComponents(rng, attributes, &shape);
  std::vector<std::string> names(kNames, kNames + attributes);
  if (!shape.uncovered.empty()) names.emplace_back("Z");
  if (Pick(rng, 3) == 0) names.emplace_back("U");
  if (Pick(rng, 5) == 0) names.emplace_back("V");
  std::shuffle(names.begin(), names.end(), rng);
  const int used = 1 + Pick(rng, static_cast<int>(names.size()));
  std::vector<std::vector<std::string>> groups;
  for (int k = 0; k < used; ++k) {
    if (groups.empty() || Pick(rng, 3) != 0) groups.emplace_back();
    groups.back().push_back(names[static_cast<std::size_t>(k)]);
  }
  std::vector<std::pair<std::string, std::string>> edges;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::vector<std::string>& group = groups[g];
    for (std::size_t k = 0; group.size() > 1 && k < group.size(); ++k)
      edges.emplace_back(group[k], group[(k + 1) % group.size()]);
    if (group.size() > 2 && Pick(rng, 2) == 0)
      edges.emplace_back(group[0], group[2]);
    if (g == 0 || Pick(rng, 4) == 0) {  // a root, now and then below ->
      if (Pick(rng, 4) == 0)
        edges.emplace_back(kEveryRow,
                           group[static_cast<std::size_t>(
                               Pick(rng, static_cast<int>(group.size())))]);
      continue;
    }
    const std::vector<std::string>& parent =
        groups[static_cast<std::size_t>(Pick(rng, static_cast<int>(g)))];
    const int links = 1 + Pick(rng, 2);
    for (int k = 0; k < links; ++k) {
      edges.emplace_back(parent[static_cast<std::size_t>(
                             Pick(rng, static_cast<int>(parent.size())))],
                         group[static_cast<std::size_t>(
                             Pick(rng, static_cast<int>(group.size())))]);
    }
  }
  std::shuffle(edges.begin(), edges.end(), rng);
  for (std::size_t k = 0; k < edges.size(); ++k) {
    std::vector<std::string> right = {edges[k].second};
    while (k + 1 < edges.size() && edges[k + 1].first == edges[k].first &&
           Pick(rng, 2) == 0)
      right.push_back(edges[++k].second);
    if (Pick(rng, 15) == 0) right.push_back(edges[k].first);  // left on right
    std::vector<std::string> left;
    if (edges[k].first != kEveryRow) left.push_back(edges[k].first);
    if (left.empty() && right.back() == edges[k].first) right.pop_back();
    AddDependency(left, right, &shape);
  }
  if (Pick(rng, 12) == 0) AddDependency({"A"}, {"A"}, &shape);  // no change
  return shape;
}

// Dependencies of random names, mostly one on the left: two parents, a
// component reached from two sides, and now and then an empty left side
// or two names on the left, none of which the verdict takes.
Shape AnyShape(std::mt19937& rng) {
  Shape shape;
  const int attributes = 2 + Pick(rng, 7);
  AddComponents(rng, attributes, &shape);
  const int count = 1 + Pick(rng, 10);
  for (int k = 0; k < count; ++k) {
    std::vector<std::string> left;
    const int kind = Pick(rng, 20);
    if (kind != 0) left.emplace_back(kNames[Pick(rng, attributes + 2)]);
    if (kind == 1) left.emplace_back(kNames[Pick(rng, attributes + 2)]);
    std::vector<std::string> right = {kNames[Pick(rng, attributes + 2)]};
    if (Pick(rng, 3) == 0)
      right.emplace_back(kNames[Pick(rng, attributes + 2)]);
    AddDependency(std::move(left), std::move(right), &shape);
  }
  return shape;
}

// Single-name dependencies whose graph is a random one without cycles
// (now and then one back edge, or an empty left side), each name but the
// first reached from up to three earlier ones: components with parents
// apart, parents joined in turn, and rings that joining makes.
Shape ParentsShape(std::mt19937& rng) {
  Shape shape;
  const int attributes = 3 + Pick(rng, 6);
  AddComponents(rng, attributes, &shape);
  std::vector<std::string> names(kNames, kNames + attributes);
  if (Pick(rng, 3) == 0) names.emplace_back("U");
  std::shuffle(names.begin(), names.end(), rng);
  for (std::size_t k = 1; k < names.size(); ++k) {
    const int parents = Pick(rng, 4);
    for (int p = 0; p < parents; ++p) {
      const auto from =
          static_cast<std::size_t>(Pick(rng, static_cast<int>(k)));
      AddDependency({names[from]}, {names[k]}, &shape);
    }
    if (Pick(rng, 12) == 0) AddDependency({}, {names[k]}, &shape);
  }
  if (Pick(rng, 6) == 0) {
    const auto to =
        static_cast<std::size_t>(Pick(rng, static_cast<int>(names.size())));
    AddDependency({names.back()}, {names[to]}, &shape);
  }
  return shape;
}

// Whether the single-name verdict applies to `shape` as it must (exactly,
// or where its bounds decide), and where it does, gives the reference
// chase's verdict, and its lowest all-distinguished row where the verdict
// is exact (a row that ends all distinguished where it is bounded);
// `*outcome` is the verdict given, `*bounded` whether it was bounded.
::testing::AssertionResult AgreesWithReference(const Shape& shape,
                                               SingleNameVerdict* outcome,
                                               bool* bounded = nullptr) {
  dekompozicio d;
  fuggosegek f;
  ReadText(shape.text, d, f);
  for (const std::string& name : shape.uncovered) d.add_attribute(name);
  std::uint32_t row = UINT32_MAX;
  bool exact = false;
  *outcome = DecideBySingleNames(*d.components(), Resolve(d, f), &row, &exact);
  const bool applies = *outcome != SingleNameVerdict::kDoesNotApply;
  const MustApply must = HowMustApply(shape);
  if ((must == MustApply::kNever && applies) ||
      (must == MustApply::kExactly && !(applies && exact)) ||
      (must == MustApply::kMayBound && exact)) {
    return ::testing::AssertionFailure()
           << (applies ? "applies" : "does not apply")
           << (exact ? " exactly" : "") << " to:\n"
           << shape.text;
  }
  if (bounded != nullptr) *bounded = applies && !exact;
  if (!applies) return ::testing::AssertionSuccess();
  const ReferenceResult reference = ReferenceChase(d, f);
  if ((*outcome == SingleNameVerdict::kLossless) != reference.lossless) {
    return ::testing::AssertionFailure()
           << "verdict differs from the reference on:\n"
           << shape.text;
  }
  const std::vector<int>& rows = reference.distinguished_rows;
  if (!reference.lossless) return ::testing::AssertionSuccess();
  const bool row_fits = exact ? static_cast<int>(row) == rows.front()
                              : std::find(rows.begin(), rows.end(),
                                          static_cast<int>(row)) != rows.end();
  if (!row_fits) {
    return ::testing::AssertionFailure()
           << "deciding row " << row << ", the reference's first is "
           << rows.front() << " on:\n"
           << shape.text;
  }
  return ::testing::AssertionSuccess();
}

TEST(SingleNameVerdictTest, ForestShapesAgreeWithTheReference) {
  std::mt19937 rng(20261215);
  int counts[3] = {0, 0, 0};
  constexpr int kRounds = 4000;
  for (int round = 0; round < kRounds; ++round) {
    SingleNameVerdict outcome = SingleNameVerdict::kDoesNotApply;
    ASSERT_TRUE(AgreesWithReference(ForestShape(rng), &outcome));
    ++counts[static_cast<int>(outcome)];
  }
  // Every forest applies; both verdicts come up often.
  EXPECT_EQ(counts[static_cast<int>(SingleNameVerdict::kDoesNotApply)], 0);
  EXPECT_GT(counts[static_cast<int>(SingleNameVerdict::kLossless)],
            kRounds / 20);
  EXPECT_GT(counts[static_cast<int>(SingleNameVerdict::kNotLossless)],
            kRounds / 4);
}

TEST(SingleNameVerdictTest, OtherShapesApplyOnlyWhereTheyMay) {
  std::mt19937 rng(28);
  int counts[3] = {0, 0, 0};
  int bounded_counts[3] = {0, 0, 0};
  constexpr int kRounds = 6000;
  for (int round = 0; round < kRounds; ++round) {
    SingleNameVerdict outcome = SingleNameVerdict::kDoesNotApply;
    bool bounded = false;
    ASSERT_TRUE(AgreesWithReference(AnyShape(rng), &outcome, &bounded));
    ++counts[static_cast<int>(outcome)];
    if (bounded) ++bounded_counts[static_cast<int>(outcome)];
  }
  EXPECT_GT(counts[static_cast<int>(SingleNameVerdict::kDoesNotApply)],
            kRounds / 10);
  EXPECT_GT(counts[static_cast<int>(SingleNameVerdict::kLossless)],
            kRounds / 50);
  EXPECT_GT(counts[static_cast<int>(SingleNameVerdict::kNotLossless)],
            kRounds / 10);
  // Parents apart: each bound decides some.
  EXPECT_GT(bounded_counts[static_cast<int>(SingleNameVerdict::kLossless)],
            kRounds / 100);
  EXPECT_GT(bounded_counts[static_cast<int>(SingleNameVerdict::kNotLossless)],
            kRounds / 20);
}

TEST(SingleNameVerdictTest, ParentsApartAreBoundedFromBothSides) {
  std::mt19937 rng(20261220);
  int bounded_counts[3] = {0, 0, 0};
  constexpr int kRounds = 6000;
  for (int round = 0; round < kRounds; ++round) {
    SingleNameVerdict outcome = SingleNameVerdict::kDoesNotApply;
    bool bounded = false;
    ASSERT_TRUE(AgreesWithReference(ParentsShape(rng), &outcome, &bounded));
    if (bounded) ++bounded_counts[static_cast<int>(outcome)];
  }
  EXPECT_GT(bounded_counts[static_cast<int>(SingleNameVerdict::kLossless)],
            kRounds / 50);
  EXPECT_GT(bounded_counts[static_cast<int>(SingleNameVerdict::kNotLossless)],
            kRounds / 10);
}

// Fixed cases at the edges of what the verdict takes.
TEST(SingleNameVerdictTest, EdgeCases) {
  const struct {
    const char* name;
    std::string input;
    SingleNameVerdict expected;
  } cases[] = {
      {"no components", "\nA->B\n", SingleNameVerdict::kNotLossless},
      {"no dependencies, one component holds all", "A,B\nB\n\n",
       SingleNameVerdict::kLossless},
      {"no dependencies", "A\nB\n\n", SingleNameVerdict::kNotLossless},
      {"closure is not the final row", "A\nB\n\nA->B\n",
       SingleNameVerdict::kNotLossless},
      {"through a name no component holds", "A,B\nB,C\n\nB->Z\nZ->C\n",
       SingleNameVerdict::kLossless},
      {"a name no component holds joins no rows", "A,B\nB,C\n\nZ->C\n",
       SingleNameVerdict::kNotLossless},
      {"cycle of two", "A,B\nB,C\nC,A\n\nA->B\nB->A\nB->C\n",
       SingleNameVerdict::kLossless},
      {"cycle whose names never meet", "A,C\nB,D\n\nA->B\nB->A\n",
       SingleNameVerdict::kNotLossless},
      {"empty left side", "A,B\nB,C\n\n->C\n", SingleNameVerdict::kLossless},
      {"empty left side, a name no row holds", "A,B\nB,C\n\n->C,Z\nZ->A\n",
       SingleNameVerdict::kLossless},
      {"empty left side to a name another one reaches, kept",
       "A,B\nB,C\n\n->C\nA->C\n", SingleNameVerdict::kLossless},
      {"empty left side to a name another one reaches, dropped",
       "A,B\nB,C\n\nA->C\n->C\n", SingleNameVerdict::kDoesNotApply},
      {"empty left side, rows still apart", "A\nB,C\n\n->C\n",
       SingleNameVerdict::kNotLossless},
      {"empty left side, every row takes it", "A\nB\n\n->A\n",
       SingleNameVerdict::kLossless},
      {"two names on the left", "A,B\nB,C\n\nA,B->C\n",
       SingleNameVerdict::kDoesNotApply},
      {"two parents, apart even when joined", "A,C\nB,C\n\nA->C\nB->C\n",
       SingleNameVerdict::kNotLossless},
      {"two parents, each lossless", "A,C\nA,B\nB,C\n\nA->C\nB->C\n",
       SingleNameVerdict::kLossless},
      {"two parents, neither bound decides",
       "A,C\nA,B\nB,D\nC,D\n\nA->D\nB->D\n", SingleNameVerdict::kDoesNotApply},
      {"lossless through the parent that is not kept",
       "R,E\nE,Y\n\nR->D\nD->Y\nE->Y\n", SingleNameVerdict::kDoesNotApply},
      {"parents joined into a ring, lossy below it",
       "P,R,Q,K,L,Y\nX\n\nP->R\nR->Q\nP->X\nQ->X\nK->Y\nL->Y\n",
       SingleNameVerdict::kNotLossless},
      {"two parents on one path", "A,B\nB,C\nA,D\n\nA->B\nB->C\nA->C\n",
       SingleNameVerdict::kLossless},
      {"two parents on one path, lossy", "A,B\nB,C\nD\n\nA->B\nB->C\nA->C\n",
       SingleNameVerdict::kNotLossless},
      {"two names on the left that change nothing", "A,B\nB,C\n\nA,B->B\n",
       SingleNameVerdict::kNotLossless},
      {"one parent by two edges", "A,B\nA,C\nB,C,D\n\nA->B\nA->C\nC->D\n",
       SingleNameVerdict::kLossless},
  };
  for (const auto& c : cases) {
    dekompozicio d;
    fuggosegek f;
    ReadText(c.input, d, f);
    EXPECT_EQ(DecideBySingleNames(*d.components(), Resolve(d, f)), c.expected)
        << c.name;
    if (c.expected != SingleNameVerdict::kDoesNotApply) {
      EXPECT_EQ(c.expected == SingleNameVerdict::kLossless,
                ReferenceChase(d, f).lossless)
          << c.name;
    }
  }
}

// The shapes the verdict is for, and those of empty left sides, at sizes the
// reference can take.
TEST(SingleNameVerdictTest, FamiliesAgreeWithTheReference) {
  std::vector<std::string> inputs;
  for (const int m : {1, 2, 3, 5, 8, 13}) {
    inputs.push_back(families::StarLoneLeaf(m));
    inputs.push_back(families::ChainMissingLink(m));
    inputs.push_back(families::StarWideChain(m, m + 2));
    inputs.push_back(families::Star(m));
    inputs.push_back(families::Chain(m));
    inputs.push_back(families::GapChain(m));
    inputs.push_back(families::GapChain(m, true));
    inputs.push_back(families::EmptyLeft(m));
    inputs.push_back(families::EmptyLeft(m, true));
    inputs.push_back(families::EmptyLeftMany(m));
  }
  for (const std::string& input : inputs) {
    SingleNameVerdict outcome = SingleNameVerdict::kDoesNotApply;
    ASSERT_TRUE(AgreesWithReference({input, {}, {}}, &outcome)) << input;
  }
  // Two parents: exact where one is above the other, by the bounds where
  // they lie apart; both stars are decided either way.
  for (int m = 1; m <= 13; ++m) {
    for (const bool apart : {false, true}) {
      const std::string input = apart ? families::StarTwoParentsApart(m)
                                      : families::StarTwoParentsOnePath(m);
      dekompozicio d;
      fuggosegek f;
      ReadText(input, d, f);
      bool exact = apart;  // the opposite of what must come
      const SingleNameVerdict outcome =
          DecideBySingleNames(*d.components(), Resolve(d, f), nullptr, &exact);
      EXPECT_EQ(exact, !apart) << input;
      ASSERT_NE(outcome, SingleNameVerdict::kDoesNotApply) << input;
      EXPECT_EQ(outcome == SingleNameVerdict::kLossless,
                ReferenceChase(d, f).lossless)
          << input;
    }
  }
}

// The verdict alone, through the pipeline, is the tableau's verdict on
// every input, whichever way it was reached.
TEST(SingleNameVerdictTest, VerdictOnlyDecisionAgreesWithTheChase) {
  std::mt19937 rng(1228);
  for (int round = 0; round < 2000; ++round) {
    const std::string input = round % 3 == 0   ? families::SmallRandom(rng)
                              : round % 3 == 1 ? ForestShape(rng).text
                                               : AnyShape(rng).text;
    bool verdicts[2] = {false, false};
    for (const Decision wanted :
         {Decision::kWithTableau, Decision::kVerdictOnly}) {
      dekompozicio d;
      fuggosegek f;
      ReadText(input, d, f);
      tableau t;
      Decide(d, f, t, WrittenColumns::kDrop, wanted);
      verdicts[static_cast<int>(wanted)] = t.has_distinguished_row();
      EXPECT_EQ(t.deciding_row() >= 0, t.has_distinguished_row()) << input;
    }
    ASSERT_EQ(verdicts[0], verdicts[1]) << input;
  }
}

}  // namespace
}  // namespace lossless

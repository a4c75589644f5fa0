// The analysis engine against the brute-force reference
// (tests/reference/analysis_reference.h), on random schemas of at most 8
// names, some of which only dependencies use, with empty left sides among
// the dependencies.
#include "analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <random>
#include <string>

#include "analysis_reference.h"

namespace lossless {
namespace {

using reference::Mask;

// The strings must match those of reference::NormalFormOf letter for letter, because the test
// compares the two as C strings. kUnknown leaves the switch and gives "unknown".
const char* FormName(NormalForm form) {
  switch (form) {
    case NormalForm::kBCNF:
      return "BCNF";
    case NormalForm::k3NF:
      return "3NF";
    case NormalForm::k2NF:
      return "2NF";
    case NormalForm::k1NF:
      return "1NF";
    case NormalForm::kUnknown:
      break;
  }
  return "unknown";
}

// Columns are tried in ascending order, so the set comes out sorted and without duplicates. A
// percent of 0 gives the empty set, since no remainder is below 0.
AttributeSet RandomSet(std::minstd_rand& random, std::uint32_t columns,
                       int percent) {
  AttributeSet set;
  for (std::uint32_t c = 0; c < columns; ++c)
    if (static_cast<int>(random() % 100) < percent) set.push_back(c);
  return set;
}

// R is columns 0 .. attributes - 1; the columns after it only
// dependencies use.
AnalysisSchema RandomSchema(std::minstd_rand& random) {
  AnalysisSchema schema;
  const auto attributes = static_cast<std::uint32_t>(1 + random() % 6);
  // At most 6 attributes and 2 further columns, so every set of columns fits in 8 bits of a mask.
  schema.columns = attributes + static_cast<std::uint32_t>(random() % 3);
  for (std::uint32_t c = 0; c < attributes; ++c) schema.relation.push_back(c);
  const int components = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < components; ++i) {
    AttributeSet component = RandomSet(random, attributes, 50);
    // No component is left empty, but components may repeat, contain one another or together miss
    // attributes of R.
    if (component.empty())
      component.push_back(static_cast<std::uint32_t>(random() % attributes));
    schema.components.push_back(component);
  }
  const int dependencies = static_cast<int>(random() % 7);
  for (int d = 0; d < dependencies; ++d) {
    FunctionalDependency fd;
    // About one dependency in four gets percent 0 and so an empty left side for certain; at 30
    // percent a left side can still come out empty by chance.
    fd.left = RandomSet(random, schema.columns, random() % 4 == 0 ? 0 : 30);
    // Taking the left side away keeps the two sides disjoint, so the right side may end up empty.
    // The left side has to be drawn first.
    fd.right = Difference(RandomSet(random, schema.columns, 30), fd.left);
    schema.dependencies.push_back(fd);
  }
  return schema;
}

// Sets are printed as decimal masks with bit c for column c: the component {0, 2} shows as 5, and
// the dependency {0} -> {1} as 1->2.
std::string Describe(const AnalysisSchema& schema) {
  std::string text = "columns " + std::to_string(schema.columns) + ", R " +
                     std::to_string(schema.relation.size()) + ";";
  for (const AttributeSet& c : schema.components)
    text += " " + std::to_string(reference::MaskOf(c));
  text += ";";
  for (const FunctionalDependency& fd : schema.dependencies)
    text += " " + std::to_string(reference::MaskOf(fd.left)) + "->" +
            std::to_string(reference::MaskOf(fd.right));
  return text;
}

// Whether X -> A (A in X+, not in X) within `component` keeps it from the
// form above `form`: BCNF when X is no superkey, 3NF when A is not prime
// either, 2NF when moreover X is a proper part of a key.
bool Breaks(NormalForm form, Mask x, Mask a, Mask component,
            const std::vector<reference::Fd>& fds) {
  if ((reference::Closure(x, fds) & a) == 0) return false;
  const bool superkey = (reference::Closure(x, fds) & component) == component;
  const std::vector<Mask> keys = reference::Keys(component, fds);
  const Mask prime =
      std::accumulate(keys.begin(), keys.end(), Mask{0}, std::bit_or<>());
  const bool part_of_key = std::any_of(
      keys.begin(), keys.end(), [x](Mask k) { return (x & k) == x && x != k; });
  switch (form) {
    case NormalForm::k3NF:
      return !superkey;
    case NormalForm::k2NF:
      return !superkey && (a & prime) == 0;
    case NormalForm::k1NF:
      return part_of_key && (a & prime) == 0;
    default:
      return false;
  }
}

TEST(AnalysisTest, AgreesWithBruteForce) {
  std::minstd_rand random(27);
  for (int run = 0; run < 3000; ++run) {
    const AnalysisSchema schema = RandomSchema(random);
    const std::string name =
        "run " + std::to_string(run) + ": " + Describe(schema);
    const std::vector<reference::Fd> fds =
        reference::Masks(schema.dependencies);
    const AttributeSet asked = RandomSet(random, schema.columns, 40);
    const Analysis analysis = Analyze(schema, {asked});

    // Closures and their derivations.
    ASSERT_EQ(analysis.closures.size(), 1U) << name;
    const Closure& closure = analysis.closures[0];
    EXPECT_EQ(reference::MaskOf(closure.closure),
              reference::Closure(reference::MaskOf(asked), fds))
        << name;
    Mask derived = reference::MaskOf(asked);
    for (const ClosureStep& step : closure.steps) {
      const reference::Fd& fd = fds[step.dependency];
      EXPECT_EQ(fd.left & ~derived, 0U) << name << ": fired too early";
      EXPECT_EQ(reference::MaskOf(step.added), fd.right & ~derived) << name;
      derived |= fd.right;
    }
    EXPECT_EQ(derived, reference::MaskOf(closure.closure)) << name;

    // Keys and prime attributes of R.
    const Mask r = reference::MaskOf(schema.relation);
    std::vector<Mask> keys;
    keys.reserve(analysis.keys.keys.size());
    std::transform(analysis.keys.keys.begin(), analysis.keys.keys.end(),
                   std::back_inserter(keys), reference::MaskOf);
    std::sort(keys.begin(), keys.end());
    EXPECT_TRUE(analysis.keys.complete) << name;
    EXPECT_EQ(keys, reference::Keys(r, fds)) << name;
    const std::vector<Mask> reference_keys = reference::Keys(r, fds);
    const Mask prime = std::accumulate(
        reference_keys.begin(), reference_keys.end(), Mask{0}, std::bit_or<>());
    EXPECT_EQ(reference::MaskOf(analysis.keys.prime), prime) << name;

    // Normal forms, and that the violation shown is one.
    ASSERT_EQ(analysis.normal_forms.size(), schema.components.size()) << name;
    for (std::size_t i = 0; i < schema.components.size(); ++i) {
      const NormalFormResult& nf = analysis.normal_forms[i];
      const Mask component = reference::MaskOf(schema.components[i]);
      EXPECT_TRUE(nf.complete) << name << " component " << i;
      EXPECT_STREQ(FormName(nf.form), reference::NormalFormOf(component, fds))
          << name << " component " << i;
      EXPECT_EQ(nf.has_violation, nf.form != NormalForm::kBCNF) << name;
      if (nf.has_violation) {
        const Mask x = reference::MaskOf(nf.violation.left);
        const Mask a = Mask{1} << nf.violation.right;
        EXPECT_EQ(x & ~component, 0U) << name;
        EXPECT_NE(reference::Closure(x, fds) & a & ~x, 0U) << name;
        EXPECT_TRUE(Breaks(nf.form, x, a, component, fds)) << name;
        // An input dependency that breaks the next form up is preferred:
        // the first, and of its right side the first attribute.
        bool found = false;
        for (std::size_t d = 0; d < fds.size() && !found; ++d) {
          const Mask left = fds[d].left;
          if ((left & ~component) != 0) continue;
          for (Mask b = 1; b != 0 && b <= fds[d].right; b <<= 1) {
            if ((fds[d].right & b & component & ~left) == 0 ||
                !Breaks(nf.form, left, b, component, fds))
              continue;
            found = true;
            EXPECT_TRUE(nf.violation.from_input) << name;
            EXPECT_EQ(nf.violation.dependency, d) << name;
            EXPECT_EQ(x, left) << name;
            EXPECT_EQ(a, b) << name;
            break;
          }
        }
        EXPECT_EQ(nf.violation.from_input, found) << name;
      }
    }

    // Preservation and the dependencies lost.
    std::vector<Mask> components;
    components.reserve(schema.components.size());
    std::transform(schema.components.begin(), schema.components.end(),
                   std::back_inserter(components), reference::MaskOf);
    std::vector<std::size_t> lost;
    for (std::size_t d = 0; d < fds.size(); ++d)
      if (!reference::Preserved(fds[d], components, fds)) lost.push_back(d);
    EXPECT_TRUE(analysis.preservation.complete) << name;
    EXPECT_EQ(analysis.preservation.lost, lost) << name;
    EXPECT_EQ(analysis.preservation.preserved, lost.empty()) << name;
    // Each test's Z is the one the procedure ends at, preserved or not:
    // X+ under the projections; and its growth adds up to it, round by
    // round, each growth (Z ∩ Ri)+ ∩ Ri less Z.
    ASSERT_EQ(analysis.preservation.tests.size(), fds.size()) << name;
    for (const DependencyTest& test : analysis.preservation.tests) {
      const reference::Fd& fd = fds[test.dependency];
      if (fd.right == 0) continue;  // nothing to test: Y − X is empty
      EXPECT_EQ(reference::MaskOf(test.z),
                reference::ProjectedClosure(fd.left, components, fds))
          << name << ": Z of dependency " << test.dependency;
      Mask z = fd.left;
      std::size_t round = 1;
      for (const Growth& growth : test.growth) {
        EXPECT_GE(growth.round, round) << name;
        round = growth.round;
        const Mask component = components[growth.component];
        EXPECT_EQ(reference::MaskOf(growth.added),
                  reference::Closure(z & component, fds) & component & ~z)
            << name << ": growth of dependency " << test.dependency;
        z |= reference::MaskOf(growth.added);
      }
      EXPECT_EQ(z, reference::MaskOf(test.z)) << name;
      // A lost dependency's visits: every component in order, round by
      // round, each with what it added (nothing in the last round).
      if (test.preserved) {
        EXPECT_TRUE(test.visits.empty()) << name;
        continue;
      }
      ASSERT_EQ(test.visits.size(), test.rounds * components.size()) << name;
      z = fd.left;
      for (std::size_t k = 0; k < test.visits.size(); ++k) {
        const Growth& visit = test.visits[k];
        EXPECT_EQ(visit.component, k % components.size()) << name;
        EXPECT_EQ(visit.round, k / components.size() + 1) << name;
        const Mask component = components[visit.component];
        EXPECT_EQ(reference::MaskOf(visit.added),
                  reference::Closure(z & component, fds) & component & ~z)
            << name << ": visit of dependency " << test.dependency;
        if (visit.round == test.rounds) {
          EXPECT_TRUE(visit.added.empty());
        }
        z |= reference::MaskOf(visit.added);
      }
    }

    // The schema's own normal form, like a component's.
    EXPECT_TRUE(analysis.schema_normal_form.complete) << name;
    EXPECT_STREQ(FormName(analysis.schema_normal_form.form),
                 reference::NormalFormOf(r, fds))
        << name << ": the schema";

    // The cover: equivalent, single right sides, nothing extraneous on a
    // left side, no dependency redundant.
    const MinimalCover& cover = analysis.cover;
    EXPECT_TRUE(cover.complete) << name;
    // Each step's closure is the one that shows it: (X − B)+ under the
    // input for an extraneous B, X+ under the entries still kept but this
    // one for a redundant X -> A; both hold A.
    {
      std::vector<char> kept(cover.reduced.size(), 1);
      for (const CoverStep& step : cover.steps) {
        const FunctionalDependency& fd = cover.reduced[step.dependency];
        const Mask a = reference::MaskOf(fd.right);
        Mask want = 0;
        if (step.kind == CoverStep::kExtraneous) {
          Mask before = reference::MaskOf(
              schema.dependencies[cover.split_from[step.dependency]].left);
          // The left side as it was before this step: the input's, less
          // the attributes that earlier steps left out.
          for (const CoverStep& earlier : cover.steps) {
            if (&earlier == &step) break;
            if (earlier.kind == CoverStep::kExtraneous &&
                earlier.dependency == step.dependency)
              before &= ~(Mask{1} << earlier.attribute);
          }
          want = reference::Closure(before & ~(Mask{1} << step.attribute), fds);
        } else {
          kept[step.dependency] = 0;
          std::vector<FunctionalDependency> others;
          for (std::size_t d = 0; d < cover.reduced.size(); ++d)
            if (kept[d] != 0) others.push_back(cover.reduced[d]);
          want = reference::Closure(reference::MaskOf(fd.left),
                                    reference::Masks(others));
        }
        EXPECT_EQ(reference::MaskOf(step.closure), want)
            << name << ": the closure of a cover step";
        EXPECT_NE(want & a, 0U) << name;
      }
    }
    const std::vector<FunctionalDependency> dependencies = cover.Dependencies();
    const std::vector<reference::Fd> covering = reference::Masks(dependencies);
    EXPECT_TRUE(
        reference::Equivalent(fds, covering, static_cast<int>(schema.columns)))
        << name;
    for (std::size_t d = 0; d < covering.size(); ++d) {
      const reference::Fd& fd = covering[d];
      EXPECT_EQ(dependencies[d].right.size(), 1U) << name;
      for (Mask b = 1; b != 0 && b <= fd.left; b <<= 1) {
        if ((fd.left & b) == 0) continue;
        EXPECT_EQ(reference::Closure(fd.left & ~b, covering) & fd.right, 0U)
            << name << ": extraneous left attribute in dependency " << d;
      }
      std::vector<reference::Fd> others = covering;
      others.erase(others.begin() + static_cast<std::ptrdiff_t>(d));
      EXPECT_EQ(reference::Closure(fd.left, others) & fd.right, 0U)
          << name << ": redundant dependency " << d;
    }

    // Two components: the one-line rule.
    if (schema.components.size() == 2) {
      const Mask common = components[0] & components[1];
      const Mask closed = reference::Closure(common, fds);
      const bool lossless = (components[0] | components[1]) == r &&
                            ((components[0] & ~components[1] & ~closed) == 0 ||
                             (components[1] & ~components[0] & ~closed) == 0);
      EXPECT_EQ(analysis.two_components.lossless, lossless) << name;
    }
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace lossless

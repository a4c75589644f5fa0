/*
 * Builds a minimal cover by splitting right sides, then shrinking left sides, then dropping
 * redundant dependencies. The order matters: both later passes read only right[0], and the last
 * one needs the final left sides for its own engine. Each pass charges a shared budget and returns
 * false when it runs out, which leaves a usable cover marked incomplete.
 */
#include "cover.h"

#include <numeric>

namespace lossless {
namespace {

// Splits the right sides into `cover`; false (and nothing split) when that
// would not fit in the budget.
bool Split(const AnalysisSchema& schema, Budget& budget, MinimalCover* cover) {
  // Reckons the cost before anything is copied, since each right-side attribute gets its own copy
  // of the left side. {0,1} -> {2,3,4} costs 3 * (2 + 8) = 30.
  const long long size = std::accumulate(
      schema.dependencies.begin(), schema.dependencies.end(), 0LL,
      [](long long sum, const FunctionalDependency& fd) {
        return sum + static_cast<long long>(fd.right.size()) *
                         (static_cast<long long>(fd.left.size()) + 8);
      });
  if (!budget.Spend(size)) return false;
  for (std::size_t d = 0; d < schema.dependencies.size(); ++d) {
    const FunctionalDependency& fd = schema.dependencies[d];
    for (std::uint32_t a : fd.right) {
      cover->reduced.push_back({fd.left, {a}});
      cover->split_from.push_back(d);
    }
  }
  return true;
}

// Leaves out the extraneous left-side attributes of `reduced`; the input's
// closures serve, as every set reduced so far is equivalent to it.
bool ReduceLeftSides(std::vector<FunctionalDependency>& reduced,
                     ClosureEngine& closures, Budget& budget,
                     MinimalCover* cover) {
  for (std::size_t d = 0; d < reduced.size(); ++d) {
    AttributeSet& left = reduced[d].left;
    const std::uint32_t a = reduced[d].right[0];
    // k stays put after a removal, because the next attribute moves into its place. With {0,1,2}
    // -> 3 and 0 -> 3, attribute 0 stays, then 1 and 2 both go at k = 1.
    for (std::size_t k = 0; k < left.size();) {
      AttributeSet smaller = left;
      smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
      const long long before = closures.work();
      const bool extraneous = closures.Reaches(smaller, a);
      if (!budget.Spend(closures.work() - before + 1)) return false;
      if (extraneous) {
        const long long shown = closures.work();
        // Reaches() stops early and keeps no set, so the full closure is computed again for the
        // step.
        AttributeSet closure = closures.Of(smaller);
        if (!budget.Spend(closures.work() - shown)) return false;
        cover->steps.push_back(
            {CoverStep::kExtraneous, d, left[k], std::move(closure)});
        left = std::move(smaller);
      } else {
        ++k;
      }
    }
  }
  return true;
}

// Tests each dependency with itself switched off, as it would otherwise prove itself. A redundant
// one stays off for later tests, so of two equal dependencies the first goes and the second stays.
bool RemoveRedundant(const std::vector<FunctionalDependency>& reduced,
                     std::uint32_t columns, Budget& budget, MinimalCover* cover,
                     std::vector<char>* kept) {
  ClosureEngine closures(reduced, columns);
  if (!budget.Spend(static_cast<long long>(reduced.size()) + columns))
    return false;
  for (std::size_t d = 0; d < reduced.size(); ++d) {
    closures.SetActive(d, false);
    const long long before = closures.work();
    const bool redundant =
        closures.Reaches(reduced[d].left, reduced[d].right[0]);
    if (!budget.Spend(closures.work() - before + 1)) {
      closures.SetActive(d, true);
      return false;
    }
    if (redundant) {
      const long long shown = closures.work();
      AttributeSet closure = closures.Of(reduced[d].left);
      // Running out here leaves (*kept)[d] at 1, so the dependency remains in the cover.
      if (!budget.Spend(closures.work() - shown)) return false;
      cover->steps.push_back({CoverStep::kRedundant, d, 0, std::move(closure)});
      (*kept)[d] = 0;
    } else {
      closures.SetActive(d, true);
    }
  }
  return true;
}

}  // namespace

MinimalCover FindMinimalCover(const AnalysisSchema& schema,
                              ClosureEngine& closures, Budget& budget) {
  MinimalCover cover;
  if (!Split(schema, budget, &cover)) {
    cover.reduced = schema.dependencies;
    for (std::size_t d = 0; d < cover.reduced.size(); ++d) {
      cover.split_from.push_back(d);
      cover.kept.push_back(d);
    }
    cover.split = false;
    cover.complete = false;
    return cover;
  }
  // Everything starts as kept, so dependencies not reached before the budget ran out stay in the
  // cover.
  std::vector<char> kept(cover.reduced.size(), 1);
  cover.complete =
      ReduceLeftSides(cover.reduced, closures, budget, &cover) &&
      RemoveRedundant(cover.reduced, schema.columns, budget, &cover, &kept);
  for (std::size_t d = 0; d < cover.reduced.size(); ++d)
    if (kept[d] != 0) cover.kept.push_back(d);
  return cover;
}

}  // namespace lossless

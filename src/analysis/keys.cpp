/*
 * Finds candidate keys either by reading them from a table of subset closures or by growing a list
 * in which new keys are derived from earlier ones and the dependencies. FindKeys chooses by the
 * size of the target and by where the left sides lie. Both ways draw on one budget, charged by how
 * far closures.work() moves across a closure, so the counter is read before and after.
 */
#include "keys.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "subsets.h"

namespace lossless {

// One pass is enough because closures are monotone: an attribute that a larger set cannot spare, a
// smaller one cannot spare either. With target {0, 1, 2} and 0 -> 1, the set {0, 1, 2} keeps 0,
// drops 1 and keeps 2. After a removal k stays, since the next attribute has slid into its place.
bool MinimizeKey(AttributeSet* superkey, const AttributeSet& target,
                 const std::vector<char>& wanted, ClosureEngine& closures,
                 Budget& budget) {
  for (std::size_t k = 0; k < superkey->size();) {
    AttributeSet smaller = *superkey;
    smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
    const long long before = closures.work();
    const bool still = closures.Reaches(smaller, wanted, target.size());
    if (!budget.Spend(closures.work() - before +
                      static_cast<long long>(smaller.size())))
      return false;
    if (still) {
      *superkey = std::move(smaller);
    } else {
      ++k;
    }
  }
  return true;
}

namespace {

// Up to this many attributes the keys are read from the closures of all
// subsets: a textbook's schema has many keys at most in this way (up to
// 924 of 12 attributes), and the search costs the same however many.
constexpr std::size_t kAlwaysSubsets = 12;

bool HoldsSomeKey(const AttributeSet& set,
                  const std::vector<AttributeSet>& keys, Budget& budget) {
  for (const AttributeSet& key : keys) {
    budget.Spend(static_cast<long long>(key.size()) + 1);
    if (IsSubset(key, set)) return true;
  }
  return false;
}

void Lucchesi(const AttributeSet& target,
              const std::vector<FunctionalDependency>& dependencies,
              const std::vector<char>& wanted, ClosureEngine& closures,
              Budget& budget, std::size_t max_names, KeysResult* result) {
  std::size_t names = 0;
  auto add = [&](AttributeSet key) {
    if (!MinimizeKey(&key, target, wanted, closures, budget)) return false;
    names += key.size();
    result->keys.push_back(std::move(key));
    return true;
  };
  if (!add(target)) {
    result->complete = false;
    return;
  }
  // The list of keys is also the queue of work: keys that add appends are visited later. An index
  // is used because appending may reallocate the vector.
  for (std::size_t i = 0; i < result->keys.size(); ++i) {
    for (const FunctionalDependency& fd : dependencies) {
      if (budget.Exhausted() || names > max_names) {
        result->complete = false;
        return;
      }
      const AttributeSet& key = result->keys[i];
      budget.Spend(static_cast<long long>(key.size() + fd.left.size() +
                                          fd.right.size()) +
                   1);
      // Without a common attribute, S would contain all of this key and lead to nothing new.
      if (Intersection(key, fd.right).empty()) continue;
      // Replaces what the dependency yields by its left side: key {0, 1} and 2 -> 1 give {0, 2}.
      // Cutting to the target may drop names of the left side, so S need not be a superkey and is
      // tested below.
      AttributeSet s =
          Intersection(Union(fd.left, Difference(key, fd.right)), target);
      if (HoldsSomeKey(s, result->keys, budget)) continue;
      const long long before = closures.work();
      const bool superkey = closures.Reaches(s, wanted, target.size());
      budget.Spend(closures.work() - before + 1);
      // S holds no known key, so the key it shrinks to cannot be a duplicate.
      if (superkey && !add(std::move(s))) {
        result->complete = false;
        return;
      }
    }
  }
}

// Whether every dependency whose left side T+ holds has its left side in
// T, so that Lucchesi and Osborn's algorithm finds every key.
bool LeftSidesInTarget(const AttributeSet& target,
                       const std::vector<FunctionalDependency>& dependencies,
                       const std::vector<char>& wanted, ClosureEngine& closures,
                       Budget& budget) {
  const AttributeSet reach = closures.Of(target);
  budget.Spend(static_cast<long long>(reach.size()));
  for (const FunctionalDependency& fd : dependencies) {
    budget.Spend(static_cast<long long>(fd.left.size()) + 1);
    const bool inside =
        std::all_of(fd.left.begin(), fd.left.end(),
                    [&](std::uint32_t column) { return wanted[column]; });
    // An outside left side that T+ does not hold can never apply to a subset of T, so it does no
    // harm.
    if (!inside && IsSubset(fd.left, reach)) return false;
  }
  return true;
}

}  // namespace

KeysResult FindKeys(const AttributeSet& target,
                    const std::vector<FunctionalDependency>& dependencies,
                    ClosureEngine& closures, Budget& budget,
                    std::size_t max_names) {
  KeysResult result;
  std::vector<char> all_wanted(closures.columns(), 0);
  for (std::uint32_t column : target) all_wanted[column] = 1;
  if (target.size() <= kAlwaysSubsets) {
    const SubsetTable table = BuildSubsetTable(target, closures, budget);
    result.complete = table.complete;
    if (table.complete) result.keys = table.Keys();
  } else if (LeftSidesInTarget(target, dependencies, all_wanted, closures,
                               budget)) {
    Lucchesi(target, dependencies, all_wanted, closures, budget, max_names,
             &result);
  } else if (target.size() <= kMaxSubsetAttributes) {
    const SubsetTable table = BuildSubsetTable(target, closures, budget);
    if (!table.complete) {
      result.complete = false;
    } else {
      result.keys = table.Keys();
    }
  } else {
    Lucchesi(target, dependencies, all_wanted, closures, budget, max_names,
             &result);
    // What was found are keys, but others may be missing, even if the budget lasted.
    result.complete = false;
  }
  // Catches the places above that spend without looking at the result.
  if (budget.Exhausted()) result.complete = false;
  result.prime =
      std::accumulate(result.keys.begin(), result.keys.end(), AttributeSet(),
                      [](const AttributeSet& prime, const AttributeSet& key) {
                        return Union(prime, key);
                      });
  return result;
}

}  // namespace lossless

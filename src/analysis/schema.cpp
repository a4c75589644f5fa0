/*
 * Measures a schema to size the budgets, and does set algebra on attribute sets by merging. The
 * set functions need both inputs sorted and without repeats, and their results are so again, which
 * lets calls be nested.
 */
#include "schema.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace lossless {

// The extra 1 per component and dependency makes empty ones count too. Three columns, components
// {0, 1} and {1, 2} and 0 -> 1 give 4 + 3 + 3 + 3 = 13.
long long AnalysisSchema::Size() const {
  long long size = static_cast<long long>(columns) + 1;
  size = std::accumulate(
      components.begin(), components.end(), size,
      [](long long sum, const AttributeSet& component) {
        return sum + (static_cast<long long>(component.size()) + 1);
      });
  size = std::accumulate(
      dependencies.begin(), dependencies.end(), size,
      [](long long sum, const FunctionalDependency& dependency) {
        return sum + (static_cast<long long>(dependency.left.size() +
                                             dependency.right.size()) +
                      1);
      });
  return size;
}

// With the default arguments the floor decides up to a size of 500,000.
Budget BudgetFor(const AnalysisSchema& schema, long long per_unit,
                 long long floor) {
  return Budget(std::max(floor, per_unit * schema.Size()));
}

AttributeSet Union(const AttributeSet& a, const AttributeSet& b) {
  AttributeSet out;
  out.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(),
                 std::back_inserter(out));
  return out;
}

AttributeSet Intersection(const AttributeSet& a, const AttributeSet& b) {
  AttributeSet out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                        std::back_inserter(out));
  return out;
}

AttributeSet Difference(const AttributeSet& a, const AttributeSet& b) {
  AttributeSet out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(),
                      std::back_inserter(out));
  return out;
}

// std::includes takes the larger set first, hence b before a. An empty a is a subset of any b.
bool IsSubset(const AttributeSet& a, const AttributeSet& b) {
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

}  // namespace lossless

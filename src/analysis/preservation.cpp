#include "preservation.h"

#include <algorithm>
#include <iterator>

namespace lossless {
namespace {

// Runs the test of `dependency` on `in_z` (per column, whether it is in
// Z), which it leaves as it found it: round after round over the
// components until a round adds nothing. A dependency with nothing on its
// right (after the attributes of its left are taken out) is not run.
// False when the budget ran out.
bool TestOne(const AnalysisSchema& schema, ClosureEngine& closures,
             Budget& budget, std::vector<char>& in_z, DependencyTest* test) {
  const FunctionalDependency& fd = schema.dependencies[test->dependency];
  AttributeSet z = fd.left;
  for (std::uint32_t column : z) in_z[column] = 1;
  bool ok = true;
  for (bool grew = !fd.right.empty(); grew && ok;) {
    grew = false;
    ++test->rounds;
    for (std::size_t i = 0; i < schema.components.size(); ++i) {
      const AttributeSet& component = schema.components[i];
      AttributeSet part;
      std::copy_if(component.begin(), component.end(), std::back_inserter(part),
                   [&in_z](std::uint32_t column) { return in_z[column] != 0; });
      const long long before = closures.work();
      AttributeSet added;
      for (std::uint32_t column : closures.Of(part))
        if ((in_z[column] == 0) &&
            std::binary_search(component.begin(), component.end(), column))
          added.push_back(column);
      if (!budget.Spend(closures.work() - before +
                        static_cast<long long>(component.size()))) {
        ok = false;
        break;
      }
      if (test->visits.size() < DependencyTest::kMaxVisits)
        test->visits.push_back({i, added, test->rounds});
      if (added.empty()) continue;
      grew = true;
      for (std::uint32_t column : added) in_z[column] = 1;
      z = Union(z, added);
      test->growth.push_back({i, std::move(added), test->rounds});
    }
  }
  test->preserved =
      std::all_of(fd.right.begin(), fd.right.end(),
                  [&in_z](std::uint32_t column) { return in_z[column] != 0; });
  for (std::uint32_t column : z) in_z[column] = 0;
  test->z = std::move(z);
  if (test->preserved) test->visits.clear();
  return ok;
}

}  // namespace

PreservationResult TestPreservation(const AnalysisSchema& schema,
                                    ClosureEngine& closures, Budget& budget,
                                    std::size_t max_shown) {
  PreservationResult result;
  std::vector<char> in_z(schema.columns, 0);
  for (std::size_t d = 0; d < schema.dependencies.size(); ++d) {
    DependencyTest test;
    test.dependency = d;
    if (!TestOne(schema, closures, budget, in_z, &test)) {
      result.complete = false;
      break;
    }
    if (!test.preserved) {
      result.preserved = false;
      result.lost.push_back(d);
    }
    if (result.tests.size() < max_shown)
      result.tests.push_back(std::move(test));
  }
  return result;
}

}  // namespace lossless

// Dependency preservation by the polynomial test: for each dependency
// X -> Y, Z := X, then Z := Z ∪ ((Z ∩ Ri)+ ∩ Ri) over the components, round
// after round, until Z stops growing; X -> Y is preserved iff Y ⊆ Z.
#ifndef LOSSLESS_ANALYSIS_PRESERVATION_H_
#define LOSSLESS_ANALYSIS_PRESERVATION_H_

#include <cstddef>
#include <vector>

#include "closure.h"
#include "schema.h"

namespace lossless {

/// One growth of Z: component `component` added `added`.
struct Growth {
  std::size_t component;
  AttributeSet added;
};

/// The test of one dependency.
struct DependencyTest {
  std::size_t dependency;
  bool preserved = false;
  std::vector<Growth> growth;  // in order; the test stops once Y ⊆ Z
  AttributeSet z;              // Z when the test stopped
};

struct PreservationResult {
  bool preserved = true;              // no dependency lost (of those tested)
  std::vector<std::size_t> lost;      // indexes of the lost dependencies
  std::vector<DependencyTest> tests;  // the dependencies tested, in order
  bool complete = true;  // every dependency was tested within the budget
};

/// Tests every dependency of `schema` in input order, within `budget`;
/// keeps the growth of at most `max_shown` tests (the others keep only
/// their verdict in `lost`). `closures` must be an engine for
/// schema.dependencies with every dependency active.
PreservationResult TestPreservation(const AnalysisSchema& schema,
                                    ClosureEngine& closures, Budget& budget,
                                    std::size_t max_shown = 200);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_PRESERVATION_H_

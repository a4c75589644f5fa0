// Dependency preservation by the polynomial test: for each dependency
// X -> Y, Z := X, then Z := Z ∪ ((Z ∩ Ri)+ ∩ Ri) over the components, round
// after round, until a whole round adds nothing; X -> Y is preserved iff
// Y ⊆ Z. Z is always run to that end, so that it is the Z a student gets
// by hand, whether or not Y was reached earlier.
#ifndef LOSSLESS_ANALYSIS_PRESERVATION_H_
#define LOSSLESS_ANALYSIS_PRESERVATION_H_

#include <cstddef>
#include <vector>

#include "closure.h"
#include "schema.h"

namespace lossless {

/// One growth of Z: component `component` added `added` in round `round`
/// (from 1). As a visit, `added` may be empty: Z did not grow there.
struct Growth {
  std::size_t component;
  AttributeSet added;
  std::size_t round = 1;
};

/// The test of one dependency.
struct DependencyTest {
  std::size_t dependency;
  bool preserved = false;
  std::vector<Growth> growth;  // in order
  AttributeSet z;              // Z once a round added nothing
  std::size_t rounds = 0;      // the rounds run, the last adding nothing
                               // (0 for an empty Y: nothing to test)
  // A lost dependency's every visit of a component, in order, round by
  // round, those where Z did not grow too (the first kMaxVisits); empty
  // for a preserved one.
  std::vector<Growth> visits;
  static constexpr std::size_t kMaxVisits = 1'000;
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

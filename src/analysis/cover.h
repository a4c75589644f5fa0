// A minimal cover of the dependencies, in three steps, each in input
// order: right sides split into single attributes; extraneous left-side
// attributes removed (B of X -> A when A ∈ (X − B)+); redundant
// dependencies removed (X -> A when A ∈ X+ under the others that are
// left). The result is one minimal cover of several possible ones.
#ifndef LOSSLESS_ANALYSIS_COVER_H_
#define LOSSLESS_ANALYSIS_COVER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "closure.h"
#include "schema.h"

namespace lossless {

/// What one step of the cover did to the split dependency `dependency`
/// (X -> A): left out the left-side attribute `attribute` B, or
/// (redundant) the whole dependency; and the closure that shows it, which
/// holds A: (X − B)+ under the input's dependencies, or X+ under the
/// dependencies still kept but this one.
struct CoverStep {
  enum Kind { kExtraneous, kRedundant };
  Kind kind;
  std::size_t dependency;       // index into MinimalCover::reduced
  std::uint32_t attribute = 0;  // kExtraneous: the attribute left out
  AttributeSet closure;
};

struct MinimalCover {
  /// The dependencies with single right sides, as reduced by the steps
  /// (the left sides lose their extraneous attributes), and the input
  /// dependency each comes from. Where the split itself would not fit in
  /// the budget, the input's dependencies as they are.
  std::vector<FunctionalDependency> reduced;
  std::vector<std::size_t> split_from;
  /// The steps that left something out, in the order done.
  std::vector<CoverStep> steps;
  /// The indexes into `reduced` of the cover's dependencies, in order.
  std::vector<std::size_t> kept;
  /// The right sides were split (false: the split would not fit in the
  /// budget, and `reduced` holds the input's dependencies as they are).
  bool split = true;
  /// Every step was done within the budget; otherwise the dependencies
  /// kept are still equivalent to the input, but may not be minimal.
  bool complete = true;

  /// Split dependency d as it was before the steps.
  FunctionalDependency Split(const AnalysisSchema& schema,
                             std::size_t d) const {
    return {schema.dependencies[split_from[d]].left, reduced[d].right};
  }
  /// The cover's dependencies, in order.
  std::vector<FunctionalDependency> Dependencies() const {
    std::vector<FunctionalDependency> dependencies;
    std::transform(kept.begin(), kept.end(), std::back_inserter(dependencies),
                   [this](std::size_t d) { return reduced[d]; });
    return dependencies;
  }
};

/// A minimal cover of `schema`'s dependencies, within `budget`; `closures`
/// is an engine for schema.dependencies with every dependency active.
MinimalCover FindMinimalCover(const AnalysisSchema& schema,
                              ClosureEngine& closures, Budget& budget);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_COVER_H_

// A minimal cover of the dependencies, in three steps, each in input
// order: right sides split into single attributes; extraneous left-side
// attributes removed (B of X -> A when A ∈ (X − B)+); redundant
// dependencies removed (X -> A when A ∈ X+ under the others that are
// left). The result is one minimal cover of several possible ones.
#ifndef LOSSLESS_ANALYSIS_COVER_H_
#define LOSSLESS_ANALYSIS_COVER_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/closure.h"
#include "analysis/schema.h"

namespace lossless {

/// What one step of the cover did to the split dependency `dependency`:
/// left out the left-side attribute `attribute`, or (redundant) the whole
/// dependency.
struct CoverStep {
  enum Kind { kExtraneous, kRedundant };
  Kind kind;
  std::size_t dependency;       // index into MinimalCover::split
  std::uint32_t attribute = 0;  // kExtraneous: the attribute left out
};

struct MinimalCover {
  /// The dependencies with single right sides, and the input dependency
  /// each comes from.
  std::vector<FunctionalDependency> split;
  std::vector<std::size_t> split_from;
  /// The steps that left something out, in the order done.
  std::vector<CoverStep> steps;
  /// The indexes into `split` that are left, in order, and their left
  /// sides as reduced (parallel to `kept`).
  std::vector<std::size_t> kept;
  std::vector<FunctionalDependency> dependencies;
  /// Every step was done within the budget; otherwise `dependencies` is
  /// still equivalent to the input, but may not be minimal.
  bool complete = true;
};

/// A minimal cover of `schema`'s dependencies, within `budget`; `closures`
/// is an engine for schema.dependencies with every dependency active.
MinimalCover FindMinimalCover(const AnalysisSchema& schema,
                              ClosureEngine& closures, Budget& budget);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_COVER_H_

// X+ under a list of functional dependencies, in time linear in the
// dependencies that X reaches (the counter algorithm): each dependency
// counts the attributes of its left side not yet in the closure and fires
// when the count reaches zero.
#ifndef LOSSLESS_ANALYSIS_CLOSURE_H_
#define LOSSLESS_ANALYSIS_CLOSURE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "schema.h"

namespace lossless {

/// One step of a derivation: dependency `dependency` (its index in the
/// list) added the attributes `added`.
struct ClosureStep {
  std::size_t dependency;
  AttributeSet added;
};

/// X+ and how it was derived.
struct Closure {
  AttributeSet of;
  AttributeSet closure;
  std::vector<ClosureStep> steps;  // in the order the dependencies fired
};

class ClosureEngine {
 public:
  /// An engine for `dependencies` over the columns below `columns`; it
  /// keeps no reference to them. REQUIRES: every column < `columns`.
  ClosureEngine(const std::vector<FunctionalDependency>& dependencies,
                std::uint32_t columns);

  /// X+ (sorted). With `steps`, also which dependency added what, in
  /// order. Costs time in proportion to |X| and to the dependencies whose
  /// left side X+ reaches; each call adds its work to work().
  AttributeSet Of(const AttributeSet& x,
                  std::vector<ClosureStep>* steps = nullptr);

  /// Whether X+ holds every attribute for which `wanted` is true, of which
  /// there are `count`; stops as soon as it does. A column is wanted where
  /// wanted[column] != 0.
  bool Reaches(const AttributeSet& x, const std::vector<char>& wanted,
               std::size_t count);

  /// Whether X+ holds `attribute`.
  bool Reaches(const AttributeSet& x, std::uint32_t attribute);

  /// Leaves dependency `d` out of (or takes it back into) every later
  /// closure.
  void SetActive(std::size_t d, bool active) { active_[d] = active ? 1 : 0; }

  /// The number of columns.
  std::uint32_t columns() const {
    return static_cast<std::uint32_t>(in_stamp_.size());
  }

  /// The work of every call so far, in units of about one memory access.
  long long work() const { return work_; }

 private:
  // Runs the closure of `x`; `added(column)` is told of each new attribute
  // (the attributes of x too) and stops the run by returning true.
  // `fired(d, first)` is told of each dependency that fires, with the
  // position in the order of additions where its new attributes begin.
  void Run(const AttributeSet& x,
           const std::function<bool(std::uint32_t)>& added,
           const std::function<void(std::size_t, std::size_t)>& fired);

  std::vector<std::uint32_t> uses_begin_;  // per column, into uses_
  std::vector<std::uint32_t> uses_;        // dependencies by left column
  std::vector<std::uint32_t> left_size_;
  std::vector<std::uint32_t> right_begin_;  // per dependency, into right_
  std::vector<std::uint32_t> right_;
  std::vector<std::uint32_t> empty_left_;  // dependencies with X = {}
  std::vector<char> active_;
  // Per-call state, valid where its stamp is the current call's.
  std::vector<std::uint32_t> in_stamp_;
  std::vector<std::uint32_t> count_stamp_;
  std::vector<std::uint32_t> count_;
  std::vector<std::uint32_t> order_;  // the closure in order of addition
  std::uint32_t stamp_ = 0;
  long long work_ = 0;
};

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_CLOSURE_H_

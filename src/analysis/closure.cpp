/*
 * Computes attribute closures by counting down, for each dependency, the left-side attributes
 * still missing. The constructor indexes the dependencies by left column and packs their right
 * sides into one array. Run then does one closure, and Of and both forms of Reaches call it with
 * callbacks that decide when to stop and what to record. The per-call arrays are reused, so one
 * engine cannot run two closures at once.
 */
#include "closure.h"

#include <algorithm>

namespace lossless {

ClosureEngine::ClosureEngine(
    const std::vector<FunctionalDependency>& dependencies,
    std::uint32_t columns)
    : uses_begin_(std::size_t{columns} + 1, 0),
      active_(dependencies.size(), 1),
      in_stamp_(columns, 0),
      count_stamp_(dependencies.size(), 0),
      count_(dependencies.size(), 0) {
  // A counting sort: each count goes one slot to the right, so that after the running sum column
  // c's dependencies lie from uses_begin_[c] up to uses_begin_[c + 1]. Left sides {0, 2} and {2}
  // over three columns give 0, 1, 1, 3.
  for (const FunctionalDependency& dependency : dependencies)
    for (std::uint32_t column : dependency.left) ++uses_begin_[column + 1];
  for (std::size_t c = 0; c < columns; ++c)
    uses_begin_[c + 1] += uses_begin_[c];
  uses_.resize(uses_begin_[columns]);
  std::vector<std::uint32_t> at(uses_begin_.begin(), uses_begin_.end() - 1);
  right_begin_.push_back(0);
  for (std::size_t d = 0; d < dependencies.size(); ++d) {
    const FunctionalDependency& dependency = dependencies[d];
    for (std::uint32_t column : dependency.left)
      uses_[at[column]++] = static_cast<std::uint32_t>(d);
    left_size_.push_back(static_cast<std::uint32_t>(dependency.left.size()));
    // No column leads to such a dependency, so Run has to fire it from this list.
    if (dependency.left.empty())
      empty_left_.push_back(static_cast<std::uint32_t>(d));
    right_.insert(right_.end(), dependency.right.begin(),
                  dependency.right.end());
    right_begin_.push_back(static_cast<std::uint32_t>(right_.size()));
  }
}

void ClosureEngine::Run(
    const AttributeSet& x, const std::function<bool(std::uint32_t)>& added,
    const std::function<void(std::size_t, std::size_t)>& fired) {
  // cppcheck-suppress knownConditionTrueFalse
  if (++stamp_ == 0) {  // the stamps wrapped: start them afresh
    // Without the reset, a stamp left by a much earlier call could equal the new one and pass for
    // current. Zero is never a call's stamp, as it marks entries not yet touched.
    std::fill(in_stamp_.begin(), in_stamp_.end(), 0);
    std::fill(count_stamp_.begin(), count_stamp_.end(), 0);
    stamp_ = 1;
  }
  order_.clear();
  bool stop = false;
  auto add = [&](std::uint32_t column) {
    if (in_stamp_[column] == stamp_) return;
    in_stamp_[column] = stamp_;
    order_.push_back(column);
    stop = stop || added(column);
  };
  auto fire = [&](std::uint32_t d) {
    const std::size_t first = order_.size();
    std::uint32_t k = right_begin_[d];
    for (; k < right_begin_[d + 1] && !stop; ++k) add(right_[k]);
    work_ += k - right_begin_[d] + 1;
    // add() grows order_: cppcheck does not see it through the lambda.
    // cppcheck-suppress knownConditionTrueFalse
    if (order_.size() > first) fired(d, first);
  };
  work_ += static_cast<long long>(x.size()) + 1;
  for (std::uint32_t column : x) add(column);
  for (std::uint32_t d : empty_left_) {
    if (stop) return;
    if (active_[d] != 0) fire(d);
  }
  // order_ is also the work queue: fire() appends to it while this loop walks it, so the loop goes
  // by index, which stays valid when the vector grows.
  for (std::size_t next = 0; next < order_.size() && !stop; ++next) {
    const std::uint32_t column = order_[next];
    for (std::uint32_t k = uses_begin_[column];
         k < uses_begin_[column + 1] && !stop; ++k) {
      const std::uint32_t d = uses_[k];
      ++work_;
      if (count_stamp_[d] != stamp_) {
        count_stamp_[d] = stamp_;
        count_[d] = left_size_[d];
      }
      // An inactive dependency is still counted down but adds nothing.
      if (--count_[d] == 0 && (active_[d] != 0)) fire(d);
    }
  }
}

AttributeSet ClosureEngine::Of(const AttributeSet& x,
                               std::vector<ClosureStep>* steps) {
  Run(
      x, [](std::uint32_t) { return false; },
      [&](std::size_t d, std::size_t first) {
        if (steps == nullptr) return;
        AttributeSet added(order_.begin() + static_cast<std::ptrdiff_t>(first),
                           order_.end());
        std::sort(added.begin(), added.end());
        steps->push_back({d, std::move(added)});
      });
  AttributeSet closure = order_;
  std::sort(closure.begin(), closure.end());
  // The copy and the sort: a few units a column.
  work_ += 4 * static_cast<long long>(closure.size());
  return closure;
}

bool ClosureEngine::Reaches(const AttributeSet& x,
                            const std::vector<char>& wanted,
                            std::size_t count) {
  // The callback compares after an increment, so it would never see a count of zero.
  if (count == 0) return true;
  std::size_t seen = 0;
  bool all = false;
  Run(
      x,
      [&](std::uint32_t column) {
        // Run reports a column once, so `seen` counts distinct wanted columns even if x repeats
        // one.
        if ((wanted[column] != 0) && ++seen == count) all = true;
        return all;
      },
      [](std::size_t, std::size_t) {});
  return all;
}

bool ClosureEngine::Reaches(const AttributeSet& x, std::uint32_t attribute) {
  bool found = false;
  Run(
      x,
      [&](std::uint32_t column) {
        // Plain assignment is enough, since a true result stops the run before another column can
        // overwrite it.
        found = column == attribute;
        return found;
      },
      [](std::size_t, std::size_t) {});
  return found;
}

}  // namespace lossless

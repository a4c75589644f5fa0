#include "fixed_columns_verdict.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "agreement_verdict.h"
#include "column_graph.h"
#include "large_array.h"

namespace lossless {
namespace {

using Index = std::uint32_t;
using Columns = Resolution::Columns;

// True when the component from places `first` to `last` of `components`
// holds every attribute column that `given` marks 0, `count` of them, each
// counted once however often the component names it; `held` is room to
// work in.
bool HoldsEveryFixed(const ComponentList& components, Index first, Index last,
                     const LargeArray<char>& given, Index count,
                     std::vector<Index>& held) {
  if (last - first < count) return false;
  held.clear();
  for (Index k = first; k < last; ++k) {
    if (given[components.ids[k]] == 0) held.push_back(components.ids[k]);
  }
  std::sort(held.begin(), held.end());
  const auto distinct = std::unique(held.begin(), held.end());
  return static_cast<std::size_t>(distinct - held.begin()) == count;
}

// The dependencies of `r` that `kept` marks (all, where it is empty) by
// each column of their left sides: from column c to dependency d.
Graph LeftSideUsers(const Resolution& r, const std::vector<char>& kept) {
  std::vector<std::pair<Index, Index>> edges;
  for (std::size_t d = 0; d < r.dependencies.size(); ++d) {
    if (!kept.empty() && kept[d] == 0) continue;
    const Columns left = r.dependencies[d].left;
    std::transform(
        left.begin(), left.end(), std::back_inserter(edges),
        [d](Index c) { return std::make_pair(c, static_cast<Index>(d)); });
  }
  return MakeGraph(r.columns, edges);
}

// Per dependency of `r`, whether it can apply: every column of its left
// side can have two rows agree, as two rows hold it (`holders`, of the
// attribute columns) or a dependency that can apply has it on the right;
// worked out to a fixed point. None can apply with fewer than two rows.
std::vector<char> DependenciesThatCanApply(const Resolution& r,
                                           const std::vector<Index>& holders,
                                           std::size_t rows) {
  const std::size_t count = r.dependencies.size();
  std::vector<char> can_apply(count, 0);
  if (rows < 2) return can_apply;
  std::vector<char> agrees(r.columns, 0);
  for (Index c = 0; c < r.attribute_columns; ++c)
    agrees[c] = holders[c] >= 2 ? 1 : 0;
  // Per dependency its left-side columns that cannot agree yet.
  const Graph users = LeftSideUsers(r, {});
  std::vector<Index> waiting(count, 0);
  std::vector<Index> ready;
  for (std::size_t d = 0; d < count; ++d) {
    for (const Index c : r.dependencies[d].left) {
      if (agrees[c] == 0) ++waiting[d];
    }
    if (waiting[d] == 0) ready.push_back(static_cast<Index>(d));
  }
  while (!ready.empty()) {
    const Index d = ready.back();
    ready.pop_back();
    can_apply[d] = 1;
    for (const Index c : r.dependencies[d].right) {
      if (agrees[c] != 0) continue;
      agrees[c] = 1;
      for (Index k = users.begin[c]; k < users.begin[c + 1]; ++k) {
        if (--waiting[users.to[k]] == 0) ready.push_back(users.to[k]);
      }
    }
  }
  return can_apply;
}

// The closures of components under the dependencies that `kept` marks:
// per closure, a stamp on the columns it holds and on the dependencies it
// has begun to count off, so that no array is cleared between closures.
class Closures {
 public:
  Closures(const Resolution& r, const std::vector<char>& kept)
      : r_(r),
        users_(LeftSideUsers(r, kept)),
        column_stamp_(r.columns, 0),
        dependency_stamp_(r.dependencies.size(), 0),
        missing_(r.dependencies.size(), 0) {
    for (std::size_t d = 0; d < r.dependencies.size(); ++d) {
      if (kept[d] != 0 && r.dependencies[d].left.empty())
        empty_left_.push_back(static_cast<Index>(d));
    }
  }

  // Whether the closure of the columns from `first` to `last` holds every
  // attribute column, adding its steps (a column taken, or a dependency
  // counted off) to `*steps`; false once the steps pass `limit`.
  bool HoldsAll(const Index* first, const Index* last, std::uint64_t limit,
                std::uint64_t* steps) {
    ++stamp_;
    Index attributes = 0;
    queue_.clear();
    auto take = [&](Index c) {
      ++*steps;
      if (column_stamp_[c] == stamp_) return;
      column_stamp_[c] = stamp_;
      if (c < r_.attribute_columns) ++attributes;
      queue_.push_back(c);
    };
    std::for_each(first, last, take);
    for (const Index d : empty_left_) {
      for (const Index c : r_.dependencies[d].right) take(c);
    }
    while (!queue_.empty()) {
      if (*steps > limit) return false;
      const Index c = queue_.back();
      queue_.pop_back();
      for (Index k = users_.begin[c]; k < users_.begin[c + 1]; ++k) {
        const Index d = users_.to[k];
        ++*steps;
        if (dependency_stamp_[d] != stamp_) {
          dependency_stamp_[d] = stamp_;
          missing_[d] = static_cast<Index>(r_.dependencies[d].left.size());
        }
        if (--missing_[d] != 0) continue;
        for (const Index b : r_.dependencies[d].right) take(b);
      }
    }
    return attributes == r_.attribute_columns;
  }

 private:
  const Resolution& r_;
  Graph users_;
  std::vector<Index> empty_left_;
  std::vector<Index> column_stamp_;
  std::vector<Index> dependency_stamp_;
  std::vector<Index> missing_;
  std::vector<Index> queue_;
  Index stamp_ = 0;
};

// The attribute columns on the right side of a dependency that `kept`
// marks (all, where it is empty), touched at those alone; and how many.
Index MarkGiven(const Resolution& r, const std::vector<char>& kept,
                LargeArray<char>& given) {
  Index count = 0;
  for (std::size_t d = 0; d < r.dependencies.size(); ++d) {
    if (!kept.empty() && kept[d] == 0) continue;
    for (const Index c : r.dependencies[d].right) {
      if (c >= r.attribute_columns || given[c] != 0) continue;
      given[c] = 1;
      ++count;
    }
  }
  return count;
}

}  // namespace

bool NoRowHoldsTheFixedColumns(const ComponentList& components,
                               const Resolution& r) {
  // The array starts out zero, and is touched at the given columns alone.
  LargeArray<char> given(r.attribute_columns);
  const Index fixed = r.attribute_columns - MarkGiven(r, {}, given);
  const std::size_t rows = components.begins.size() - 1;
  std::vector<Index> held;
  for (std::size_t row = 0; row < rows; ++row) {
    if (HoldsEveryFixed(components, components.begins[row],
                        components.begins[row + 1], given, fixed, held))
      return false;
  }
  return true;
}

bool NoClosureOfAHolderHoldsAll(const ComponentList& components,
                                const Resolution& r, std::uint64_t work_limit) {
  const std::size_t rows = components.begins.size() - 1;
  const std::vector<char> can_apply = DependenciesThatCanApply(
      r, HolderCounts(components, r.attribute_columns), rows);
  LargeArray<char> given(r.attribute_columns);
  const Index fixed = r.attribute_columns - MarkGiven(r, can_apply, given);
  Closures closures(r, can_apply);
  std::uint64_t steps = 0;
  std::vector<Index> held;
  for (std::size_t row = 0; row < rows; ++row) {
    const Index first = components.begins[row];
    const Index last = components.begins[row + 1];
    if (!HoldsEveryFixed(components, first, last, given, fixed, held)) continue;
    const Index* ids = components.ids.data();
    if (closures.HoldsAll(ids + first, ids + last, work_limit, &steps) ||
        steps > work_limit)
      return false;
  }
  return true;
}

}  // namespace lossless

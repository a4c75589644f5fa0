#include "verdict_checks.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "column_graph.h"

namespace lossless {
namespace {

using Index = std::uint32_t;
constexpr Index kNone = UINT32_MAX;

// The first component (in row order) that reaches every node marked
// `needed` in `g`, where node `root` counts as held by every component, or
// kNone: a component reaches them exactly when it holds a node of every
// needed strongly connected component that no needed one reaches (each
// needed component is reached from one of those).
Index FirstComponentReachingAll(const Graph& g, const std::vector<char>& needed,
                                Index root, const ComponentList& components) {
  Index count = 0;
  const std::vector<Index> component = StrongComponents(g, &count);
  const auto nodes = static_cast<Index>(g.begin.size() - 1);
  std::vector<char> holds_needed(count, 0);
  for (Index v = 0; v < nodes; ++v) {
    if (needed[v] != 0) holds_needed[component[v]] = 1;
  }
  // Components in order from the sources: the highest number first.
  std::vector<std::vector<Index>> members(count);
  for (Index v = 0; v < nodes; ++v) members[component[v]].push_back(v);
  std::vector<char> reached_from_needed(count, 0);
  for (Index c = count; c-- > 0;) {
    const bool passes = reached_from_needed[c] != 0 || holds_needed[c] != 0;
    if (!passes) continue;
    for (Index v : members[c]) {
      for (Index k = g.begin[v]; k < g.begin[v + 1]; ++k) {
        if (component[g.to[k]] != c)
          reached_from_needed[component[g.to[k]]] = 1;
      }
    }
  }
  std::vector<char> top(count, 0);
  Index tops = 0;
  for (Index c = 0; c < count; ++c) {
    top[c] = holds_needed[c] != 0 && reached_from_needed[c] == 0 ? 1 : 0;
    if (top[c] != 0) ++tops;
  }
  // Every component holds the root; count the other tops each one holds.
  const Index root_top = top[component[root]] != 0 ? 1 : 0;
  std::vector<Index> last_row(count, kNone);
  const std::size_t rows = components.begins.size() - 1;
  for (std::size_t row = 0; row < rows; ++row) {
    Index hit = root_top;
    for (Index k = components.begins[row]; k < components.begins[row + 1];
         ++k) {
      const Index c = component[components.ids[k]];
      if (top[c] == 0 || c == component[root] || last_row[c] == row) continue;
      last_row[c] = static_cast<Index>(row);
      ++hit;
    }
    if (hit == tops) return static_cast<Index>(row);
  }
  return kNone;
}

// Split left sides: node per column, the root, and a node per dependency
// that any one of its left-side names reaches.
bool SplitGraphReachesAll(const ComponentList& components,
                          const Resolution& r) {
  const Index root = r.columns;
  const auto nodes = static_cast<Index>(r.columns + 1 + r.dependencies.size());
  std::vector<std::pair<Index, Index>> edges;
  for (std::size_t d = 0; d < r.dependencies.size(); ++d) {
    const Resolution::Dependency dep = r.dependencies[d];
    const auto middle = static_cast<Index>(r.columns + 1 + d);
    if (dep.left.empty()) edges.emplace_back(root, middle);
    std::transform(dep.left.begin(), dep.left.end(), std::back_inserter(edges),
                   [middle](Index c) { return std::make_pair(c, middle); });
    std::transform(dep.right.begin(), dep.right.end(),
                   std::back_inserter(edges),
                   [middle](Index c) { return std::make_pair(middle, c); });
  }
  std::vector<char> needed(nodes, 0);
  std::fill_n(needed.begin(), r.attribute_columns, 1);
  needed[root] = 1;
  return FirstComponentReachingAll(MakeGraph(nodes, edges), needed, root,
                                   components) != kNone;
}

// The edges A->B of single-name dependencies (and ->B) where one component
// holds both A and B; false when finding them would take more than
// `work_limit` steps.
bool HeldTogetherEdges(const ComponentList& components, const Resolution& r,
                       std::uint64_t work_limit,
                       std::vector<std::pair<Index, Index>>* edges) {
  const Index attributes = r.attribute_columns;
  const Index root = attributes;
  // The right-side columns wanted for each left-side column, chained.
  std::vector<Index> first_wanted(attributes, kNone);
  std::vector<Index> wanted_column;
  std::vector<Index> next_wanted;
  for (const Resolution::Dependency& dep : r.dependencies) {
    if (dep.left.size() > 1) continue;
    for (Index b : dep.right) {
      if (r.IsUnknown(b)) continue;
      if (dep.left.empty()) {
        edges->emplace_back(root, b);  // some component holds b
        continue;
      }
      const Index a = dep.left[0];
      if (r.IsUnknown(a)) continue;
      wanted_column.push_back(b);
      next_wanted.push_back(first_wanted[a]);
      first_wanted[a] = static_cast<Index>(wanted_column.size() - 1);
    }
  }
  // The rows of each column that some single-name left side holds.
  const std::size_t rows = components.begins.size() - 1;
  std::vector<Index> holders_begin(std::size_t{attributes} + 1, 0);
  for (const Index c : components.ids) {
    if (first_wanted[c] != kNone) ++holders_begin[c + 1];
  }
  for (Index c = 0; c < attributes; ++c)
    holders_begin[c + 1] += holders_begin[c];
  std::vector<Index> holders(holders_begin.back());
  std::vector<Index> place(holders_begin.begin(), holders_begin.end() - 1);
  for (std::size_t row = 0; row < rows; ++row) {
    for (Index k = components.begins[row]; k < components.begins[row + 1];
         ++k) {
      const Index c = components.ids[k];
      if (first_wanted[c] != kNone)
        holders[place[c]++] = static_cast<Index>(row);
    }
  }
  // For each such column A, its wanted columns marked, and every row that
  // holds A scanned for them.
  std::vector<Index> mark(attributes, kNone);
  std::uint64_t work = 0;
  for (Index a = 0; a < attributes; ++a) {
    if (first_wanted[a] == kNone) continue;
    for (Index w = first_wanted[a]; w != kNone; w = next_wanted[w])
      mark[wanted_column[w]] = a;
    for (Index k = holders_begin[a]; k < holders_begin[a + 1]; ++k) {
      const Index row = holders[k];
      work += components.begins[row + 1] - components.begins[row];
      if (work > work_limit) return false;
      for (Index j = components.begins[row]; j < components.begins[row + 1];
           ++j) {
        const Index b = components.ids[j];
        if (mark[b] != a || b == a) continue;
        edges->emplace_back(a, b);
        mark[b] = kNone;  // once is enough
      }
    }
    for (Index w = first_wanted[a]; w != kNone; w = next_wanted[w])
      mark[wanted_column[w]] = kNone;
  }
  return true;
}

}  // namespace

CheckedVerdict CheckVerdict(const ComponentList& components,
                            const Resolution& r, std::uint64_t work_limit,
                            std::uint32_t* deciding_row) {
  if (components.begins.size() <= 1) return CheckedVerdict::kNotLossless;
  if (!SplitGraphReachesAll(components, r)) return CheckedVerdict::kNotLossless;
  std::vector<std::pair<Index, Index>> edges;
  if (!HeldTogetherEdges(components, r, work_limit, &edges))
    return CheckedVerdict::kUndecided;
  const Index root = r.attribute_columns;
  std::vector<char> needed(std::size_t{root} + 1, 1);
  const Index row = FirstComponentReachingAll(MakeGraph(root + 1, edges),
                                              needed, root, components);
  if (row == kNone) return CheckedVerdict::kUndecided;
  if (deciding_row != nullptr) *deciding_row = row;
  return CheckedVerdict::kLossless;
}

}  // namespace lossless

#include "single_name_verdict.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

#include "column_graph.h"

namespace lossless {
namespace {

using Index = std::uint32_t;
constexpr Index kNone = UINT32_MAX;

// A union-find whose joins can be undone, last first: union by size and
// no path compression, so that a find takes logarithmic time and a join
// changes one parent.
class UndoableUnion {
 public:
  explicit UndoableUnion(std::size_t nodes) : parent_(nodes), size_(nodes, 1) {
    std::iota(parent_.begin(), parent_.end(), Index{0});
  }

  Index Find(Index v) const {
    while (parent_[v] != v) v = parent_[v];
    return v;
  }

  void Join(Index a, Index b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    if (size_[a] < size_[b]) std::swap(a, b);
    parent_[b] = a;
    size_[a] += size_[b];
    joined_.push_back(b);
  }

  // The joins so far, for UndoTo().
  std::size_t Mark() const { return joined_.size(); }

  // Undoes the joins made since Mark() gave `mark`.
  void UndoTo(std::size_t mark) {
    while (joined_.size() > mark) {
      const Index b = joined_.back();
      joined_.pop_back();
      size_[parent_[b]] -= size_[b];
      parent_[b] = b;
    }
  }

 private:
  std::vector<Index> parent_;
  std::vector<Index> size_;
  std::vector<Index> joined_;
};

// Lists in compressed rows: list k is items[begin[k]] up to
// items[begin[k + 1]].
struct Lists {
  std::vector<Index> begin;
  std::vector<Index> items;
};

// The lists of `count` keys from pairs (key, item), items in the order
// given.
Lists Group(Index count, const std::vector<std::pair<Index, Index>>& pairs) {
  Lists lists;
  lists.begin.assign(std::size_t{count} + 1, 0);
  for (const auto& pair : pairs) ++lists.begin[pair.first + 1];
  for (Index k = 0; k < count; ++k) lists.begin[k + 1] += lists.begin[k];
  lists.items.resize(pairs.size());
  std::vector<Index> place(lists.begin.begin(), lists.begin.end() - 1);
  for (const auto& pair : pairs) lists.items[place[pair.first]++] = pair.second;
  return lists;
}

// The rows that hold each attribute column, a row once per name it holds.
Lists HoldersOf(const ComponentList& components, Index attributes) {
  Lists holders;
  holders.begin.assign(std::size_t{attributes} + 1, 0);
  for (const Index c : components.ids) ++holders.begin[c + 1];
  for (Index c = 0; c < attributes; ++c)
    holders.begin[c + 1] += holders.begin[c];
  holders.items.resize(components.ids.size());
  std::vector<Index> place(holders.begin.begin(), holders.begin.end() - 1);
  const std::size_t rows = components.begins.size() - 1;
  for (std::size_t row = 0; row < rows; ++row) {
    for (Index k = components.begins[row]; k < components.begins[row + 1]; ++k)
      holders.items[place[components.ids[k]]++] = static_cast<Index>(row);
  }
  return holders;
}

// The walk down the forest of strongly connected components. Node row is
// `row`, node of column c is rows + c.
class ForestWalk {
 public:
  ForestWalk(const ComponentList& components, const Resolution& r,
             const Lists& members, const Lists& children)
      : rows_(static_cast<Index>(components.begins.size() - 1)),
        attributes_(r.attribute_columns),
        members_(members),
        children_(children),
        holders_(HoldersOf(components, r.attribute_columns)),
        joined_(std::size_t{rows_} + r.columns),
        tops_hit_(rows_, 0),
        seen_(rows_, kNone) {}

  // Walks down from root component `root`; false as soon as an attribute
  // is found apart from its top (no row then ends all distinguished).
  bool Walk(Index root) {
    std::vector<Visit> path;
    path.push_back({root, kNone, 0, 0});
    if (!Enter(path.back())) return false;
    while (!path.empty()) {
      Visit& at = path.back();
      const Index c = at.component;
      if (at.next_child == children_.begin[c + 1] - children_.begin[c]) {
        joined_.UndoTo(at.mark);
        path.pop_back();
        continue;
      }
      const Index child = children_.items[children_.begin[c] + at.next_child];
      ++at.next_child;
      const Index top = at.top;
      path.push_back({child, top, 0, 0});
      if (!Enter(path.back())) return false;
    }
    return true;
  }

  // Whether every attribute in the components from `root` down has a
  // holder. Below the node that every row holds, every row is joined to
  // every other in each column's graph, and so to each column that some
  // row holds: every row ends distinguished there exactly when one does.
  bool EveryAttributeHeldBelow(Index root) const {
    std::vector<Index> stack = {root};
    while (!stack.empty()) {
      const Index c = stack.back();
      stack.pop_back();
      for (Index k = members_.begin[c]; k < members_.begin[c + 1]; ++k) {
        const Index column = members_.items[k];
        if (column < attributes_ &&
            holders_.begin[column] == holders_.begin[column + 1])
          return false;
      }
      stack.insert(stack.end(), children_.items.begin() + children_.begin[c],
                   children_.items.begin() + children_.begin[c + 1]);
    }
    return true;
  }

  // The lowest row in the part of every top, or kNone.
  Index FirstRowOfEveryTop() const {
    for (Index row = 0; row < rows_; ++row) {
      if (tops_hit_[row] == tops_) return row;
    }
    return kNone;
  }

 private:
  // A component on the path from the root.
  struct Visit {
    Index component;
    Index top;         // the top attribute on the path, or kNone
    std::size_t mark;  // of joined_ before the component's holders
    Index next_child;
  };

  bool Enter(Visit& visit) {
    visit.mark = joined_.Mark();
    return Enter(visit.component, &visit.top);
  }

  // Adds the holders of the columns of `component`, takes its first
  // attribute as the top when the path has none, and checks that every
  // attribute of it is joined to the top.
  bool Enter(Index component, Index* top) {
    const Index first = members_.begin[component];
    const Index last = members_.begin[component + 1];
    for (Index k = first; k < last; ++k) {
      const Index c = members_.items[k];
      if (c >= attributes_) continue;
      for (Index h = holders_.begin[c]; h < holders_.begin[c + 1]; ++h)
        joined_.Join(holders_.items[h], rows_ + c);
    }
    if (*top == kNone) {
      for (Index k = first; k < last && *top == kNone; ++k) {
        if (members_.items[k] < attributes_) *top = members_.items[k];
      }
      if (*top == kNone) return true;
      CountTopRows(component);
    }
    const Index top_root = joined_.Find(rows_ + *top);
    for (Index k = first; k < last; ++k) {
      const Index c = members_.items[k];
      if (c < attributes_ && joined_.Find(rows_ + c) != top_root) return false;
    }
    return true;
  }

  // Counts a top for every row joined to it: such a row holds a column of
  // the top's component, as no component above holds an attribute. Every
  // row that holds one is joined to the top once every attribute of the
  // component is (which Enter() checks next; if one is not, no row ends
  // all distinguished and the count is not read).
  void CountTopRows(Index component) {
    ++tops_;
    for (Index k = members_.begin[component]; k < members_.begin[component + 1];
         ++k) {
      const Index c = members_.items[k];
      if (c >= attributes_) continue;
      for (Index h = holders_.begin[c]; h < holders_.begin[c + 1]; ++h) {
        const Index row = holders_.items[h];
        if (seen_[row] == component) continue;
        seen_[row] = component;
        ++tops_hit_[row];
      }
    }
  }

  Index rows_;
  Index attributes_;
  const Lists& members_;
  const Lists& children_;
  Lists holders_;
  UndoableUnion joined_;
  Index tops_ = 0;
  std::vector<Index> tops_hit_;
  std::vector<Index> seen_;  // the last component that counted each row
};

// The strongly connected component of every column of the graph of the
// dependencies of `r` (an edge A->B per dependency A->...,B,...; and from
// node r.columns, which every row holds, for an empty left side), their
// number and each one's parent component (kNone for a root), in `*forest`;
// false when a dependency that can change a cell has several names on the
// left, or a component has two parents.
struct Forest {
  std::vector<Index> component;
  Index count = 0;
  std::vector<Index> parent;
};

bool FindForest(const Resolution& r, Forest* forest) {
  std::vector<std::pair<Index, Index>> edges;
  for (const Resolution::Dependency& dep : r.dependencies) {
    if (dep.right.empty()) continue;  // changes nothing
    if (dep.left.size() > 1) return false;
    const Index a = dep.left.empty() ? r.columns : dep.left[0];
    std::transform(dep.right.begin(), dep.right.end(),
                   std::back_inserter(edges),
                   [a](Index b) { return std::make_pair(a, b); });
  }
  forest->component =
      StrongComponents(MakeGraph(r.columns + 1, edges), &forest->count);
  forest->parent.assign(forest->count, kNone);
  // Takes the edge's component as its end's parent; false on a second.
  auto one_parent = [forest](const std::pair<Index, Index>& edge) {
    const Index from = forest->component[edge.first];
    const Index to = forest->component[edge.second];
    Index& parent = forest->parent[to];
    if (from == to || parent == from) return true;
    if (parent != kNone) return false;
    parent = from;
    return true;
  };
  return std::all_of(edges.begin(), edges.end(), one_parent);
}

// The columns of each component of `forest`.
Lists MembersOf(const Forest& forest) {
  std::vector<std::pair<Index, Index>> pairs;
  pairs.reserve(forest.component.size());
  for (std::size_t c = 0; c < forest.component.size(); ++c)
    pairs.emplace_back(forest.component[c], static_cast<Index>(c));
  return Group(forest.count, pairs);
}

// The child components of each component of `forest`.
Lists ChildrenOf(const Forest& forest) {
  std::vector<std::pair<Index, Index>> pairs;
  for (Index c = 0; c < forest.count; ++c) {
    if (forest.parent[c] != kNone) pairs.emplace_back(forest.parent[c], c);
  }
  return Group(forest.count, pairs);
}

}  // namespace

SingleNameVerdict DecideBySingleNames(const ComponentList& components,
                                      const Resolution& r,
                                      std::uint32_t* deciding_row) {
  Forest forest;
  if (!FindForest(r, &forest)) return SingleNameVerdict::kDoesNotApply;
  const Lists members = MembersOf(forest);
  const Lists children = ChildrenOf(forest);
  ForestWalk walk(components, r, members, children);
  const Index every_row = forest.component[r.columns];
  for (Index c = 0; c < forest.count; ++c) {
    if (forest.parent[c] != kNone) continue;
    const bool holds =
        c == every_row ? walk.EveryAttributeHeldBelow(c) : walk.Walk(c);
    if (!holds) return SingleNameVerdict::kNotLossless;
  }
  const Index row = walk.FirstRowOfEveryTop();
  if (row == kNone) return SingleNameVerdict::kNotLossless;
  if (deciding_row != nullptr) *deciding_row = row;
  return SingleNameVerdict::kLossless;
}

}  // namespace lossless

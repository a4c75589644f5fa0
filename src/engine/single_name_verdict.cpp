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
             const Lists& holders, const Lists& members, const Lists& children)
      : rows_(static_cast<Index>(components.begins.size() - 1)),
        attributes_(r.attribute_columns),
        members_(members),
        children_(children),
        holders_(holders),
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
      const Index* children = children_.items.data();
      stack.insert(stack.end(), children + children_.begin[c],
                   children + children_.begin[c + 1]);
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
  const Lists& holders_;
  UndoableUnion joined_;
  Index tops_ = 0;
  std::vector<Index> tops_hit_;
  std::vector<Index> seen_;  // the last component that counted each row
};

// The strongly connected components of the graph of the dependencies of
// `r` (an edge A->B per dependency A->...,B,...; and from node r.columns,
// which every row holds, for an empty left side): each node's component,
// their number, and the edges between two components. Numbered so that
// every such edge goes from a higher number to a lower one. False when a
// dependency that can change a cell has several names on the left.
struct Condensation {
  std::vector<Index> component;
  Index count = 0;
  std::vector<std::pair<Index, Index>> edges;
};

bool Condense(const Resolution& r, Condensation* graph) {
  std::vector<std::pair<Index, Index>> edges;
  for (const Resolution::Dependency& dep : r.dependencies) {
    if (dep.right.empty()) continue;  // changes nothing
    if (dep.left.size() > 1) return false;
    const Index a = dep.left.empty() ? r.columns : dep.left[0];
    std::transform(dep.right.begin(), dep.right.end(),
                   std::back_inserter(edges),
                   [a](Index b) { return std::make_pair(a, b); });
  }
  graph->component =
      StrongComponents(MakeGraph(r.columns + 1, edges), &graph->count);
  for (const auto& [a, b] : edges) {
    const Index from = graph->component[a];
    const Index to = graph->component[b];
    if (from != to) graph->edges.emplace_back(from, to);
  }
  return true;
}

// A forest over groups of the nodes of a Condensation: each node's group
// (`component`, a strongly connected component or a union of them), their
// number and each one's parent group (kNone for a root).
struct Forest {
  std::vector<Index> component;
  Index count = 0;
  std::vector<Index> parent;
};

// The components of `graph`, each with the deepest of its parents (the
// depth counted along the parents kept) as its one parent: the graph of
// the dependencies without the edges from the other parents. `*exact` is
// true when every other parent is an ancestor of the one kept, so that
// the components above each one are the same as in `graph` and the forest
// has the dependencies' own verdict.
Forest DeepestParents(const Condensation& graph, bool* exact) {
  Forest forest;
  forest.component = graph.component;
  forest.count = graph.count;
  forest.parent.assign(graph.count, kNone);
  std::vector<std::pair<Index, Index>> into;  // (to, from)
  into.reserve(graph.edges.size());
  for (const auto& [from, to] : graph.edges) into.emplace_back(to, from);
  const Lists parents = Group(graph.count, into);
  // The parents have higher numbers: from the highest down, each
  // component's parents are placed before it.
  std::vector<Index> depth(graph.count, 0);
  // An ancestor of the parent kept lies less deep; where another parent
  // lies as deep, the forest is not exact, and no walk is needed to tell.
  bool shallower = true;
  bool several = false;  // some component has two parents
  for (Index c = graph.count; c-- > 0;) {
    Index& kept = forest.parent[c];
    for (Index k = parents.begin[c]; k < parents.begin[c + 1]; ++k) {
      const Index p = parents.items[k];
      if (kept == kNone || depth[p] > depth[kept]) kept = p;
    }
    if (kept == kNone) continue;
    depth[c] = depth[kept] + 1;
    for (Index k = parents.begin[c]; k < parents.begin[c + 1]; ++k) {
      const Index p = parents.items[k];
      if (p == kept) continue;
      several = true;
      shallower = shallower && depth[p] < depth[kept];
    }
  }
  *exact = shallower;
  if (!shallower || !several) return forest;
  // Ancestors by the order of a walk down the forest: p is an ancestor of
  // q (or q) when p's span holds q's.
  std::vector<std::pair<Index, Index>> down;
  for (Index c = 0; c < graph.count; ++c) {
    if (forest.parent[c] != kNone) down.emplace_back(forest.parent[c], c);
  }
  const Lists children = Group(graph.count, down);
  std::vector<Index> enter(graph.count, 0);
  std::vector<Index> leave(graph.count, 0);
  Index clock = 0;
  std::vector<std::pair<Index, Index>> stack;  // component, next child
  for (Index root = 0; root < graph.count; ++root) {
    if (forest.parent[root] != kNone) continue;
    enter[root] = clock++;
    stack.emplace_back(root, children.begin[root]);
    while (!stack.empty()) {
      auto& [c, next] = stack.back();
      if (next == children.begin[c + 1]) {
        leave[c] = clock++;
        stack.pop_back();
        continue;
      }
      const Index child = children.items[next++];
      enter[child] = clock++;
      stack.emplace_back(child, children.begin[child]);
    }
  }
  *exact = std::all_of(graph.edges.begin(), graph.edges.end(),
                       [&](const std::pair<Index, Index>& edge) {
                         const Index kept = forest.parent[edge.second];
                         return enter[edge.first] <= enter[kept] &&
                                leave[kept] <= leave[edge.first];
                       });
  return forest;
}

// A union-find of the components of a Condensation, each group of which
// keeps one parent group: joining two groups joins their parents, and
// when a group gets a second parent, the two parents are joined.
class ParentMerge {
 public:
  explicit ParentMerge(Index count)
      : group_(count), size_(count, 1), parent_(count, kNone) {
    std::iota(group_.begin(), group_.end(), Index{0});
  }

  Index Find(Index c) {
    while (group_[c] != c) c = group_[c] = group_[group_[c]];
    return c;
  }

  // The parent group of group `g` (a Find() result), or kNone.
  Index ParentOf(Index g) {
    if (parent_[g] == kNone) return kNone;
    const Index p = Find(parent_[g]);
    return p == g ? kNone : p;
  }

  // `from` gives an edge into `to`.
  void AddParent(Index from, Index to) {
    const Index g = Find(to);
    const Index p = Find(from);
    if (p == g) return;
    const Index old = ParentOf(g);
    if (old == kNone) {
      parent_[g] = p;
    } else if (old != p) {
      Join(old, p);
    }
  }

  // Joins the groups of `a` and `b`, and then their parents, and so on.
  void Join(Index a, Index b) {
    std::vector<std::pair<Index, Index>> work = {{a, b}};
    while (!work.empty()) {
      Index x = Find(work.back().first);
      Index y = Find(work.back().second);
      work.pop_back();
      if (x == y) continue;
      if (size_[x] < size_[y]) std::swap(x, y);
      // A parent that is the other group is none once they are one.
      Index px = ParentOf(x);
      Index py = ParentOf(y);
      if (px == y) px = kNone;
      if (py == x) py = kNone;
      group_[y] = x;
      size_[x] += size_[y];
      parent_[x] = px != kNone ? px : py;
      if (px != kNone && py != kNone) work.emplace_back(px, py);
    }
  }

 private:
  std::vector<Index> group_;
  std::vector<Index> size_;
  std::vector<Index> parent_;
};

// The components of `graph` in groups, each with one parent group at most
// and no group above itself: the parents of a component are joined into
// one group, then the parents of that group, and so on, and a ring of
// groups each the parent of the next is joined into one. The forest is
// that of the dependencies with edges added that make each group strongly
// connected (and, in the group of the node `every_row` that every row
// holds, which is joined with the groups above it, an empty left side for
// each of its columns): more dependencies than `graph` has.
Forest MergedParents(const Condensation& graph, Index every_row) {
  ParentMerge merge(graph.count);
  for (const auto& [from, to] : graph.edges) merge.AddParent(from, to);
  // The group of the node that every row holds has no parent: it is joined
  // with the groups above it (an empty left side for each of their
  // columns, more dependencies still).
  for (Index p; (p = merge.ParentOf(merge.Find(every_row))) != kNone;)
    merge.Join(every_row, p);
  // Each group has one parent at most; the rings are found by following
  // parents, each group once (state 1: on the present path; 2: done).
  std::vector<char> state(graph.count, 0);
  for (Index start = 0; start < graph.count; ++start) {
    std::vector<Index> path;
    Index g = merge.Find(start);
    while (g != kNone && state[g] == 0) {
      state[g] = 1;
      path.push_back(g);
      g = merge.ParentOf(g);
    }
    if (g != kNone && state[g] == 1) {
      // The path from g on is a ring: each member's parent is the next.
      for (auto at = std::find(path.begin(), path.end(), g); at != path.end();
           ++at)
        merge.Join(g, *at);
    }
    for (Index member : path) state[member] = 2;
  }
  Forest forest;
  std::vector<Index> number(graph.count, kNone);
  for (Index c = 0; c < graph.count; ++c) {
    const Index g = merge.Find(c);
    if (number[g] == kNone) number[g] = forest.count++;
  }
  forest.parent.assign(forest.count, kNone);
  for (Index c = 0; c < graph.count; ++c) {
    const Index g = merge.Find(c);
    const Index p = merge.ParentOf(g);
    if (p != kNone) forest.parent[number[g]] = number[p];
  }
  forest.component.reserve(graph.component.size());
  for (const Index c : graph.component)
    forest.component.push_back(number[merge.Find(c)]);
  return forest;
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

// The verdict of the dependencies whose graph has the components and
// parents of `forest` (see the header), with the lowest row that ends all
// distinguished in `*row` where it is lossless.
SingleNameVerdict WalkForest(const ComponentList& components,
                             const Resolution& r, const Lists& holders,
                             const Forest& forest, Index* row) {
  const Lists members = MembersOf(forest);
  const Lists children = ChildrenOf(forest);
  ForestWalk walk(components, r, holders, members, children);
  const Index every_row = forest.component[r.columns];
  for (Index c = 0; c < forest.count; ++c) {
    if (forest.parent[c] != kNone) continue;
    const bool holds =
        c == every_row ? walk.EveryAttributeHeldBelow(c) : walk.Walk(c);
    if (!holds) return SingleNameVerdict::kNotLossless;
  }
  *row = walk.FirstRowOfEveryTop();
  return *row == kNone ? SingleNameVerdict::kNotLossless
                       : SingleNameVerdict::kLossless;
}

}  // namespace

SingleNameVerdict DecideBySingleNames(const ComponentList& components,
                                      const Resolution& r,
                                      std::uint32_t* deciding_row, bool* exact,
                                      bool bounds) {
  Condensation graph;
  if (!Condense(r, &graph)) return SingleNameVerdict::kDoesNotApply;
  bool kept_all = false;
  const Forest deepest = DeepestParents(graph, &kept_all);
  if (exact != nullptr) *exact = kept_all;
  if (!kept_all && !bounds) return SingleNameVerdict::kDoesNotApply;
  const Lists holders = HoldersOf(components, r.attribute_columns);
  Index row = kNone;
  // Fewer dependencies: lossless there is lossless here, and the row that
  // ends all distinguished there does so here.
  const SingleNameVerdict fewer =
      WalkForest(components, r, holders, deepest, &row);
  if (kept_all || fewer == SingleNameVerdict::kLossless) {
    if (fewer == SingleNameVerdict::kLossless && deciding_row != nullptr)
      *deciding_row = row;
    return fewer;
  }
  // More dependencies: not lossless there is not lossless here.
  if (WalkForest(components, r, holders,
                 MergedParents(graph, graph.component[r.columns]),
                 &row) == SingleNameVerdict::kNotLossless)
    return SingleNameVerdict::kNotLossless;
  return SingleNameVerdict::kDoesNotApply;
}

}  // namespace lossless

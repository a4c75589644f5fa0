/*
 * Lays edges out in compressed rows with a counting sort, and finds strong components by a
 * depth-first search that keeps its call stack in a vector, so that a long path cannot exhaust the
 * machine stack. Nothing is kept between calls.
 */
#include "column_graph.h"

#include <algorithm>

namespace lossless {
namespace {

using Index = std::uint32_t;
constexpr Index kNone = UINT32_MAX;

}  // namespace

Graph MakeGraph(Index nodes,
                const std::vector<std::pair<Index, Index>>& edges) {
  Graph g;
  g.begin.assign(std::size_t{nodes} + 1, 0);
  // Counts stand one place up, so that the running sums become row starts: edges from nodes 0, 0
  // and 2 of three give 0 2 0 1, then 0 2 2 3.
  for (const auto& edge : edges) ++g.begin[edge.first + 1];
  for (Index v = 0; v < nodes; ++v) g.begin[v + 1] += g.begin[v];
  g.to.resize(edges.size());
  std::vector<Index> place(g.begin.begin(), g.begin.end() - 1);
  for (const auto& edge : edges) g.to[place[edge.first]++] = edge.second;
  return g;
}

std::vector<Index> StrongComponents(const Graph& g, Index* count) {
  const auto nodes = static_cast<Index>(g.begin.size() - 1);
  std::vector<Index> order(nodes, kNone);  // discovery order
  std::vector<Index> low(nodes, 0);
  std::vector<Index> component(nodes, kNone);
  std::vector<Index> stack;
  std::vector<std::pair<Index, Index>> calls;  // node, next edge
  Index discovered = 0;
  *count = 0;
  for (Index start = 0; start < nodes; ++start) {
    if (order[start] != kNone) continue;
    calls.emplace_back(start, g.begin[start]);
    order[start] = low[start] = discovered++;
    stack.push_back(start);
    while (!calls.empty()) {
      // These references dangle once calls grows or shrinks: the edge is advanced before the push,
      // and v copied before the pop.
      auto& [v, edge] = calls.back();
      if (edge < g.begin[v + 1]) {
        const Index w = g.to[edge++];
        if (order[w] == kNone) {
          order[w] = low[w] = discovered++;
          stack.push_back(w);
          calls.emplace_back(w, g.begin[w]);
        } else if (component[w] == kNone) {
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      const Index done = v;
      calls.pop_back();
      if (!calls.empty())
        low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      // A lower low means that an earlier node still on the stack is reachable, so the component
      // stays open.
      if (low[done] != order[done]) continue;
      Index w = kNone;
      do {
        w = stack.back();
        stack.pop_back();
        component[w] = *count;
      } while (w != done);
      ++*count;
    }
  }
  return component;
}

}  // namespace lossless

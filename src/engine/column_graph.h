// A directed graph over numbered nodes (the tableau's columns, and such)
// and its strongly connected components, shared by the one-sided verdict
// checks and the single-name verdict.
#ifndef LOSSLESS_COLUMN_GRAPH_H_
#define LOSSLESS_COLUMN_GRAPH_H_

#include <cstdint>
#include <utility>
#include <vector>

namespace lossless {

/// A directed graph in compressed rows: the edges of node v go to
/// to[begin[v]] up to to[begin[v + 1]].
struct Graph {
  std::vector<std::uint32_t> begin;
  std::vector<std::uint32_t> to;
};

/// The graph of `nodes` nodes and the edges (from, to), each kept in the
/// order given. REQUIRES: every end is below `nodes`.
Graph MakeGraph(
    std::uint32_t nodes,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& edges);

/// The strongly connected component of every node of `g` (Tarjan's, without
/// recursion), numbered in the order they are completed, so that every edge
/// between two components goes from a higher number to a lower one; their
/// number goes to `*count`. Costs time in proportion to the graph.
std::vector<std::uint32_t> StrongComponents(const Graph& g,
                                            std::uint32_t* count);

}  // namespace lossless

#endif  // LOSSLESS_COLUMN_GRAPH_H_

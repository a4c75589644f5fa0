// The verdict, without a chase, of a decomposition whose dependencies all
// have one name on the left (or none), where its dependency graph branches
// only downwards or the graph's bounds from both sides decide; in time
// near linear in the input, where the chase of such an
// input may change a number of cells that grows with the square of it
// (a star with a lone leaf, a chain with a gap).
//
// Why it holds. Under dependencies A->B alone, the rows that agree on B
// once nothing more changes are the least equivalence that holds the
// holders of B together and contains the agreement on every A with A->B:
// unrolled, rows r and s agree on B exactly when they are joined in the
// graph of rows and columns in which a row meets each column it holds,
// restricted to anc(B), the columns from which B is reached along the
// dependencies (B among them). Row r ends with B's distinguished symbol
// exactly when it is joined to column B there: call those rows Reach(B).
// For a column R of anc(B), anc(R) lies within anc(B), so Reach(R) lies
// within one part of B's graph: within Reach(B) when R and B are joined in
// B's graph, and apart from it otherwise. Take as tops one attribute of
// each strongly connected component of the dependency graph that holds an
// attribute and is reached from no other such component; every attribute
// B's anc() holds a top. A row that ends all distinguished is in Reach(B)
// for every attribute B, tops included, and so joins B, in B's graph, to
// every top S in anc(B). Conversely, where every attribute B is joined in
// its graph to a top in anc(B), a row in every top's Reach(S) is in every
// Reach(B).
//
// When every strongly connected component of the dependency graph has one
// parent component at most (stars, chains, trees, and the like), anc(B) is
// the path from a root down to B's component. A walk down the forest then
// adds each component's holders to a union-find of rows and columns when
// it enters the component and takes them out again when it leaves (union by
// size without path compression, every join undone in turn), and asks
// there whether each attribute is joined to the one top above it (or in
// its own component), and which rows are joined to each top: time in
// proportion to the input times the logarithm of the rows and columns,
// memory in proportion to the input.
//
// A component may have several parents and still a path above it: anc()
// of a component is the component and anc() of each parent, so where every
// parent lies on the path above the lowest one (A->B, B->C and A->C), the
// edges from the others change no anc(), and the walk keeps the lowest
// parent alone. Where the parents lie apart, the chase's result still
// grows with the dependencies (each column's classes only join when there
// are more; it is the least fixed point of a larger rule), so two forests
// bound it: keeping the lowest parent alone drops dependencies, and a
// lossless verdict there is one here, with a row that ends all
// distinguished; joining the parents of each component into one
// component (and that one's parents, and so on, and a ring of components
// each the parent of the next into one), as dependencies that close each
// joined component into a cycle would, adds dependencies, and a verdict
// of not lossless there is one here.
//
// The chase treats a name that no component holds as a column of its own
// held by no row, and so does this: it carries agreement along paths but
// joins no rows. A dependency with an empty left side holds for every pair
// of rows, as one from a column that every row holds would: below such a
// column every row is joined to every other, and ends distinguished in
// each attribute that some row holds. An attribute that no component holds has
// no row in its Reach(), and no row ends all distinguished. A decomposition
// without components has no row that ends all distinguished; one without
// attributes and with a component has one.
#ifndef LOSSLESS_SINGLE_NAME_VERDICT_H_
#define LOSSLESS_SINGLE_NAME_VERDICT_H_

#include <cstdint>

#include "dekompozicio.h"
#include "resolve.h"

namespace lossless {

enum class SingleNameVerdict { kLossless, kNotLossless, kDoesNotApply };

/// The verdict of the chase (tableau::chase()) on `components` under the
/// dependencies of `r` (resolved against the same decomposition's names),
/// when every dependency with a non-empty right side has one name on the
/// left or none; kDoesNotApply otherwise, after time in proportion to the
/// dependencies alone. Exact (`*exact` true, when not null) where the
/// parents of every strongly connected component of the graph of their
/// columns (an edge A->B per dependency A->...,B,...; from a node that
/// every row holds for ->...,B,...) lie on one path from a root, the
/// others above the lowest: the components above each one are then those
/// above that parent, a path, as in a forest. Elsewhere it tries the
/// forest that keeps the lowest parent alone (fewer dependencies: where
/// that is lossless, so is the input) and then the forest whose
/// components' parents are joined into one component (more dependencies:
/// where that is not lossless, neither is the input), and says
/// kDoesNotApply where neither decides; without `bounds` it says
/// kDoesNotApply there at once, after time in proportion to the
/// dependencies and columns. With kLossless, `*deciding_row`
/// (when not null) is a row that a chase to the end leaves all
/// distinguished: the lowest-numbered such row where the verdict is
/// exact. Costs time in proportion to the input times the logarithm of its
/// rows and columns, and memory in proportion to the input.
SingleNameVerdict DecideBySingleNames(const ComponentList& components,
                                      const Resolution& r,
                                      std::uint32_t* deciding_row = nullptr,
                                      bool* exact = nullptr,
                                      bool bounds = true);

}  // namespace lossless

#endif  // LOSSLESS_SINGLE_NAME_VERDICT_H_

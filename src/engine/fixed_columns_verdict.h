// A one-sided verdict for the inputs in which some attributes can never be
// gained: most random decompositions, where the dependencies name a small
// part of the attributes on their right sides and no component holds all
// the others.
//
// Why it holds. The chase only ever changes cells of a dependency's right
// side, so a cell of an attribute column that no dependency has on the
// right (a fixed column) keeps the symbol it was built with: the
// distinguished one exactly where the row's component holds the attribute.
// A row that ends all distinguished therefore holds every fixed column
// from the start. If no component holds them all, no row ends all
// distinguished, and the decomposition is not lossless. The converse does
// not hold (a component may hold every fixed column and its row still lack
// another), so a false answer decides nothing.
//
// Closer: a dependency that can never apply (a column of its left side can
// never have two rows agree: two rows do not hold it, and no dependency
// that can apply has it on the right) changes no cell, so only those that
// can apply make a column change; and a row ends with the distinguished
// symbol only in the columns of its component's closure under the
// dependencies (the chase is sound: give the row's own symbols the values
// of one tuple and every other symbol those of another, the two tuples
// agreeing exactly on the closure; the rows become those two tuples, which
// satisfy the dependencies, so no symbol that the chase makes equal to
// another can have two values there). Where no component that holds every
// fixed column has a closure that holds every attribute, no row ends all
// distinguished.
#ifndef LOSSLESS_FIXED_COLUMNS_VERDICT_H_
#define LOSSLESS_FIXED_COLUMNS_VERDICT_H_

#include <cstdint>

#include "dekompozicio.h"
#include "resolve.h"

namespace lossless {

/// True when no component of `components` holds every attribute column
/// that no dependency of `r` (resolved against the same decomposition's
/// names) has on its right side: then no row of the chase ends all
/// distinguished. False when some component holds them all, whatever the
/// verdict. Costs time in proportion to the dependencies' names and the
/// components, plus the names of the components with as many names as
/// there are fixed columns, up to the first that holds them all; memory a
/// byte per column.
bool NoRowHoldsTheFixedColumns(const ComponentList& components,
                               const Resolution& r);

/// True when no component that holds every attribute column fixed under
/// the dependencies of `r` that can apply has a closure under them that
/// holds every attribute column; then no row of the chase ends all
/// distinguished. False when some has, or (whatever the verdict) when the
/// closures would take more than `work_limit` steps (a step: a column taken
/// into a closure, or a dependency it counts off). Costs a pass over the
/// components' names and time in proportion to the dependencies besides
/// the closures; memory in proportion to the columns and dependencies.
bool NoClosureOfAHolderHoldsAll(const ComponentList& components,
                                const Resolution& r, std::uint64_t work_limit);

}  // namespace lossless

#endif  // LOSSLESS_FIXED_COLUMNS_VERDICT_H_

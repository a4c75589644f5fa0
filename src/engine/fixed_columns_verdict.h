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
#ifndef LOSSLESS_FIXED_COLUMNS_VERDICT_H_
#define LOSSLESS_FIXED_COLUMNS_VERDICT_H_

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

}  // namespace lossless

#endif  // LOSSLESS_FIXED_COLUMNS_VERDICT_H_

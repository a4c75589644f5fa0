// A one-sided verdict for the inputs whose every row ends all
// distinguished because every row comes to agree on every column: many
// dependencies whose left side every component holds (the same three
// names held by every component, each dependency giving one more name),
// where the chase changes a number of cells that grows with the square of
// the input before the first row is all distinguished.
//
// Why it holds. A column that every row holds is one class from the start
// (every row has its distinguished symbol); with a single row every column
// is. When every row agrees on a dependency's left side (an empty one
// included), the chase makes every row agree on its right side. So the
// columns reached from those by such dependencies, in the manner of an
// attribute closure, end as one class each; and the class of a column
// that some row holds holds that row's distinguished symbol. If every
// attribute column is reached and held, every row ends all distinguished.
// The converse does not hold (rows may end all distinguished without all
// of them agreeing), so a false answer decides nothing.
#ifndef LOSSLESS_AGREEMENT_VERDICT_H_
#define LOSSLESS_AGREEMENT_VERDICT_H_

#include <cstdint>
#include <vector>

#include "dekompozicio.h"
#include "resolve.h"

namespace lossless {

/// The number of rows of `components` that hold each of the first
/// `attributes` columns, a row once however often its component names the
/// column. Costs a pass over the components' names.
std::vector<std::uint32_t> HolderCounts(const ComponentList& components,
                                        std::uint32_t attributes);

/// True when the rule above shows that the chase of `components` under the
/// dependencies of `r` (resolved against the same decomposition's names)
/// leaves every row all distinguished (then row 0 is the lowest-numbered
/// such row); false when it does not show it, whatever the verdict. False
/// without components. Costs time and memory in proportion to the input.
bool EveryRowEndsAllDistinguished(const ComponentList& components,
                                  const Resolution& r);

}  // namespace lossless

#endif  // LOSSLESS_AGREEMENT_VERDICT_H_

// Two one-sided checks that decide the verdict of many inputs in time near
// linear in the input, where the chase may need time and memory in
// proportion to the square of it (a long chain with a gap, a star). Each
// looks only at single names: a graph over the columns, whose strongly
// connected components tell which columns a component's row can reach.
//
// Not lossless: with every left side split into its single names (A,B->C
// read as A->C and B->C), no component reaches all attributes. A row ends
// with the distinguished symbol of a column only where the column is in
// the closure of the row's component under the dependencies (the chase
// only ever applies dependencies that hold); splitting a left side only
// adds consequences, so the closure lies within what the component reaches
// in the graph. If no component reaches every attribute, no row ends all
// distinguished.
//
// Lossless: with only the dependencies A->B (and ->B) where one component
// holds both A and B, some component reaches all attributes. A row that
// holds the distinguished symbol of A agrees on A with the component that
// holds A and B, so the dependency gives it that component's distinguished
// symbol of B; with an empty left side every row agrees with the holder of
// B. Step by step along the path, the row of a component that reaches every
// attribute ends all distinguished.
//
// Neither check alone decides every input: the closure of a component is
// not the set of its final distinguished columns (components A and B with
// A->B: the closure of A is everything, yet the decomposition is not
// lossless), which is why each check restricts the graph the way it does.
#ifndef LOSSLESS_VERDICT_CHECKS_H_
#define LOSSLESS_VERDICT_CHECKS_H_

#include <cstdint>

#include "dekompozicio.h"
#include "resolve.h"

namespace lossless {

enum class CheckedVerdict { kLossless, kNotLossless, kUndecided };

/// The verdict on `components` under the dependencies of `r` (resolved
/// against the same decomposition's names) where one of the two checks
/// decides it, and kUndecided where neither does. Costs time and memory in
/// proportion to the input; the lossless check gives up (kUndecided) rather
/// than spend more than `work_limit` steps on finding which pairs of
/// columns one component holds together. With kLossless, `*deciding_row`
/// (when not null) is the first component in their order that the lossless
/// check shows to reach every attribute: its row ends all distinguished.
CheckedVerdict CheckVerdict(const ComponentList& components,
                            const Resolution& r, std::uint64_t work_limit,
                            std::uint32_t* deciding_row = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_VERDICT_CHECKS_H_

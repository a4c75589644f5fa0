// The homework analyses by brute force over every subset of at most 8
// columns, straight from their definitions: the yardstick of the analysis
// engine (src/analysis/). Sets are bit masks over the columns.
#ifndef LOSSLESS_TESTS_REFERENCE_ANALYSIS_REFERENCE_H_
#define LOSSLESS_TESTS_REFERENCE_ANALYSIS_REFERENCE_H_

#include <cstdint>
#include <vector>

#include "schema.h"

namespace lossless {
namespace reference {

using Mask = std::uint32_t;

struct Fd {
  Mask left;
  Mask right;
};

std::vector<Fd> Masks(const std::vector<FunctionalDependency>& dependencies);
Mask MaskOf(const AttributeSet& set);
AttributeSet SetOf(Mask mask);

/// X+ under `fds`, applying them until nothing changes.
Mask Closure(Mask x, const std::vector<Fd>& fds);

/// The minimal subsets K of `target` with K+ ⊇ target, ascending.
std::vector<Mask> Keys(Mask target, const std::vector<Fd>& fds);

/// "BCNF", "3NF", "2NF" or "1NF" of the projection of `fds` onto `target`,
/// by the definitions over every X ⊆ target and A ∈ X+ ∩ target − X.
const char* NormalFormOf(Mask target, const std::vector<Fd>& fds);

/// Whether X -> Y follows from the union of the projections of `fds` onto
/// the components (each as every S -> S+ ∩ Ri).
bool Preserved(const Fd& fd, const std::vector<Mask>& components,
               const std::vector<Fd>& fds);

/// X+ under that union of projections: the Z at which the polynomial test
/// of preservation ends.
Mask ProjectedClosure(Mask x, const std::vector<Mask>& components,
                      const std::vector<Fd>& fds);

/// Whether `a` and `b` have the same closure of every subset of `columns`.
bool Equivalent(const std::vector<Fd>& a, const std::vector<Fd>& b,
                int columns);

}  // namespace reference
}  // namespace lossless

#endif  // LOSSLESS_TESTS_REFERENCE_ANALYSIS_REFERENCE_H_

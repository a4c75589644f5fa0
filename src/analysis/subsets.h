// X+ ∩ T for every subset X of a small set of attributes T, as bit masks
// over T's attributes (bit k for T[k]): what the keys and the normal forms
// of a projection are read from when T is small.
#ifndef LOSSLESS_ANALYSIS_SUBSETS_H_
#define LOSSLESS_ANALYSIS_SUBSETS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "closure.h"
#include "schema.h"

namespace lossless {

/// The most attributes of a T whose subsets are searched one by one.
constexpr std::size_t kMaxSubsetAttributes = 20;

struct SubsetTable {
  AttributeSet target;                // T
  std::vector<std::uint32_t> closed;  // per mask X: the mask of X+ ∩ T
  bool complete = false;              // closed is filled

  std::uint32_t Full() const {
    return static_cast<std::uint32_t>((std::uint64_t{1} << target.size()) - 1);
  }
  bool IsSuperkey(std::uint32_t mask) const { return closed[mask] == Full(); }
  /// A superkey from which no attribute can be left out.
  bool IsKey(std::uint32_t mask) const;
  /// Every key, by size and then by mask.
  std::vector<AttributeSet> Keys() const;
  /// The attributes of `mask`, as columns.
  AttributeSet Attributes(std::uint32_t mask) const;
};

/// The table of `target` under the dependencies of `closures`, within
/// `budget` (incomplete when it runs out first).
/// REQUIRES: target.size() <= kMaxSubsetAttributes.
SubsetTable BuildSubsetTable(const AttributeSet& target,
                             ClosureEngine& closures, Budget& budget);

/// The masks of `bits` bits with exactly `size` bits set, ascending
/// (Gosper's enumeration), while `visit(mask)` returns true.
template <typename Visit>
bool ForEachMaskOfSize(std::size_t bits, std::size_t size, Visit visit) {
  if (size > bits) return true;
  if (size == 0) return visit(std::uint32_t{0});
  const std::uint64_t last = std::uint64_t{1} << bits;
  for (std::uint64_t mask = (std::uint64_t{1} << size) - 1; mask < last;) {
    if (!visit(static_cast<std::uint32_t>(mask))) return false;
    const std::uint64_t low = mask & (~mask + 1);
    const std::uint64_t ripple = mask + low;
    mask = (((ripple ^ mask) >> 2) / low) | ripple;
  }
  return true;
}

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_SUBSETS_H_

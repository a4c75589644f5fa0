/*
 * Builds the table of closures for all subsets of a small target and reads keys from it. A mask
 * serves as both the subset and its index in closed, so the queries may be used only once the
 * table is complete.
 */
#include "subsets.h"

#include <algorithm>

namespace lossless {

// Leaving out single attributes is enough, because a subset of a set that is no superkey is none
// either. Mask 0 is a key when the empty set already determines the target.
bool SubsetTable::IsKey(std::uint32_t mask) const {
  if (!IsSuperkey(mask)) return false;
  for (std::uint32_t rest = mask; rest != 0; rest &= rest - 1) {
    const std::uint32_t bit = rest & (~rest + 1);
    if (IsSuperkey(mask & ~bit)) return false;
  }
  return true;
}

std::vector<AttributeSet> SubsetTable::Keys() const {
  std::vector<AttributeSet> keys;
  for (std::size_t size = 0; size <= target.size(); ++size) {
    ForEachMaskOfSize(target.size(), size, [&](std::uint32_t mask) {
      if (IsKey(mask)) keys.push_back(Attributes(mask));
      return true;
    });
  }
  return keys;
}

AttributeSet SubsetTable::Attributes(std::uint32_t mask) const {
  AttributeSet set;
  for (std::size_t k = 0; k < target.size(); ++k)
    if ((mask & (std::uint32_t{1} << k)) != 0U) set.push_back(target[k]);
  return set;
}

SubsetTable BuildSubsetTable(const AttributeSet& target,
                             ClosureEngine& closures, Budget& budget) {
  SubsetTable table;
  table.target = target;
  const std::size_t masks = std::size_t{1} << target.size();
  // Refuse at once what the budget cannot pay for even at one unit a mask.
  if (budget.left() < static_cast<long long>(masks)) {
    // Brings the budget to exactly -1, so that later work sees it as exhausted too.
    budget.Spend(budget.left() + 1);
    return table;
  }
  table.closed.assign(masks, 0);
  AttributeSet x;
  for (std::size_t mask = 0; mask < masks; ++mask) {
    x.clear();
    for (std::size_t k = 0; k < target.size(); ++k)
      if ((mask & (std::size_t{1} << k)) != 0U) x.push_back(target[k]);
    const long long before = closures.work();
    std::uint32_t closed = 0;
    for (std::uint32_t column : closures.Of(x)) {
      // Turns columns into positions and drops those outside the target: for target {2, 5, 7} the
      // closure {2, 4, 7} becomes 101.
      const auto at = std::lower_bound(target.begin(), target.end(), column);
      if (at != target.end() && *at == column)
        closed |= std::uint32_t{1} << (at - target.begin());
    }
    table.closed[mask] = closed;
    if (!budget.Spend(closures.work() - before +
                      static_cast<long long>(target.size()))) {
      table.closed.clear();
      return table;
    }
  }
  table.complete = true;
  return table;
}

}  // namespace lossless

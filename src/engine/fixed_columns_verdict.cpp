#include "fixed_columns_verdict.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "large_array.h"

namespace lossless {

bool NoRowHoldsTheFixedColumns(const ComponentList& components,
                               const Resolution& r) {
  using Index = std::uint32_t;
  const Index attributes = r.attribute_columns;
  // The attribute columns on some right side, touched at those alone: the
  // array starts out zero.
  LargeArray<char> on_right(attributes);
  Index changing = 0;
  for (const Resolution::Dependency dep : r.dependencies) {
    for (const Index c : dep.right) {
      if (c >= attributes || on_right[c] != 0) continue;
      on_right[c] = 1;
      ++changing;
    }
  }
  const Index fixed = attributes - changing;
  // Only a component of at least as many names can hold them all; its
  // names are counted once each.
  const std::size_t rows = components.begins.size() - 1;
  std::vector<Index> held;
  for (std::size_t row = 0; row < rows; ++row) {
    const Index first = components.begins[row];
    const Index last = components.begins[row + 1];
    if (last - first < fixed) continue;
    held.clear();
    for (Index k = first; k < last; ++k) {
      if (on_right[components.ids[k]] == 0) held.push_back(components.ids[k]);
    }
    std::sort(held.begin(), held.end());
    const auto distinct = std::unique(held.begin(), held.end());
    if (static_cast<std::size_t>(distinct - held.begin()) == fixed)
      return false;
  }
  return true;
}

}  // namespace lossless

/*
 * Collects names in a batch of fixed capacity and resolves them in one call to the index,
 * appending an id per name to the caller's array.
 */
#include "look_ups.h"

#include <algorithm>

namespace lossless {

LookUps::LookUps(NameIndex& index, LargeArray<std::uint32_t>& ids,
                 std::size_t expected, NameIndex::Places* places)
    : index_(index), ids_(ids), places_(places) {
  const std::size_t capacity =
      std::max<std::size_t>(1, std::min(expected, NameBatch::kMax));
  batch_.capacity = capacity;
  batch_.names = std::make_unique<std::string_view[]>(capacity);
  batch_.keys = std::make_unique<std::uint64_t[]>(capacity);
}

void LookUps::Submit() {
  submitted_ += batch_.size;
  const std::size_t at = ids_.size();
  // Resized before data() is taken below, since growing may move the array.
  ids_.resize(at + batch_.size);
  index_.FindOrAddAll(batch_.names.get(), batch_.keys.get(), batch_.size,
                      ids_.data() + at, at, places_);
  batch_.size = 0;
}

}  // namespace lossless

// The look-ups of a decomposition's names, in batches: the reader splits
// and keys the names of its lines into a batch, and a full batch is looked
// up at once, which lets the name table fetch the buckets of a batch ahead.
#ifndef LOSSLESS_LOOK_UPS_H_
#define LOSSLESS_LOOK_UPS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "large_array.h"
#include "name_index.h"

namespace lossless {

/// Names split and keyed (NameIndex::Key()) but not looked up yet: `size`
/// of them, with room for `capacity`.
struct NameBatch {
  // The most names of a batch.
  static constexpr std::size_t kMax = 512;
  std::size_t size = 0;
  std::size_t capacity = 0;
  std::unique_ptr<std::string_view[]> names;
  std::unique_ptr<std::uint64_t[]> keys;
};

class LookUps {
 public:
  /// Appends to `ids` the numbers in `index` of the names of the batches,
  /// in order (adding the new names); a batch holds up to
  /// min(expected, NameBatch::kMax) names. Where `places` is given, keeps
  /// it up to date for the list `ids` (see NameIndex::FindOrAddAll()).
  LookUps(NameIndex& index, LargeArray<std::uint32_t>& ids,
          std::size_t expected, NameIndex::Places* places = nullptr);
  LookUps(const LookUps&) = delete;
  LookUps& operator=(const LookUps&) = delete;

  /// The batch to fill; Submit() it once it is full (size == capacity).
  NameBatch& batch() { return batch_; }

  /// Looks the batch up and starts an empty one. Throws std::bad_alloc when
  /// memory runs out.
  void Submit();

  /// The number of names handed over so far, and in the current batch.
  std::size_t names() const { return submitted_ + batch_.size; }

  /// Looks up the current batch.
  void Finish() { Submit(); }

 private:
  NameIndex& index_;
  LargeArray<std::uint32_t>& ids_;
  NameIndex::Places* places_;
  NameBatch batch_;
  std::size_t submitted_ = 0;
};

}  // namespace lossless

#endif  // LOSSLESS_LOOK_UPS_H_

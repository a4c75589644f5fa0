// A compact open-addressing hash map from 64-bit keys to 32-bit values, for
// the many small entries of the tableau's cells and row groups.
#ifndef LOSSLESS_FLAT_MAP_H_
#define LOSSLESS_FLAT_MAP_H_

#include <cstdint>
#include <vector>

namespace lossless {

class FlatMap {
 public:
  /// Value returned by Find for a key that is not in the map.
  static constexpr std::uint32_t kMissing = UINT32_MAX;

  /// The value stored under `key`, or kMissing.
  /// REQUIRES: key != UINT64_MAX (reserved to mark free slots).
  std::uint32_t Find(std::uint64_t key) const {
    if (slots_.empty()) return kMissing;
    for (std::size_t slot = Home(key);; slot = (slot + 1) & mask_) {
      if (slots_[slot].key == key) return slots_[slot].value;
      if (slots_[slot].key == kFree) return kMissing;
    }
  }

  /// Stores `value` under `key`, replacing an earlier value.
  /// REQUIRES: key != UINT64_MAX.
  void Put(std::uint64_t key, std::uint32_t value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    std::size_t slot = Home(key);
    while (slots_[slot].key != kFree && slots_[slot].key != key)
      slot = (slot + 1) & mask_;
    if (slots_[slot].key == kFree) ++size_;
    slots_[slot] = {key, value};
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint64_t kFree = UINT64_MAX;

  // A key and its value side by side: a look-up touches one cache line.
  struct Slot {
    std::uint64_t key;
    std::uint32_t value;
  };

  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
  }

  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2,
                          Slot{kFree, 0});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    shift_ = 64;
    for (std::size_t n = slots_.size(); n > 1; n >>= 1) --shift_;
    size_ = 0;
    for (const Slot& slot : old) {
      if (slot.key != kFree) Put(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
};

}  // namespace lossless

#endif  // LOSSLESS_FLAT_MAP_H_

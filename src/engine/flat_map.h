// A compact open-addressing hash map from 64-bit keys to 32-bit values, for
// the many small entries of the tableau's cells and row groups.
#ifndef LOSSLESS_FLAT_MAP_H_
#define LOSSLESS_FLAT_MAP_H_

#include <cstdint>
#include <vector>

#include "hash_seed.h"
#include "port.h"

namespace lossless {

class FlatMap {
 public:
  /// Value returned by Find for a key that is not in the map.
  static constexpr std::uint32_t kMissing = UINT32_MAX;

  /// The value stored under `key`, or kMissing.
  /// REQUIRES: key != UINT64_MAX (reserved to mark free slots).
  std::uint32_t Find(std::uint64_t key) const {
    if (keys_.empty()) return kMissing;
    for (std::size_t slot = Slot(key);; slot = (slot + 1) & mask_) {
      if (keys_[slot] == key) return values_[slot];
      if (keys_[slot] == kFree) return kMissing;
    }
  }

  /// Stores `value` under `key`, replacing an earlier value.
  /// REQUIRES: key != UINT64_MAX.
  void Put(std::uint64_t key, std::uint32_t value) {
    if ((size_ + 1) * 2 > keys_.size())
      Grow(keys_.empty() ? 16 : keys_.size() * 2);
    std::size_t slot = Slot(key);
    std::size_t walked = 0;
    while (keys_[slot] != kFree && keys_[slot] != key) {
      slot = (slot + 1) & mask_;
      if (++walked > kFarWalk && multiplier_ == kFixedMultiplier) {
        // Keys that meet under the fixed multiplier: this run's random one
        // from now on, in a table of the same size.
        multiplier_ = HashMultiplier();
        Grow(keys_.size());
        slot = Slot(key);
        walked = 0;
      }
    }
    if (keys_[slot] == kFree) ++size_;
    keys_[slot] = key;
    values_[slot] = value;
  }

  /// Removes `key` and its value, if it is there.
  void Erase(std::uint64_t key) {
    if (keys_.empty()) return;
    std::size_t hole = Slot(key);
    while (keys_[hole] != key) {
      if (keys_[hole] == kFree) return;
      hole = (hole + 1) & mask_;
    }
    // The keys after the hole that may stand in it move back, so that no
    // search stops early at the hole.
    for (std::size_t next = (hole + 1) & mask_; keys_[next] != kFree;
         next = (next + 1) & mask_) {
      const std::size_t home = Slot(keys_[next]);
      if (((next - home) & mask_) >= ((next - hole) & mask_)) {
        keys_[hole] = keys_[next];
        values_[hole] = values_[next];
        hole = next;
      }
    }
    keys_[hole] = kFree;
    --size_;
  }

  /// Fetches the slot where a look-up of `key` starts into the cache.
  void Prefetch(std::uint64_t key) const {
    if (!keys_.empty()) PrefetchLine(&keys_[Slot(key)]);
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint64_t kFree = UINT64_MAX;

  std::size_t Slot(std::uint64_t key) const {
    return static_cast<std::size_t>(
        KeptHashBits((key * multiplier_) >> shift_));
  }

  void Grow(std::size_t slots) {
    std::vector<std::uint64_t> old_keys(slots, kFree);
    std::vector<std::uint32_t> old_values(old_keys.size());
    old_keys.swap(keys_);
    old_values.swap(values_);
    mask_ = keys_.size() - 1;
    shift_ = 64;
    for (std::size_t n = keys_.size(); n > 1; n >>= 1) --shift_;
    size_ = 0;
    for (std::size_t i = 0; i < old_keys.size(); ++i) {
      if (old_keys[i] != kFree) Put(old_keys[i], old_values[i]);
    }
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
  // A fixed multiplier spreads the keys of rows and columns, numbered in
  // order, more evenly than a random one; a walk of more than kFarWalk
  // slots trades it for good for this run's random one (HashMultiplier()).
  static constexpr std::uint64_t kFixedMultiplier = 0x9E3779B97F4A7C15ULL;
  static constexpr std::size_t kFarWalk = 64;
  std::uint64_t multiplier_ = kFixedMultiplier;
};

}  // namespace lossless

#endif  // LOSSLESS_FLAT_MAP_H_

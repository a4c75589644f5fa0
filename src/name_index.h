// The distinct names of a decomposition: numbers them in the order they are
// first added, finds a name's number again, and sorts them once. Names are
// views into text blocks that the index keeps alive, so no name is copied.
#ifndef LOSSLESS_NAME_INDEX_H_
#define LOSSLESS_NAME_INDEX_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "text_block.h"

namespace lossless {

class NameIndex {
 public:
  static constexpr std::uint32_t kMissing = UINT32_MAX;

  /// Keeps `block` alive as long as this index (and its copies) live.
  void Keep(const TextBlock& block);

  /// The number of `name`, added first if it is new (numbers count from 0
  /// in the order of adding).
  /// REQUIRES: the bytes of `name` lie in a block given to Keep().
  std::uint32_t FindOrAdd(std::string_view name);

  /// The hash key of `name`, for the two calls below.
  static std::uint64_t Key(std::string_view name);

  /// A name of at most kShortName bytes is its own key: ShortKey(bytes,
  /// size) == Key(name), where byte k of the name is bits 8k to 8k + 7 of
  /// `bytes` (the others 0) and `size` its length.
  static constexpr std::size_t kShortName = 7;
  static std::uint64_t ShortKey(std::uint64_t bytes, std::size_t size) {
    return bytes | (std::uint64_t{size} << 56);
  }

  /// Asks the processor to fetch the slot where a name of `key` is looked
  /// for first, ahead of FindOrAdd(name, key).
  void Prefetch(std::uint64_t key) const;

  /// FindOrAdd(name), with `key` == Key(name) already worked out.
  std::uint32_t FindOrAdd(std::string_view name, std::uint64_t key);

  /// The number of `name`, or kMissing.
  std::uint32_t Find(std::string_view name) const;

  /// The name numbered `id`. REQUIRES: id < size().
  std::string_view name(std::uint32_t id) const { return names_[id]; }

  std::size_t size() const { return names_.size(); }

  /// For every number, the position of its name among all names in
  /// ascending byte order (bytes as unsigned values, a name before every
  /// longer name that begins with it). Computed on the first call after a
  /// name was added.
  const LargeVector<std::uint32_t>& Ranks() const;

  /// The numbers of all names in ascending byte order; see Ranks().
  std::vector<std::uint32_t> Sorted() const;

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t id = kMissing;
  };

  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
  }
  bool Matches(const Slot& slot, std::uint64_t key,
               std::string_view name) const;
  void Grow();
  void Sort() const;

  std::vector<TextBlock> blocks_;
  LargeVector<std::string_view> names_;
  LargeVector<Slot> slots_;
  unsigned shift_ = 64;
  mutable LargeVector<std::uint32_t> ranks_;
};

}  // namespace lossless

#endif  // LOSSLESS_NAME_INDEX_H_

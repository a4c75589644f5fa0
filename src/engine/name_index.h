// The distinct names of a decomposition: numbers them in the order they are
// first added, finds a name's number again, and sorts them once. Names are
// views into text blocks that the index keeps alive, so no name is copied.
#ifndef LOSSLESS_NAME_INDEX_H_
#define LOSSLESS_NAME_INDEX_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "hash_seed.h"
#include "port.h"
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

  /// The hash key of `name`, for the two calls below: a short name's own
  /// bytes, a longer name's keyed hash under this run's HashSeed().
  static std::uint64_t Key(std::string_view name);

  /// A name of at most kShortName bytes is its own key: ShortKey(bytes,
  /// size) == Key(name), where byte k of the name is bits 8k to 8k + 7 of
  /// `bytes` (the others 0) and `size` its length.
  static constexpr std::size_t kShortName = 7;
  static std::uint64_t ShortKey(std::uint64_t bytes, std::size_t size) {
    return bytes | (std::uint64_t{size} << 56);
  }

  /// FindOrAdd(name), with `key` == Key(name) already worked out.
  std::uint32_t FindOrAdd(std::string_view name, std::uint64_t key);

  /// Where each name stands in a list of names looked up in order (the
  /// place of a name is its position in that list): by number, the first
  /// and the last place of each name.
  struct Places {
    LargeArray<std::uint32_t> first;
    LargeArray<std::uint32_t> last;
  };

  /// ids[k] = FindOrAdd(names[k], keys[k]) for k from 0 to count - 1, in
  /// that order; the look-ups overlap their waits for memory. Where
  /// `places` is given, names[k] stands at place `place` + k of the list
  /// that `places` keeps up to date (it holds an entry for every number
  /// given so far).
  void FindOrAddAll(const std::string_view* names, const std::uint64_t* keys,
                    std::size_t count, std::uint32_t* ids,
                    std::size_t place = 0, Places* places = nullptr);

  /// Frees the memory of the look-up table, for an owner that is done
  /// looking names up but keeps their numbers and texts. The next
  /// FindOrAdd() builds it again (in time proportional to the names); until
  /// then Find() and FindAll() still answer, but each look-up costs time in
  /// proportion to the names.
  void ReleaseTable();

  /// The number of `name`, or kMissing.
  std::uint32_t Find(std::string_view name) const;

  /// ids[k] = Find(names[k]) for k from 0 to count - 1; the look-ups
  /// overlap their waits for memory.
  void FindAll(const std::string_view* names, std::size_t count,
               std::uint32_t* ids) const;

  /// The name numbered `id`. REQUIRES: id < size().
  std::string_view name(std::uint32_t id) const { return names_[id]; }

  std::size_t size() const { return names_.size(); }

  /// For every number, the position of its name among all names in
  /// ascending byte order (bytes as unsigned values, a name before every
  /// longer name that begins with it). Computed on the first call after a
  /// name was added.
  const LargeArray<std::uint32_t>& Ranks() const;

  /// The numbers of all names in ascending byte order; see Ranks().
  std::vector<std::uint32_t> Sorted() const;

 private:
  // The look-up table: buckets of one cache line, each with room for
  // kBucketSize names (their keys and numbers); a full bucket passes
  // further names on to the next one.
  static constexpr unsigned kBucketSize = 5;
  struct Bucket {
    std::uint64_t keys[kBucketSize];
    std::uint32_t ids[kBucketSize];
    std::uint32_t used;
  };
  static_assert(sizeof(Bucket) == 64, "a bucket fills one cache line");

  // The first bucket of `key`: the top bits of the key times the
  // multiplier. The table starts on a fixed multiplier, which spreads the
  // short names of a common stem and a number more evenly than a random one
  // does, and takes this run's random multiplier (HashMultiplier()) for
  // good once a look-up walks past kFarWalk full buckets: names chosen to
  // meet under the fixed one then cost one rebuild of the table.
  static constexpr std::uint64_t kFixedMultiplier = 0x9E3779B97F4A7C15ULL;
  static constexpr unsigned kFarWalk = 8;
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>(
        KeptHashBits((key * multiplier_) >> shift_));
  }
  // Asks the processor to fetch the bucket where `key` is looked for first.
  // No test of the table's being there: GCC splits such a test off and then
  // drops the outlined prefetch as a call without effect.
  // REQUIRES: the table is not empty.
  void Prefetch(std::uint64_t key) const { PrefetchLine(&buckets_[Home(key)]); }

  // Where `key` (of the name `name`) stands in the table, or where it would
  // go: the bucket, and the slot that holds it when `found`, otherwise the
  // bucket's first free slot. The one walk over the buckets of the index:
  // each bucket is looked at as a whole, its keys compared without a branch
  // each, and a full bucket passes the search on to the next one.
  struct Place {
    std::size_t bucket;
    unsigned slot;
    bool found;
  };
  template <bool kMatch>
  Place Probe(std::uint64_t key, std::string_view name) const;
  // The number of the name at `place`; when it is not there, `id`, put
  // there under `key` first (the caller appends a new name).
  std::uint32_t Take(const Place& place, std::uint64_t key, std::uint32_t id);
  std::uint32_t FindWithoutTable(std::string_view name) const;
  template <bool kPlaces>
  void FindOrAddEach(const std::string_view* names, const std::uint64_t* keys,
                     std::size_t count, std::uint32_t* ids, std::uint32_t place,
                     Places* places);
  void Grow(std::size_t count);
  Place PlaceNew(const Place& place, std::uint64_t key, std::string_view name);
  void TakeRandomMultiplier();
  void Sort() const;

  std::vector<TextBlock> blocks_;
  LargeArray<std::string_view> names_;
  LargeArray<Bucket> buckets_;  // empty until the first name, or released
  unsigned shift_ = 64;
  std::uint64_t multiplier_ = kFixedMultiplier;
  // Worked out on the first call of Ranks() after a name was added.
  mutable LargeArray<std::uint32_t> ranks_;
};

}  // namespace lossless

#endif  // LOSSLESS_NAME_INDEX_H_

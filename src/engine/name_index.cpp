#include "name_index.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace lossless {
namespace {

// The first 8 bytes of `name`, zero-padded, as a number that orders like
// the bytes taken as unsigned values.
std::uint64_t Prefix(std::string_view name) {
  std::uint64_t prefix = 0;
  for (std::size_t k = 0; k < 8; ++k) {
    const std::uint64_t byte =
        k < name.size() ? static_cast<unsigned char>(name[k]) : 0;
    prefix = (prefix << 8) | byte;
  }
  return prefix;
}

// A name's number and the first 8 bytes of it, as Prefix() gives them.
struct Prefixed {
  std::uint64_t prefix;
  std::uint32_t id;
};

// Sorts `items` by prefix, keeping the order of equal prefixes: with a
// least-significant-digit radix sort, 16 bits a pass (passes whose digit is
// the same for all are skipped), where there are enough items to pay for
// its table of counts; otherwise by comparisons.
void RadixSort(LargeArray<Prefixed>& items) {
  constexpr std::size_t kRadixFrom = std::size_t{1} << 12;
  if (items.size() < kRadixFrom) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Prefixed& a, const Prefixed& b) {
                       return a.prefix < b.prefix;
                     });
    return;
  }
  LargeArray<Prefixed> other(items.size());
  std::vector<std::size_t> count(std::size_t{1} << 16);
  for (unsigned shift = 0; shift < 64; shift += 16) {
    std::fill(count.begin(), count.end(), 0);
    for (const auto& item : items) ++count[(item.prefix >> shift) & 0xFFFF];
    if (count[(items.front().prefix >> shift) & 0xFFFF] == items.size())
      continue;
    std::size_t sum = 0;
    for (std::size_t& c : count) sum += std::exchange(c, sum);
    for (const auto& item : items)
      other[count[(item.prefix >> shift) & 0xFFFF]++] = item;
    items.swap(other);
  }
}

}  // namespace

void NameIndex::Keep(const TextBlock& block) {
  if (blocks_.empty() || blocks_.back() != block) blocks_.push_back(block);
}

// A name of at most 7 bytes is its own key: its bytes and its length, with
// the top bit clear. A longer name is keyed by its hash with the top bit
// set, and compared byte for byte when the keys match.
std::uint64_t NameIndex::Key(std::string_view name) {
  if (name.size() <= kShortName) {
    std::uint64_t bytes = 0;
    for (std::size_t k = 0; k < name.size(); ++k) {
      bytes |= std::uint64_t{static_cast<unsigned char>(name[k])} << (8 * k);
    }
    return ShortKey(bytes, name.size());
  }
  return HashBytes(name) | (std::uint64_t{1} << 63);
}

// Kept beside their callers, so that the compiler can inline the walk.
// Without kMatch the walk only looks for room (for a name known to be
// new).
template <bool kMatch>
inline NameIndex::Place NameIndex::Probe(std::uint64_t key,
                                         std::string_view name) const {
  const std::size_t mask = buckets_.size() - 1;
  for (std::size_t b = Home(key);; b = (b + 1) & mask) {
    const Bucket& bucket = buckets_[b];
    if (kMatch) {
      unsigned match = 0;
      for (unsigned j = 0; j < kBucketSize; ++j)
        match |= static_cast<unsigned>(bucket.keys[j] == key) << j;
      match &= (1U << bucket.used) - 1;
      // A short name is its key, so its first match is the name; a long
      // one is compared in full.
      if (key >> 63 == 0) {
        if (match != 0) return {b, LowestBit(match), true};
      } else {
        for (; match != 0; match &= match - 1) {
          const unsigned slot = LowestBit(match);
          if (names_[bucket.ids[slot]] == name) return {b, slot, true};
        }
      }
    }
    if (bucket.used != kBucketSize) return {b, bucket.used, false};
  }
}

inline std::uint32_t NameIndex::Take(const Place& place, std::uint64_t key,
                                     std::uint32_t id) {
  Bucket& bucket = buckets_[place.bucket];
  if (place.found) return bucket.ids[place.slot];
  bucket.keys[bucket.used] = key;
  bucket.ids[bucket.used] = id;
  ++bucket.used;
  return id;
}

// A new name's place, where a far walk under the fixed multiplier first
// makes the table take the run's random one.
inline NameIndex::Place NameIndex::PlaceNew(const Place& place,
                                            std::uint64_t key,
                                            std::string_view name) {
  const std::size_t walked = (place.bucket - Home(key)) & (buckets_.size() - 1);
  if (walked <= kFarWalk || multiplier_ != kFixedMultiplier) return place;
  TakeRandomMultiplier();
  return Probe<true>(key, name);
}

void NameIndex::TakeRandomMultiplier() {
  multiplier_ = HashMultiplier();
  Grow(buckets_.size() * 3 * kBucketSize / 4);  // the same size
}

std::uint32_t NameIndex::FindWithoutTable(std::string_view name) const {
  for (std::uint32_t id = 0; id < names_.size(); ++id) {
    if (names_[id] == name) return id;
  }
  return kMissing;
}

std::uint32_t NameIndex::Find(std::string_view name) const {
  if (buckets_.empty()) return FindWithoutTable(name);
  const Place place = Probe<true>(Key(name), name);
  return place.found ? buckets_[place.bucket].ids[place.slot] : kMissing;
}

void NameIndex::FindAll(const std::string_view* names, std::size_t count,
                        std::uint32_t* ids) const {
  if (buckets_.empty()) {
    for (std::size_t k = 0; k < count; ++k) ids[k] = FindWithoutTable(names[k]);
    return;
  }
  // As in FindOrAddAll(), in parts whose keys stay at hand.
  constexpr std::size_t kPart = 256;
  constexpr std::size_t kAhead = 16;
  std::uint64_t keys[kPart];
  for (std::size_t first = 0; first < count; first += kPart) {
    const std::size_t part = std::min(kPart, count - first);
    for (std::size_t k = 0; k < part; ++k) {
      keys[k] = Key(names[first + k]);
      if (k < kAhead) Prefetch(keys[k]);
    }
    for (std::size_t k = 0; k < part; ++k) {
      if (k + kAhead < part) Prefetch(keys[k + kAhead]);
      const Place place = Probe<true>(keys[k], names[first + k]);
      ids[first + k] =
          place.found ? buckets_[place.bucket].ids[place.slot] : kMissing;
    }
  }
}

std::uint32_t NameIndex::FindOrAdd(std::string_view name) {
  return FindOrAdd(name, Key(name));
}

std::uint32_t NameIndex::FindOrAdd(std::string_view name, std::uint64_t key) {
  // Up to 3/4 of the room: a bucket rarely overflows, and the table takes
  // about 17 bytes a name.
  if (4 * (names_.size() + 1) > std::size_t{3} * kBucketSize * buckets_.size())
    Grow(names_.size() + 1);
  const Place place = Probe<true>(key, name);
  if (place.found) return buckets_[place.bucket].ids[place.slot];
  const auto id = static_cast<std::uint32_t>(names_.size());
  Take(PlaceNew(place, key, name), key, id);
  names_.push_back(name);
  ranks_.clear();
  return id;
}

void NameIndex::FindOrAddAll(const std::string_view* names,
                             const std::uint64_t* keys, std::size_t count,
                             std::uint32_t* ids, std::size_t place,
                             Places* places) {
  // Room for all of them first, so that nothing grows in the loop below.
  if (4 * (names_.size() + count) >
      std::size_t{3} * kBucketSize * buckets_.size())
    Grow(names_.size() + count);
  if (names_.capacity() < names_.size() + count)
    names_.reserve(std::max(2 * names_.capacity(), names_.size() + count));
  if (count != 0) ranks_.clear();
  if (places == nullptr) {
    FindOrAddEach<false>(names, keys, count, ids, 0, nullptr);
    return;
  }
  // Room for a new name's places, written without a test of the room.
  const std::size_t known = names_.size();
  for (LargeArray<std::uint32_t>* list : {&places->first, &places->last}) {
    // Fourfold, as a copy of the places costs more than the room.
    if (list->capacity() < known + count)
      list->reserve(std::max(4 * list->capacity(), known + count));
    list->resize(known + count);
  }
  FindOrAddEach<true>(names, keys, count, ids,
                      static_cast<std::uint32_t>(place), places);
  places->first.resize(names_.size());
  places->last.resize(names_.size());
}

// The loop of FindOrAddAll(), with or without the places: a new name's
// first and last place, a known name's last.
template <bool kPlaces>
void NameIndex::FindOrAddEach(const std::string_view* names,
                              const std::uint64_t* keys, std::size_t count,
                              std::uint32_t* ids, std::uint32_t place,
                              Places* places) {
  const auto known = [&](std::size_t k, std::uint32_t id) {
    ids[k] = id;
    if (kPlaces) places->last[id] = place + static_cast<std::uint32_t>(k);
  };
  const auto added = [&](std::size_t k) {
    if (kPlaces) {
      const std::size_t id = names_.size();
      places->first[id] = place + static_cast<std::uint32_t>(k);
      places->last[id] = place + static_cast<std::uint32_t>(k);
    }
    names_.push_back(names[k]);
  };
  // Each bucket is fetched some look-ups ahead, so that the misses of the
  // cache overlap (32 ahead rather than 16: 1.5 ms less on the 13 MB input).
  constexpr std::size_t kAhead = 32;
  for (std::size_t k = 0; k < std::min(kAhead, count); ++k) Prefetch(keys[k]);
  for (std::size_t k = 0; k < count; ++k) {
    if (k + kAhead < count) Prefetch(keys[k + kAhead]);
    if (keys[k] >> 63 == 0) {
      // A short name in its first bucket, the usual case, takes no branch
      // that depends on where it stands there; a new one with room there
      // goes straight in (it walked no bucket, so none too far).
      Bucket& bucket = buckets_[Home(keys[k])];
      unsigned match = 0;
      for (unsigned j = 0; j < kBucketSize; ++j)
        match |= static_cast<unsigned>(bucket.keys[j] == keys[k]) << j;
      match &= (1U << bucket.used) - 1;
      if (match != 0) {
        known(k, bucket.ids[LowestBit(match)]);
        continue;
      }
      if (bucket.used != kBucketSize) {
        ids[k] = static_cast<std::uint32_t>(names_.size());
        bucket.keys[bucket.used] = keys[k];
        bucket.ids[bucket.used] = ids[k];
        ++bucket.used;
        added(k);
        continue;
      }
    }
    const Place at = Probe<true>(keys[k], names[k]);
    if (at.found) {
      known(k, buckets_[at.bucket].ids[at.slot]);
      continue;
    }
    ids[k] = static_cast<std::uint32_t>(names_.size());
    Take(PlaceNew(at, keys[k], names[k]), keys[k], ids[k]);
    added(k);
  }
}

void NameIndex::ReleaseTable() {
  LargeArray<Bucket>().swap(buckets_);
  shift_ = 64;
}

// A table with room for `count` names, filled with the names numbered so
// far.
void NameIndex::Grow(std::size_t count) {
  // Twofold: a table larger than needed adds to the peak and to the misses
  // of the cache (fourfold from 4 MB on took 16 MB, not 8, for the 392,625
  // names of the 13 MB input, and was slower).
  std::size_t buckets = 16;
  while (4 * count > std::size_t{3} * kBucketSize * buckets) buckets *= 2;
  LargeArray<Bucket> old;
  old.swap(buckets_);
  buckets_.assign(buckets, Bucket{});
  shift_ = 64;
  for (std::size_t n = buckets; n > 1; n >>= 1) --shift_;
  // Every name goes in anew, and is known to be new.
  auto put = [this](std::uint64_t key, std::uint32_t id) {
    Take(Probe<false>(key, names_[id]), key, id);
  };
  if (old.empty()) {
    for (std::uint32_t id = 0; id < names_.size(); ++id)
      put(Key(names_[id]), id);
    return;
  }
  for (const Bucket& bucket : old) {
    for (unsigned j = 0; j < bucket.used; ++j)
      put(bucket.keys[j], bucket.ids[j]);
  }
}

// Sorts by the first 8 bytes with a radix sort, then each run of names that
// share them by a full comparison.
void NameIndex::Sort() const {
  LargeArray<Prefixed> items;
  items.reserve(names_.size());
  for (std::uint32_t id = 0; id < names_.size(); ++id)
    items.push_back({Prefix(names_[id]), id});
  // The radix sort's 65,536 buckets only pay off for many names.
  if (items.size() >= 4096) {
    RadixSort(items);
  } else {
    std::sort(
        items.begin(), items.end(), [](const Prefixed& a, const Prefixed& b) {
          return a.prefix < b.prefix || (a.prefix == b.prefix && a.id < b.id);
        });
  }
  LargeArray<std::uint32_t> sorted(names_.size());
  for (std::size_t k = 0; k < items.size(); ++k) sorted[k] = items[k].id;
  for (std::size_t begin = 0; begin < items.size();) {
    std::size_t end = begin + 1;
    while (end < items.size() && items[end].prefix == items[begin].prefix)
      ++end;
    if (end - begin > 1) {
      std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                sorted.begin() + static_cast<std::ptrdiff_t>(end),
                [this](std::uint32_t a, std::uint32_t b) {
                  return names_[a] < names_[b];
                });
    }
    begin = end;
  }
  ranks_.resize(names_.size());
  for (std::size_t k = 0; k < sorted.size(); ++k)
    ranks_[sorted[k]] = static_cast<std::uint32_t>(k);
}

const LargeArray<std::uint32_t>& NameIndex::Ranks() const {
  if (ranks_.size() != names_.size()) Sort();
  return ranks_;
}

std::vector<std::uint32_t> NameIndex::Sorted() const {
  const LargeArray<std::uint32_t>& ranks = Ranks();
  std::vector<std::uint32_t> sorted(ranks.size());
  for (std::uint32_t id = 0; id < ranks.size(); ++id) sorted[ranks[id]] = id;
  return sorted;
}

}  // namespace lossless

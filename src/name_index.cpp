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

// Sorts `items` by their first member with a least-significant-digit radix
// sort, 16 bits a pass; passes whose digit is the same for all are skipped.
void RadixSort(LargeVector<std::pair<std::uint64_t, std::uint32_t>>& items) {
  LargeVector<std::pair<std::uint64_t, std::uint32_t>> other(items.size());
  std::vector<std::size_t> count(std::size_t{1} << 16);
  for (unsigned shift = 0; shift < 64; shift += 16) {
    std::fill(count.begin(), count.end(), 0);
    for (const auto& item : items) ++count[(item.first >> shift) & 0xFFFF];
    if (count[(items.front().first >> shift) & 0xFFFF] == items.size())
      continue;
    std::size_t sum = 0;
    for (std::size_t& c : count) sum += std::exchange(c, sum);
    for (const auto& item : items)
      other[count[(item.first >> shift) & 0xFFFF]++] = item;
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
  return std::hash<std::string_view>()(name) | (std::uint64_t{1} << 63);
}

bool NameIndex::Matches(const Slot& slot, std::uint64_t key,
                        std::string_view name) const {
  return slot.key == key && (key >> 63 == 0 || names_[slot.id] == name);
}

std::uint32_t NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return kMissing;
  const std::uint64_t key = Key(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(key);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.id == kMissing) return kMissing;
    if (Matches(slot, key, name)) return slot.id;
  }
}

void NameIndex::Prefetch(std::uint64_t key) const {
#if defined(__GNUC__)
  if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)]);
#else
  static_cast<void>(key);
#endif
}

std::uint32_t NameIndex::FindOrAdd(std::string_view name) {
  return FindOrAdd(name, Key(name));
}

std::uint32_t NameIndex::FindOrAdd(std::string_view name, std::uint64_t key) {
  // Linear probing stays short up to a load of 4/5 with a hash that mixes
  // well; a fuller table saves more memory than its longer probes cost.
  if (5 * (names_.size() + 1) > 4 * slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(key);
  for (; slots_[i].id != kMissing; i = (i + 1) & mask) {
    if (Matches(slots_[i], key, name)) return slots_[i].id;
  }
  const auto id = static_cast<std::uint32_t>(names_.size());
  slots_[i] = {key, id};
  names_.push_back(name);
  ranks_.clear();
  return id;
}

void NameIndex::Grow() {
  LargeVector<Slot> old;
  old.swap(slots_);
  const std::size_t count = old.empty() ? 1024 : 2 * old.size();
  slots_.resize(count);
  shift_ = 64;
  for (std::size_t n = count; n > 1; n >>= 1) --shift_;
  const std::size_t mask = count - 1;
  for (const Slot& slot : old) {
    if (slot.id == kMissing) continue;
    std::size_t i = Home(slot.key);
    while (slots_[i].id != kMissing) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// Sorts by the first 8 bytes with a radix sort, then each run of names that
// share them by a full comparison.
void NameIndex::Sort() const {
  LargeVector<std::pair<std::uint64_t, std::uint32_t>> items;
  items.reserve(names_.size());
  for (std::uint32_t id = 0; id < names_.size(); ++id)
    items.emplace_back(Prefix(names_[id]), id);
  // The radix sort's 65,536 buckets only pay off for many names.
  if (items.size() >= 4096) {
    RadixSort(items);
  } else {
    std::sort(items.begin(), items.end());
  }
  LargeVector<std::uint32_t> sorted(names_.size());
  for (std::size_t k = 0; k < items.size(); ++k) sorted[k] = items[k].second;
  for (std::size_t begin = 0; begin < items.size();) {
    std::size_t end = begin + 1;
    while (end < items.size() && items[end].first == items[begin].first) ++end;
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

const LargeVector<std::uint32_t>& NameIndex::Ranks() const {
  if (ranks_.size() != names_.size()) Sort();
  return ranks_;
}

std::vector<std::uint32_t> NameIndex::Sorted() const {
  const LargeVector<std::uint32_t>& ranks = Ranks();
  std::vector<std::uint32_t> sorted(ranks.size());
  for (std::uint32_t id = 0; id < ranks.size(); ++id) sorted[ranks[id]] = id;
  return sorted;
}

}  // namespace lossless

/*
 * Keeps distinct names in an open-addressing table. MakeKey() packs a name into slot form, Probe()
 * walks from its hash to the matching or first free slot, and Find() and FindOrAdd() read the
 * number there. The slot count is a power of two, so a mask wraps the walk, and at least half the
 * slots stay free, so the walk ends.
 */
#include "name_table.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace lossless {

NameTable::Slot NameTable::MakeKey(std::string_view name) {
  Slot key;
  key.length =
      name.size() <= kInline ? static_cast<std::uint8_t>(name.size()) : kLong;
  // The unused bytes stay 0, so the arrays can be compared whole; the length tells "a" from "a"
  // followed by a zero byte.
  std::memcpy(key.bytes, name.data(), std::min(name.size(), kInline));
  return key;
}

bool NameTable::Matches(const Slot& slot, const Slot& key,
                        std::string_view name) const {
  if (slot.length != key.length ||
      std::memcmp(slot.bytes, key.bytes, kInline) != 0) {
    return false;
  }
  if (key.length != kLong) return true;
  const std::size_t begin = offsets_[slot.number];
  return std::string_view(text_).substr(
             begin, offsets_[slot.number + 1] - begin) == name;
}

// The slot that holds `name`, or the free slot where it belongs.
std::size_t NameTable::Probe(const Slot& key, std::string_view name,
                             std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].number != kMissing && !Matches(slots_[i], key, name)) {
    i = (i + 1) & mask;
  }
  return i;
}

void NameTable::Reserve(std::size_t count) {
  hashes_.reserve(count);
  offsets_.reserve(count + 1);
  std::size_t slot_count = 16;
  while (slot_count < 2 * count) slot_count *= 2;
  if (slot_count > slots_.size()) Grow(slot_count);
}

std::uint32_t NameTable::Find(std::string_view name) const {
  if (slots_.empty()) return kMissing;
  const std::size_t hash = std::hash<std::string_view>()(name);
  return slots_[Probe(MakeKey(name), name, hash)].number;
}

std::pair<std::uint32_t, bool> NameTable::FindOrAdd(std::string_view name) {
  // With 16 slots the ninth name, 2 * 9 = 18 > 16, doubles the table. This must come before
  // Probe(), as growing moves the slots.
  if (2 * (size() + 1) > slots_.size()) {
    Grow(slots_.empty() ? 16 : 2 * slots_.size());
  }
  const std::size_t hash = std::hash<std::string_view>()(name);
  const Slot key = MakeKey(name);
  Slot& slot = slots_[Probe(key, name, hash)];
  if (slot.number != kMissing) return {slot.number, false};
  slot = key;
  slot.number = static_cast<std::uint32_t>(size());
  if (key.length == kLong) text_.append(name.data(), name.size());
  // A short name adds an empty range, which keeps one offset per name and size() right.
  offsets_.push_back(text_.size());
  hashes_.push_back(hash);
  return {slot.number, true};
}

void NameTable::Grow(std::size_t slot_count) {
  std::vector<Slot> old(slot_count);
  old.swap(slots_);
  const std::size_t mask = slot_count - 1;
  for (const Slot& slot : old) {
    if (slot.number == kMissing) continue;
    // The kept hash spares reading the name again, and as all names are distinct, the first free
    // slot will do.
    std::size_t i = hashes_[slot.number] & mask;
    while (slots_[i].number != kMissing) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace lossless

#include "name_table.h"

#include <functional>

namespace lossless {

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
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t number = slots_[slot];
    if (number == kMissing) return kMissing;
    if (hashes_[number] == hash && NameAt(number) == name) return number;
  }
}

std::pair<std::uint32_t, bool> NameTable::FindOrAdd(std::string_view name) {
  if (2 * (size() + 1) > slots_.size()) {
    Grow(slots_.empty() ? 16 : 2 * slots_.size());
  }
  const std::size_t hash = std::hash<std::string_view>()(name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  for (; slots_[slot] != kMissing; slot = (slot + 1) & mask) {
    const std::uint32_t number = slots_[slot];
    if (hashes_[number] == hash && NameAt(number) == name)
      return {number, false};
  }
  const auto number = static_cast<std::uint32_t>(size());
  text_.append(name.data(), name.size());
  offsets_.push_back(text_.size());
  hashes_.push_back(hash);
  slots_[slot] = number;
  return {number, true};
}

void NameTable::Grow(std::size_t slot_count) {
  slots_.assign(slot_count, kMissing);
  const std::size_t mask = slot_count - 1;
  for (std::uint32_t number = 0; number < hashes_.size(); ++number) {
    std::size_t slot = hashes_[number] & mask;
    while (slots_[slot] != kMissing) slot = (slot + 1) & mask;
    slots_[slot] = number;
  }
}

}  // namespace lossless

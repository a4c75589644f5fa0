#include "large_array.h"

#include <cstdlib>
#include <new>

#include "port.h"

namespace lossless {
namespace {

// Mappings of their own from half a huge page on: the part of a last page
// left unused costs less than the faults of the small pages it saves (a
// fault costs as much as clearing tens of kilobytes).
constexpr std::size_t kMapped = kHugePageBytes / 2;

std::size_t MappedLength(std::size_t bytes) {
  return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

}  // namespace

bool LargeStartsZero(std::size_t bytes) {
  return kCanMapPages && bytes >= kMapped;
}

void* AllocateLarge(std::size_t bytes) {
  if (LargeStartsZero(bytes)) return MapPages(MappedLength(bytes));
  void* data = std::malloc(bytes == 0 ? 1 : bytes);
  if (data == nullptr) throw std::bad_alloc();
  return data;
}

void* ReallocateLarge(void* data, std::size_t old_bytes,
                      std::size_t new_bytes) {
  if (data == nullptr) return AllocateLarge(new_bytes);
  if (LargeStartsZero(old_bytes) && LargeStartsZero(new_bytes)) {
    // The system moves the pages; the new ones start out zero.
    const std::size_t old_length = MappedLength(old_bytes);
    const std::size_t new_length = MappedLength(new_bytes);
    if (old_length == new_length) return data;
    return RemapPages(data, old_length, new_length);
  }
  if (LargeStartsZero(old_bytes) || LargeStartsZero(new_bytes)) {
    void* fresh = AllocateLarge(new_bytes);
    std::memcpy(fresh, data, std::min(old_bytes, new_bytes));
    FreeLarge(data, old_bytes);
    return fresh;
  }
  void* resized = std::realloc(data, new_bytes == 0 ? 1 : new_bytes);
  if (resized == nullptr) throw std::bad_alloc();
  return resized;
}

void FreeLarge(void* data, std::size_t bytes) {
  if (LargeStartsZero(bytes)) {
    UnmapPages(data, MappedLength(bytes));
    return;
  }
  std::free(data);
}

}  // namespace lossless

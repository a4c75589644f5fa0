#include "large_array.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lossless {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Huge pages from half of one on: the part of a last page left unused
// costs less than the faults of the small pages it saves (a fault costs as
// much as clearing tens of kilobytes).
constexpr std::size_t kMapped = kHugePage / 2;

#if defined(__linux__)
std::size_t MappedLength(std::size_t bytes) {
  return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

// A fresh mapping of MappedLength(bytes), aligned to a huge page.
void* Map(std::size_t bytes) {
  const std::size_t length = MappedLength(bytes);
  void* map = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(map);
  const std::size_t lead = (kHugePage - start % kHugePage) % kHugePage;
  if (lead != 0) munmap(map, lead);
  if (kHugePage - lead != 0)
    munmap(static_cast<char*>(map) + lead + length, kHugePage - lead);
  void* data = static_cast<char*>(map) + lead;
  AdviseHugePages(data, length);
  return data;
}
#endif

}  // namespace

bool LargeStartsZero(std::size_t bytes) {
#if defined(__linux__)
  return bytes >= kMapped;
#else
  static_cast<void>(bytes);
  return false;
#endif
}

void AdviseHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // The whole huge pages inside the range.
  const std::size_t offset = reinterpret_cast<std::uintptr_t>(data) % kHugePage;
  const std::size_t skip = offset == 0 ? 0 : kHugePage - offset;
  if (bytes <= skip) return;
  const std::size_t length = (bytes - skip) & ~(kHugePage - 1);
  if (length != 0) {
    // Advice only: where it is refused the memory works all the same.
    static_cast<void>(
        madvise(static_cast<char*>(data) + skip, length, MADV_HUGEPAGE));
  }
#else
  static_cast<void>(data);
  static_cast<void>(bytes);
#endif
}

void* AllocateLarge(std::size_t bytes) {
#if defined(__linux__)
  if (LargeStartsZero(bytes)) return Map(bytes);
#endif
  void* data = std::malloc(bytes == 0 ? 1 : bytes);
  if (data == nullptr) throw std::bad_alloc();
  return data;
}

void* ReallocateLarge(void* data, std::size_t old_bytes,
                      std::size_t new_bytes) {
  if (data == nullptr) return AllocateLarge(new_bytes);
#if defined(__linux__)
  if (LargeStartsZero(old_bytes) && LargeStartsZero(new_bytes)) {
    // The system moves the pages; the new ones start out zero.
    const std::size_t old_length = MappedLength(old_bytes);
    const std::size_t new_length = MappedLength(new_bytes);
    if (old_length == new_length) return data;
    void* moved = mremap(data, old_length, new_length, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    AdviseHugePages(moved, new_length);
    return moved;
  }
  if (LargeStartsZero(old_bytes) || LargeStartsZero(new_bytes)) {
    void* fresh = AllocateLarge(new_bytes);
    std::memcpy(fresh, data, std::min(old_bytes, new_bytes));
    FreeLarge(data, old_bytes);
    return fresh;
  }
#else
  static_cast<void>(old_bytes);
#endif
  void* resized = std::realloc(data, new_bytes == 0 ? 1 : new_bytes);
  if (resized == nullptr) throw std::bad_alloc();
  return resized;
}

void FreeLarge(void* data, std::size_t bytes) {
#if defined(__linux__)
  if (LargeStartsZero(bytes)) {
    munmap(data, MappedLength(bytes));
    return;
  }
#else
  static_cast<void>(bytes);
#endif
  std::free(data);
}

}  // namespace lossless

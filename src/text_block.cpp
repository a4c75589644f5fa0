#include "text_block.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lossless {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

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
  // Huge pages from half of one on: the part of a last page left unused
  // costs less than the faults of the small pages it saves (a fault costs
  // as much as clearing tens of kilobytes). Such a block is a mapping of
  // its own, aligned to a huge page, so that freeing it gives its memory
  // back at once (the allocator would keep it for later).
  if (bytes >= kHugePage / 2) {
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* map = mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    const std::size_t lead = (kHugePage - start % kHugePage) % kHugePage;
    if (lead != 0) munmap(map, lead);
    if (kHugePage - lead != 0)
      munmap(static_cast<char*>(map) + lead + rounded, kHugePage - lead);
    void* data = static_cast<char*>(map) + lead;
    AdviseHugePages(data, rounded);
    return data;
  }
#endif
  void* data = std::malloc(bytes == 0 ? 1 : bytes);
  if (data == nullptr) throw std::bad_alloc();
  return data;
}

void FreeLarge(void* data, std::size_t bytes) {
#if defined(__linux__)
  if (bytes >= kHugePage / 2) {
    munmap(data, (bytes + kHugePage - 1) & ~(kHugePage - 1));
    return;
  }
#else
  static_cast<void>(bytes);
#endif
  std::free(data);
}

TextBlock NewTextBlock(std::size_t size) {
  return {static_cast<char*>(AllocateLarge(size)),
          [size](char* data) { FreeLarge(data, size); }};
}

void AppendRun(std::vector<std::string_view>& runs, std::string_view piece) {
  if (piece.empty()) return;
  if (!runs.empty() &&
      runs.back().data() + runs.back().size() == piece.data()) {
    runs.back() =
        std::string_view(runs.back().data(), runs.back().size() + piece.size());
  } else {
    runs.push_back(piece);
  }
}

}  // namespace lossless

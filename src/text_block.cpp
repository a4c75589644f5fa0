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
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last > first) {
    // Advice only: where it is refused the memory works all the same.
    static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first,
                              MADV_HUGEPAGE));
  }
#else
  static_cast<void>(data);
  static_cast<void>(bytes);
#endif
}

TextBlock NewTextBlock(std::size_t size) {
#if defined(__linux__)
  if (size >= 2 * kHugePage) {
    void* data = nullptr;
    if (posix_memalign(&data, kHugePage, size) != 0) throw std::bad_alloc();
    AdviseHugePages(data, size);
    return TextBlock(static_cast<char*>(data), [](char* p) { std::free(p); });
  }
#endif
  return TextBlock(new char[size], std::default_delete<char[]>());
}

}  // namespace lossless

// Blocks of input text that several objects keep alive together, and large
// arrays placed on huge pages where the platform offers them.
#ifndef LOSSLESS_TEXT_BLOCK_H_
#define LOSSLESS_TEXT_BLOCK_H_

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace lossless {

/// A block of text shared by every object that holds views into it; the
/// bytes never move and are freed with the last holder.
using TextBlock = std::shared_ptr<char>;

/// A new block of `size` bytes (uninitialised). Large blocks lie on huge
/// pages where the platform has them, which saves most of the page faults
/// of filling them. Throws std::bad_alloc when memory runs out.
TextBlock NewTextBlock(std::size_t size);

/// `bytes` of memory (uninitialised), aligned for any type; on huge pages
/// where the platform has them and the size is large. Free it with
/// FreeLarge(data, bytes), which gives large blocks back to the system at
/// once. Throws std::bad_alloc when memory runs out.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* data, std::size_t bytes);

/// An allocator that puts large arrays on huge pages (see AllocateLarge),
/// for the big arrays of names, components and cells.
template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  explicit LargeAllocator(const LargeAllocator<U>& /*other*/) {}
  T* allocate(std::size_t n) {
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* data, std::size_t n) { FreeLarge(data, n * sizeof(T)); }
  friend bool operator==(const LargeAllocator& /*a*/,
                         const LargeAllocator& /*b*/) {
    return true;
  }
  friend bool operator!=(const LargeAllocator& /*a*/,
                         const LargeAllocator& /*b*/) {
    return false;
  }
};

/// A vector whose large arrays lie on huge pages.
template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

/// Asks the platform to back the whole 2 MB pages inside
/// [data, data + bytes) with huge pages; does nothing where it cannot, or
/// for small ranges. Call it before the memory is first written.
void AdviseHugePages(void* data, std::size_t bytes);

/// Appends `piece` to `runs`, joining it to the last run when it follows
/// that run directly in memory; an empty piece adds nothing.
void AppendRun(std::vector<std::string_view>& runs, std::string_view piece);

}  // namespace lossless

#endif  // LOSSLESS_TEXT_BLOCK_H_

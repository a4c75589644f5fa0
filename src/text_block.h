// Blocks of input text that several objects keep alive together, and large
// arrays placed on huge pages where the platform offers them.
#ifndef LOSSLESS_TEXT_BLOCK_H_
#define LOSSLESS_TEXT_BLOCK_H_

#include <cstddef>
#include <memory>

namespace lossless {

/// A block of text shared by every object that holds views into it; the
/// bytes never move and are freed with the last holder.
using TextBlock = std::shared_ptr<char>;

/// A new block of `size` bytes (uninitialised). Large blocks lie on huge
/// pages where the platform has them, which saves most of the page faults
/// of filling them. Throws std::bad_alloc when memory runs out.
TextBlock NewTextBlock(std::size_t size);

/// Asks the platform to back the whole 2 MB pages inside
/// [data, data + bytes) with huge pages; does nothing where it cannot, or
/// for small ranges. Call it before the memory is first written.
void AdviseHugePages(void* data, std::size_t bytes);

/// Reserves room for `count` elements in `v` and advises huge pages for it.
template <typename Vector>
void ReserveLarge(Vector& v, std::size_t count) {
  if (count <= v.capacity()) return;
  v.reserve(count);
  AdviseHugePages(v.data(), v.capacity() * sizeof(*v.data()));
}

}  // namespace lossless

#endif  // LOSSLESS_TEXT_BLOCK_H_

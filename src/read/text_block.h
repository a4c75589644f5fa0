// Blocks of input text that several objects keep alive together, and the
// runs of text that an echo is made of.
#ifndef LOSSLESS_TEXT_BLOCK_H_
#define LOSSLESS_TEXT_BLOCK_H_

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "large_array.h"

namespace lossless {

/// A block of text shared by every object that holds views into it; the
/// bytes never move and are freed with the last holder.
using TextBlock = std::shared_ptr<char>;

/// A new block of `size` bytes (uninitialised). Large blocks lie on huge
/// pages where the platform has them, which saves most of the page faults
/// of filling them. Throws std::bad_alloc when memory runs out.
TextBlock NewTextBlock(std::size_t size);

/// Appends `piece` to `runs`, joining it to the last run when it follows
/// that run directly in memory; an empty piece adds nothing.
void AppendRun(std::vector<std::string_view>& runs, std::string_view piece);

}  // namespace lossless

#endif  // LOSSLESS_TEXT_BLOCK_H_

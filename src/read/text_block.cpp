/*
 * Allocates shared text blocks and merges views that are adjacent in memory into single runs.
 */
#include "text_block.h"

namespace lossless {

TextBlock NewTextBlock(std::size_t size) {
  // The deleter captures the size because FreeLarge takes it too.
  return {static_cast<char*>(AllocateLarge(size)),
          [size](char* data) { FreeLarge(data, size); }};
}

void AppendRun(std::vector<std::string_view>& runs, std::string_view piece) {
  if (piece.empty()) return;
  if (!runs.empty() &&
      runs.back().data() + runs.back().size() == piece.data()) {
    // A 3-byte run and the 2 bytes after it become one 5-byte run.
    runs.back() =
        std::string_view(runs.back().data(), runs.back().size() + piece.size());
  } else {
    runs.push_back(piece);
  }
}

}  // namespace lossless

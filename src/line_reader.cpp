#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace lossless {
namespace {

// The smallest block; a block grows beyond it to hold what the stream has
// at hand, or a line longer than it.
constexpr std::size_t kMinBlock = std::size_t{64} << 10;

// Passes the complete lines of [*start, end) to `on_line`; *start moves past
// them and *scan to where the search for the next line feed goes on.
// @return false when on_line asked to stop.
bool SplitLines(const char* end, const char** start, const char** scan,
                const LineSink& on_line) {
  while (true) {
    const auto* feed = static_cast<const char*>(
        std::memchr(*scan, '\n', static_cast<std::size_t>(end - *scan)));
    if (feed == nullptr) {
      *scan = end;
      return true;
    }
    std::string_view line(*start, static_cast<std::size_t>(feed - *start));
    const std::string_view raw(*start, line.size() + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    *start = feed + 1;
    *scan = *start;
    if (!on_line(line, raw)) return false;
  }
}

}  // namespace

bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  if (!std::getline(in, line)) {
    line.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void ReadLinesInBlocks(std::istream& in, const BlockSink& on_block,
                       const LineSink& on_line) {
  const std::istream::sentry ok(in, true);
  if (!ok) return;
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::istream::traits_type;
  try {
    TextBlock block;
    std::size_t capacity = 0;
    char* end = nullptr;          // end of the bytes read into the block
    const char* start = nullptr;  // start of the first line not passed on
    const char* scan = nullptr;   // where the search for a line feed goes on
    while (true) {
      std::streamsize at_hand = buffer->in_avail();
      if (at_hand == 0) {
        if (Traits::eq_int_type(buffer->sgetc(), Traits::eof())) break;
        at_hand = std::max<std::streamsize>(buffer->in_avail(), 1);
      }
      if (at_hand < 0) break;
      const auto wanted = static_cast<std::size_t>(at_hand);
      const auto used = static_cast<std::size_t>(end - block.get());
      if (block == nullptr || used == capacity) {
        // A new block, which takes over the unfinished line.
        const auto carried = static_cast<std::size_t>(end - start);
        capacity = std::max({kMinBlock, 2 * carried, carried + wanted});
        TextBlock next = NewTextBlock(capacity);
        if (carried != 0) std::memcpy(next.get(), start, carried);
        scan = next.get() + (scan - start);
        start = next.get();
        end = next.get() + carried;
        block = std::move(next);
        on_block(block);
      }
      const std::size_t room =
          capacity - static_cast<std::size_t>(end - block.get());
      const std::streamsize got = buffer->sgetn(
          end, static_cast<std::streamsize>(std::min(wanted, room)));
      if (got <= 0) break;
      end += got;
      if (!SplitLines(end, &start, &scan, on_line)) return;
    }
    if (start != end) {
      std::string_view line(start, static_cast<std::size_t>(end - start));
      const std::string_view raw = line;
      if (line.back() == '\r') line.remove_suffix(1);
      if (!on_line(line, raw)) return;
    }
  } catch (...) {
    try {
      in.setstate(std::ios::badbit);
    } catch (const std::ios_base::failure&) {
      // The stream reports the first error, thrown again below.
    }
    if ((in.exceptions() & std::ios::badbit) != 0) throw;
    return;
  }
  in.setstate(std::ios::eofbit | std::ios::failbit);
}

void ReadSection(std::istream& in, const BlockSink& on_block,
                 const LineSink& on_line) {
  std::string text;
  std::string line;
  while (ReadLine(in, line) && !line.empty()) {
    text += line;
    text += '\n';
  }
  if (text.empty()) return;
  const TextBlock block = NewTextBlock(text.size());
  std::memcpy(block.get(), text.data(), text.size());
  on_block(block);
  const std::string_view all(block.get(), text.size());
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t feed = all.find('\n', start);
    on_line(all.substr(start, feed - start),
            all.substr(start, feed + 1 - start));
    start = feed + 1;
  }
}

int CountCommas(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), ','));
}

}  // namespace lossless

#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace lossless {
namespace {

// The smallest block; a block grows beyond it to hold what the stream has
// at hand, or a line longer than it.
constexpr std::size_t kMinBlock = std::size_t{64} << 10;

// Passes the complete lines of text[*start, end) to `on_line`; *start moves
// past them and *scan to where the search for the next line feed goes on.
// @return false when on_line asked to stop.
bool SplitLines(const char* text, std::size_t end, std::size_t* start,
                std::size_t* scan, const LineSink& on_line,
                const RunSink& on_run) {
  if (on_run) {
    // The complete lines end at the last line feed, which is near the end.
    std::size_t last = end;
    while (last != *scan && text[last - 1] != '\n') --last;
    if (last != *scan) {
      *start += on_run(std::string_view(text + *start, last - *start));
      *scan = std::max(*scan, *start);
    }
  }
  while (true) {
    const auto* feed =
        static_cast<const char*>(std::memchr(text + *scan, '\n', end - *scan));
    if (feed == nullptr) {
      *scan = end;
      return true;
    }
    const auto length = static_cast<std::size_t>(feed - (text + *start));
    const std::string_view raw(text + *start, length + 1);
    *start += length + 1;
    *scan = *start;
    if (!on_line(LineOf(raw), raw)) return false;
  }
}

}  // namespace

bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  if (!std::getline(in, line)) {
    line.clear();
    return false;
  }
  line.resize(LineOf(line).size());
  return true;
}

void ReadLinesInBlocks(std::istream& in, const BlockSink& on_block,
                       const LineSink& on_line, const RunSink& on_run,
                       const RestSink& on_rest) {
  const std::istream::sentry ok(in, true);
  if (!ok) return;
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::istream::traits_type;
  try {
    // The block being filled holds [0, end) read, of which the lines from
    // `start` on were not passed on yet; a line feed is searched for from
    // `scan` on.
    TextBlock block;
    std::size_t capacity = 0;
    std::size_t end = 0;
    std::size_t start = 0;
    std::size_t scan = 0;
    while (true) {
      std::streamsize at_hand = buffer->in_avail();
      if (at_hand == 0) {
        if (Traits::eq_int_type(buffer->sgetc(), Traits::eof())) break;
        at_hand = std::max<std::streamsize>(buffer->in_avail(), 1);
      }
      if (at_hand < 0) break;
      const auto wanted = static_cast<std::size_t>(at_hand);
      if (block == nullptr || end == capacity) {
        // A new block, which takes over the unfinished line.
        const std::size_t carried = end - start;
        capacity = std::max({kMinBlock, 2 * carried, carried + wanted});
        TextBlock next = NewTextBlock(capacity);
        if (carried != 0) std::memcpy(next.get(), block.get() + start, carried);
        scan -= start;
        start = 0;
        end = carried;
        block = std::move(next);
        on_block(block);
      }
      const std::streamsize got = buffer->sgetn(
          block.get() + end,
          static_cast<std::streamsize>(std::min(wanted, capacity - end)));
      if (got <= 0) break;
      end += static_cast<std::size_t>(got);
      if (!SplitLines(block.get(), end, &start, &scan, on_line, on_run)) {
        if (on_rest)
          on_rest(std::string_view(block.get() + start, end - start));
        return;
      }
    }
    if (start != end) {
      // The last line, without a line feed.
      const std::string_view raw(block.get() + start, end - start);
      if (!on_line(LineOf(raw), raw)) {
        if (on_rest) on_rest(std::string_view());
        return;
      }
    }
  } catch (const std::bad_alloc&) {
    throw;  // not a read error: memory ran out, whatever the stream asks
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
  while (ReadLine(in, line) && !EndsSection(line)) {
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

bool IsOwnEcho(std::string_view raw,
               std::initializer_list<std::string_view> pieces) {
  if (raw.empty() || raw.back() != '\n') return false;
  std::size_t at = 0;
  for (const std::string_view piece : pieces) {
    if (piece.size() > raw.size() - 1 - at) return false;
    // A piece that is already that part of the line needs no comparison.
    if (piece.data() != raw.data() + at &&
        raw.compare(at, piece.size(), piece) != 0)
      return false;
    at += piece.size();
  }
  return at == raw.size() - 1;
}

void AppendEchoLine(std::vector<std::string_view>& runs, std::string_view raw,
                    std::initializer_list<std::string_view> pieces) {
  if (IsOwnEcho(raw, pieces)) {
    AppendRun(runs, raw);
    return;
  }
  for (const std::string_view piece : pieces) AppendRun(runs, piece);
  AppendRun(runs, "\n");
}

int CountCommas(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), ','));
}

}  // namespace lossless

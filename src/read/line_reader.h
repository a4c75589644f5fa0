// Line reading and name splitting shared by the readers of both input
// sections.
#ifndef LOSSLESS_LINE_READER_H_
#define LOSSLESS_LINE_READER_H_

#include <functional>
#include <initializer_list>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "text_block.h"

namespace lossless {

/// The line that `raw` holds: its bytes without the line feed at its end
/// (if any) and without one carriage return before that, so that CRLF files
/// read alike on every platform. This is the one place where a line end is
/// taken off.
inline std::string_view LineOf(std::string_view raw) {
  if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  return raw;
}

/// True when `line` (as LineOf gives it) ends the section it stands in: an
/// empty line ends the decomposition and the dependencies alike.
inline bool EndsSection(std::string_view line) { return line.empty(); }

/// Reads the next line of `in` into `line`: the bytes up to the next line
/// feed, which is consumed and not stored. One carriage return at the end of
/// the line is dropped, so CRLF files read alike on every platform. A last
/// line without a line feed is still a line.
/// @return false when no line could be read (input exhausted or the stream
/// already failed); `line` is then empty.
bool ReadLine(std::istream& in, std::string& line);

/// Called with every new block of text before any line in it is passed on.
using BlockSink = std::function<void(const TextBlock&)>;

/// Called with each line: `line` without its line feed and without one
/// carriage return before it, `raw` the same bytes with both, as they stand
/// in the block (`line` is a prefix of `raw`). Returns false to stop.
using LineSink =
    std::function<bool(std::string_view line, std::string_view raw)>;

/// Called with text of one or more complete lines, each with its line feed,
/// as they stand in a block; takes whole lines from the start and returns
/// how many bytes it took (0 leaves them all to the LineSink).
using RunSink = std::function<std::size_t(std::string_view lines)>;

/// Called, when a LineSink stopped the reading, with the bytes of the block
/// after the line that stopped it: read from the stream, never passed on.
using RestSink = std::function<void(std::string_view rest)>;

/// Reads the lines of `in` from its current position, in large blocks taken
/// straight from its stream buffer, and passes each to `on_line` until
/// on_line returns false or the input ends (which sets eofbit and
/// failbit). Where `on_run` is given, the complete lines read at a time are
/// offered to it first, and on_line gets those it does not take. A last line
/// without a line feed is still a line. Takes only what the stream has at hand
/// before waiting for more, so it never waits on a pipe or a terminal for bytes
/// past the line that stops it; bytes of a block after that line are consumed
/// all the same. A read error of the stream buffer sets badbit, and is thrown
/// again when the stream's exceptions include badbit; std::bad_alloc, from
/// the reading or the sinks, is always thrown on. A stream that is not good
/// reads nothing. Where `on_rest` is given and on_line stops the reading,
/// on_rest gets the bytes of the block read after the stopping line (what
/// the stream had at hand; it reads no more for them).
void ReadLinesInBlocks(std::istream& in, const BlockSink& on_block,
                       const LineSink& on_line, const RunSink& on_run = nullptr,
                       const RestSink& on_rest = nullptr);

/// Reads the lines of `in` with ReadLine up to the first empty line
/// (consumed) or the end of the input, copies them, each with a line feed,
/// into one new block, and then passes the block to `on_block` and each
/// line to `on_line` (which must not ask to stop). Consumes nothing past
/// the empty line, so that the next reader goes on from there.
void ReadSection(std::istream& in, const BlockSink& on_block,
                 const LineSink& on_line);

/// True when the echo of a line, `pieces` joined and then a line feed, is
/// the same bytes as `raw`, the line as it stands in the input with its
/// line end; such a line is echoed as it stands.
bool IsOwnEcho(std::string_view raw,
               std::initializer_list<std::string_view> pieces);

/// IsOwnEcho(raw, {echo}) for an echo that is the start of `raw`, the
/// usual line: inline and without a comparison of bytes, for a reader that
/// asks it of every line.
/// REQUIRES: echo.data() == raw.data(); `raw` ends in a line feed.
inline bool IsOwnEchoStart(std::string_view raw, std::string_view echo) {
  return echo.size() + 1 == raw.size();
}

/// Appends the echo of one line to `runs`: `raw` where IsOwnEcho, so that
/// such lines join into one run; otherwise `pieces` and a line feed.
/// REQUIRES: the pieces outlive `runs` (they lie in the input's blocks or
/// are constants).
void AppendEchoLine(std::vector<std::string_view>& runs, std::string_view raw,
                    std::initializer_list<std::string_view> pieces);

/// The line echo as the split rule gives it: `line` without one "," at its
/// end, where it has one (the empty piece after a last "," is no name).
inline std::string_view WithoutTrailingComma(std::string_view line) {
  if (!line.empty() && line.back() == ',') line.remove_suffix(1);
  return line;
}

/// Cuts `text` at every ",": each piece in front of a "," is a name, empty or
/// not; the piece after the last "," is a name only when it is not empty.
/// Every name is passed, in order, to `add(std::string_view)`, as a view
/// into `text`. Runs in time proportional to the length of `text`.
template <typename AddName>
void SplitNames(std::string_view text, AddName&& add) {
  std::string_view::size_type start = 0;
  while (start < text.size()) {
    const std::string_view::size_type comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      add(text.substr(start));
      return;
    }
    add(text.substr(start, comma - start));
    start = comma + 1;
  }
}

/// The number of "," bytes in `s`.
int CountCommas(const std::string& s);

}  // namespace lossless

#endif  // LOSSLESS_LINE_READER_H_

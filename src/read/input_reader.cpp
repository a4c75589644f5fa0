#include "input_reader.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "line_reader.h"

namespace lossless {
namespace {

constexpr std::size_t kHeadBytes = 4;
// The first bytes in which line ends are looked at.
constexpr std::size_t kLineEndBytes = 4096;

// From a run of this many bytes of components' lines on, the places of the
// names are not kept: the warnings find the components' links from the
// names themselves, with more instructions but in the same time (on a
// second thread beside the decision where there is one, see Decide()),
// and the reading is spared the places' work and memory (13 MB input: 9
// million instructions, 4 MB of the peak).
constexpr std::size_t kPlacesBelow = std::size_t{4} << 20;

// The number (counting from 1) of the first line of `text` that holds more
// than blanks, tabs and carriage returns, or 0.
std::size_t FirstLineWithText(std::string_view text) {
  const std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string_view::npos) return 0;
  return static_cast<std::size_t>(
             std::count(text.begin(),
                        text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
         1;
}

// True when a byte of `text` is 0x80 or more. The bytes are or-ed together
// without a branch each, which the compiler does many at a time.
bool HoldsHighByte(std::string_view text) {
  const std::uint8_t bits = std::accumulate(
      text.begin(), text.end(), std::uint8_t{0},
      [](std::uint8_t all, char byte) {
        return static_cast<std::uint8_t>(all | static_cast<std::uint8_t>(byte));
      });
  return (bits & 0x80U) != 0;
}

}  // namespace

void ReadInput(std::istream& in, dekompozicio& d, fuggosegek& f,
               InputFacts* facts) {
  // Both sections in one go over large blocks of the stream; the names stay
  // where they were read, in blocks that d and f keep. The components'
  // complete lines go to d many at a time; only a last component line
  // without a line feed comes one by one.
  int sections_ended = 0;
  const auto note_start = [facts](std::string_view text) {
    if (facts == nullptr || facts->any_byte || text.empty()) return;
    facts->any_byte = true;
    facts->head.assign(text.substr(0, kHeadBytes));
    // A carriage return that no line feed follows, among the first bytes:
    // an old Mac file, whose lines this notation reads as one.
    const std::string_view first = text.substr(0, kLineEndBytes);
    for (std::size_t at = first.find('\r'); at != std::string_view::npos;
         at = first.find('\r', at + 1)) {
      if (at + 1 < text.size() && text[at + 1] != '\n') {
        facts->lone_return = true;
        break;
      }
    }
  };
  // The names' code page is told by the lines' bytes as they are read,
  // rather than by each name of the decomposition and the dependencies.
  if (facts != nullptr) {
    facts->ascii_lines = true;
    d.KeepPlaces();  // for the components' links
  }
  // Lines that follow one another in a block are looked at as one run of
  // bytes, [run, run_end).
  const char* run = nullptr;
  const char* run_end = nullptr;
  const auto note_run = [facts, &run, &run_end]() {
    if (run != run_end && HoldsHighByte(std::string_view(
                              run, static_cast<std::size_t>(run_end - run)))) {
      facts->ascii_lines = false;
    }
    run = run_end = nullptr;
  };
  const auto note_bytes = [&](std::string_view text) {
    if (facts == nullptr || !facts->ascii_lines) return;
    if (text.data() != run_end) {
      note_run();
      run = text.data();
    }
    run_end = text.data() + text.size();
  };
  ReadLinesInBlocks(
      in,
      [&d, &f](const TextBlock& block) {
        d.Keep(block);
        f.Keep(block);
      },
      [&](std::string_view line, std::string_view raw) {
        note_start(raw);
        if (EndsSection(line)) return ++sections_ended < 2;
        note_bytes(raw);
        if (sections_ended == 0) {
          d.AppendLine(line, raw);
        } else {
          f.AppendLine(line, raw);
          if (facts != nullptr) facts->dependency_lines.push_back(line);
        }
        return true;
      },
      [&](std::string_view lines) -> std::size_t {
        note_start(lines);
        if (sections_ended != 0) return 0;
        if (facts != nullptr && lines.size() >= kPlacesBelow) d.DropPlaces();
        const std::size_t taken = d.AppendCompleteLines(lines);
        note_bytes(lines.substr(0, taken));
        if (facts != nullptr && facts->dependency_lines.empty()) {
          // Room for the dependency lines that the rest of the block holds
          // if they take 12 bytes each ("A,B->C,D" and its line end), up to
          // a million, so that the list seldom moves.
          constexpr std::size_t kMostRoom = std::size_t{1} << 20;
          facts->dependency_lines.reserve(
              std::min((lines.size() - taken) / 12, kMostRoom));
        }
        return taken;
      },
      [&](std::string_view rest) {
        if (facts == nullptr) return;
        // The line after the one that ended the dependencies.
        const std::size_t line = FirstLineWithText(rest);
        if (line != 0) {
          facts->unread_line = static_cast<std::size_t>(d.size()) +
                               static_cast<std::size_t>(f.db()) + 2 + line;
        }
      });
  if (facts != nullptr && facts->ascii_lines) note_run();
}

}  // namespace lossless

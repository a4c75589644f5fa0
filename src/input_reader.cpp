#include "input_reader.h"

#include "line_reader.h"

namespace lossless {
namespace {

constexpr std::size_t kHeadBytes = 4;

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
        return d.AppendCompleteLines(lines);
      });
}

}  // namespace lossless

#include "pipeline.h"

#include <vector>

#include "line_reader.h"

namespace lossless {

void ReadInput(std::istream& in, dekompozicio& d, fuggosegek& f) {
  // Both sections in one go over large blocks of the stream; the names stay
  // where they were read, in blocks that d and f keep. The components' lines
  // go to d in batches, whose names d looks up together.
  constexpr std::size_t kBatch = 128;
  std::vector<dekompozicio::Line> batch;
  batch.reserve(kBatch);
  auto flush = [&batch, &d]() {
    d.AppendLines(batch.data(), batch.size());
    batch.clear();
  };
  int empty_lines = 0;
  ReadLinesInBlocks(
      in,
      [&d, &f](const TextBlock& block) {
        d.Keep(block);
        f.Keep(block);
      },
      [&](std::string_view line, std::string_view raw) {
        if (line.empty()) {
          if (empty_lines == 0) flush();
          return ++empty_lines < 2;
        }
        if (empty_lines == 0) {
          batch.push_back({line, raw});
          if (batch.size() == kBatch) flush();
        } else {
          f.AppendLine(line, raw);
        }
        return true;
      },
      [&](std::string_view lines) -> std::size_t {
        // The components' lines, many at a time, up to the empty line.
        if (empty_lines != 0) return 0;
        flush();
        return d.AppendCompleteLines(lines);
      });
  flush();
}

void Decide(dekompozicio& d, const fuggosegek& f, tableau& t) {
  t.build(d);
  auto resolution = std::make_shared<const Resolution>(Resolve(d, f));
  // No name is looked up from here on: the table's memory goes back before
  // the chase takes its own.
  d.ReleaseNameTable();
  t.decide(std::move(resolution));
}

void WriteOutput(std::ostream& out, const dekompozicio& d, const fuggosegek& f,
                 const tableau& t, Encoding encoding) {
  out << d;
  out << f;
  out << '\n';
  WriteVerdict(out, t, encoding);
}

void RunOnStreams(std::istream& in, std::ostream& out) {
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  tableau t;
  Decide(d, f, t);
  WriteOutput(out, d, f, t);
}

}  // namespace lossless

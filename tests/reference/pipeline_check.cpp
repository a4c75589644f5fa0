#include "pipeline_check.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "pipeline.h"
#include "reference_chase.h"
#include "tableau.h"

namespace lossless {
namespace {

using Names = std::vector<std::string>;

// The lines of the input as a line reader takes them: text up to each line
// feed; a last piece without a line feed is a line when it is not empty; one
// carriage return at the end of a line is dropped.
std::vector<std::string> Lines(const std::string& input) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < input.size()) {
    std::string::size_type end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The split rule word for word: take the text before the first ",", then go
// on after it while a "," remains.
Names Split(const std::string& s) {
  Names names;
  std::string::size_type start = 0;
  while (start < s.size()) {
    const std::string::size_type comma = s.find(',', start);
    names.push_back(s.substr(start, comma - start));
    start = comma != std::string::npos ? comma + 1 : s.size();
  }
  return names;
}

std::string Join(const Names& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    text += (k > 0 ? "," : "") + names[k];
  }
  return text;
}

std::string ExpectedEcho(const std::string& input) {
  const std::vector<std::string> lines = Lines(input);
  std::string echo;
  std::size_t k = 0;
  for (; k < lines.size() && !lines[k].empty(); ++k) {
    echo += Join(Split(lines[k])) + "\n";
  }
  echo += "\n";
  for (++k; k < lines.size() && !lines[k].empty(); ++k) {
    const std::string& line = lines[k];
    const std::string::size_type dash = line.find('-');
    const std::string::size_type arrow = line.find('>');
    const std::string left =
        dash == std::string::npos ? line : line.substr(0, dash);
    const std::string right =
        arrow == std::string::npos ? line : line.substr(arrow + 1);
    echo += Join(Split(left)) + "->" + Join(Split(right)) + "\n";
  }
  return echo + "\n";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string CheckPipeline(const std::string& input, int reference_limit) {
  std::istringstream in(input);
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  tableau t;
  // As the plain run decides: the verdict alone.
  Decide(d, f, t, WrittenColumns::kDrop, Decision::kVerdictOnly);
  std::ostringstream out;
  WriteOutput(out, d, f, t);
  const std::string output = out.str();

  const bool lossless = t.has_distinguished_row();
  {
    // And as an explanation decides, the tableau chased.
    std::istringstream again(input);
    dekompozicio chased_d;
    fuggosegek chased_f;
    ReadInput(again, chased_d, chased_f);
    tableau chased;
    Decide(chased_d, chased_f, chased, WrittenColumns::kKeep,
           Decision::kWithTableau);
    if (chased.has_distinguished_row() != lossless)
      return "the verdict alone differs from the chased tableau's";
  }
  const std::string verdict = lossless ? kLosslessText : kLossyText;
  if (!EndsWith(output, verdict))
    return "the output does not end with the verdict";
  const std::string echo = output.substr(0, output.size() - verdict.size());
  if (echo != ExpectedEcho(input))
    return "the echo differs from the reading rules";
  if (d.size() <= reference_limit &&
      ReferenceChase(d, f).lossless != lossless) {
    return std::string("the verdict differs from the reference chase's: ") +
           (lossless ? "fast says lossless" : "fast says not lossless");
  }
  return {};
}

void RunOnStreams(std::istream& in, std::ostream& out, Encoding encoding) {
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  tableau t;
  Decide(d, f, t, WrittenColumns::kDrop, Decision::kVerdictOnly);
  WriteOutput(out, d, f, t, encoding);
}

}  // namespace lossless

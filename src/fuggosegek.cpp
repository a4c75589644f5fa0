/*
 * Parses dependency lines into one flat list of names, with two end offsets per line closing its
 * left and right sides, and gathers the text to print back. Names are views into the input blocks,
 * which Keep holds on to.
 */
#include "fuggosegek.h"

#include <cstring>

#include "line_reader.h"

namespace lossless {
namespace {

constexpr std::string_view kArrow = "->";

}  // namespace

// The text is taken by value, as the class has always published it.
// cppcheck-suppress passedByValue
int fuggosegek::comma(std::string s) const { return CountCommas(s); }

void fuggosegek::Keep(const TextBlock& block) {
  // Only the last block is compared, so one handed over several times in a row is stored once.
  if (blocks_.empty() || blocks_.back() != block) blocks_.push_back(block);
}

void fuggosegek::AppendLine(std::string_view line, std::string_view raw) {
  const std::string_view::size_type dash = line.find('-');
  const std::string_view::size_type arrow = line.find('>');
  // The two marks are sought independently: "A>B-C" gives left "A>B" and right "B-C".
  const std::string_view left =
      dash == std::string_view::npos ? line : line.substr(0, dash);
  const std::string_view right =
      arrow == std::string_view::npos ? line : line.substr(arrow + 1);
  auto add = [this](std::string_view name) { names_.push_back(name); };
  SplitNames(left, add);
  // For a first line "A,B->C" this stores 2 and the later push 3.
  sides_.push_back(static_cast<std::uint32_t>(names_.size()));
  SplitNames(right, add);
  sides_.push_back(static_cast<std::uint32_t>(names_.size()));

  AppendEchoLine(
      echo_, raw,
      {WithoutTrailingComma(left), kArrow, WithoutTrailingComma(right)});
}

std::istream& operator>>(std::istream& in, fuggosegek& f) {
  ReadSection(
      in, [&f](const TextBlock& block) { f.Keep(block); },
      [&f](std::string_view line, std::string_view raw) {
        f.AppendLine(line, raw);
        return true;
      });
  return in;
}

std::ostream& operator<<(std::ostream& out, const fuggosegek& f) {
  for (const std::string_view run : f.echo_)
    out.write(run.data(), static_cast<std::streamsize>(run.size()));
  return out;
}

}  // namespace lossless

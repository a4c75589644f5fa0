/*
 * Builds the dependency list from input lines or from names given directly, and writes it back.
 * Both ways append to one flat array of name views, record where each side ends, and add the
 * line's text to the echo. The views and the echo point into text blocks, so a block has to be
 * handed to Keep() for as long as they are held.
 */
#include "fuggosegek.h"

#include <cstring>
#include <utility>

#include "line_reader.h"

namespace lossless {
namespace {

constexpr std::string_view kArrow = "->";

}  // namespace

// The text is taken by value, as the class has always published it.
// cppcheck-suppress passedByValue
int fuggosegek::comma(std::string s) const { return CountCommas(s); }

void fuggosegek::Keep(const TextBlock& block) {
  // Only the last block is compared, which is enough to hold a block once while consecutive lines
  // come from it.
  if (blocks_.empty() || blocks_.back() != block) blocks_.push_back(block);
}

void fuggosegek::AppendLine(std::string_view line, std::string_view raw) {
  // The two searches are independent: "A,B->C" gives dash 3 and arrow 4, so left "A,B" and right
  // "C", while "A,B" alone becomes both sides.
  const std::string_view::size_type dash = line.find('-');
  const std::string_view::size_type arrow = line.find('>');
  const std::string_view left =
      dash == std::string_view::npos ? line : line.substr(0, dash);
  const std::string_view right =
      arrow == std::string_view::npos ? line : line.substr(arrow + 1);
  auto add = [this](std::string_view name) { names_.push_back(name); };
  SplitNames(left, add);
  // Each side's end is also the next side's start: from {0}, "A,B->C" leaves {0, 2, 3}.
  sides_.push_back(static_cast<std::uint32_t>(names_.size()));
  SplitNames(right, add);
  sides_.push_back(static_cast<std::uint32_t>(names_.size()));

  AppendEchoLine(
      echo_, raw,
      {WithoutTrailingComma(left), kArrow, WithoutTrailingComma(right)});
}

void fuggosegek::add_dependency(const std::vector<std::string>& left,
                                const std::vector<std::string>& right) {
  // The echo line in a block of its own, which the names point into.
  std::string line;
  // Offsets rather than views, since `line` may reallocate while it grows.
  std::vector<std::pair<std::size_t, std::size_t>> places;
  const auto join = [&line, &places](const std::vector<std::string>& side) {
    for (std::size_t k = 0; k < side.size(); ++k) {
      if (k > 0) line += ',';
      places.emplace_back(line.size(), side[k].size());
      line += side[k];
    }
  };
  join(left);
  line += kArrow;
  join(right);
  line += '\n';
  const TextBlock block = NewTextBlock(line.size());
  line.copy(block.get(), line.size());
  Keep(block);
  auto place = places.begin();
  for (const std::vector<std::string>* side : {&left, &right}) {
    for (std::size_t k = 0; k < side->size(); ++k, ++place) {
      names_.push_back(
          std::string_view(block.get() + place->first, place->second));
    }
    sides_.push_back(static_cast<std::uint32_t>(names_.size()));
  }
  AppendRun(echo_, std::string_view(block.get(), line.size()));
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

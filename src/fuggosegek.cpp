#include "fuggosegek.h"

#include <cstring>

#include "line_reader.h"

namespace lossless {
namespace {

constexpr std::string_view kArrow = "->";
constexpr std::string_view kLineEnd = "\n";

}  // namespace

// The text is taken by value, as the class has always published it.
// cppcheck-suppress passedByValue
int fuggosegek::comma(std::string s) const { return CountCommas(s); }

void fuggosegek::Keep(const TextBlock& block) {
  if (blocks_.empty() || blocks_.back() != block) blocks_.push_back(block);
}

void fuggosegek::AppendEcho(std::string_view piece) { AppendRun(echo_, piece); }

void fuggosegek::AppendLine(std::string_view line, std::string_view raw) {
  const std::string_view::size_type dash = line.find('-');
  const std::string_view::size_type arrow = line.find('>');
  const std::string_view left =
      dash == std::string_view::npos ? line : line.substr(0, dash);
  const std::string_view right =
      arrow == std::string_view::npos ? line : line.substr(arrow + 1);
  auto add = [this](std::string_view name) { names_.push_back(name); };
  SplitNames(left, add);
  sides_.push_back(static_cast<std::uint32_t>(names_.size()));
  SplitNames(right, add);
  sides_.push_back(static_cast<std::uint32_t>(names_.size()));

  const std::string_view left_echo = WithoutTrailingComma(left);
  const std::string_view right_echo = WithoutTrailingComma(right);
  if (dash != std::string_view::npos && arrow == dash + 1 &&
      left_echo.size() == left.size() && right_echo.size() == right.size() &&
      raw.size() == line.size() + 1 && raw.back() == '\n') {
    AppendEcho(raw);  // the line is its own echo
    return;
  }
  AppendEcho(left_echo);
  AppendEcho(kArrow);
  AppendEcho(right_echo);
  AppendEcho(kLineEnd);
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

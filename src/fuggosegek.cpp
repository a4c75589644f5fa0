#include "fuggosegek.h"

#include <utility>

#include "line_reader.h"

namespace lossless {
namespace {

fuggosegek::Side SplitSide(const std::string& text) {
  fuggosegek::Side names;
  SplitNames(text,
             [&](std::string&& name) { names.push_back(std::move(name)); });
  return names;
}

void WriteSide(std::ostream& out, const fuggosegek::Side& names) {
  const char* separator = "";
  for (const std::string& name : names) {
    out << separator << name;
    separator = ",";
  }
}

}  // namespace

// The text is taken by value, as the class has always published it.
// cppcheck-suppress passedByValue
int fuggosegek::comma(std::string s) const { return CountCommas(s); }

std::istream& operator>>(std::istream& in, fuggosegek& f) {
  std::string line;
  while (ReadLine(in, line) && !line.empty()) {
    const std::string::size_type dash = line.find('-');
    const std::string::size_type arrow = line.find('>');
    const std::string left =
        dash == std::string::npos ? line : line.substr(0, dash);
    const std::string right =
        arrow == std::string::npos ? line : line.substr(arrow + 1);
    f.left_sides.push_back(SplitSide(left));
    f.right_sides.push_back(SplitSide(right));
  }
  return in;
}

std::ostream& operator<<(std::ostream& out, const fuggosegek& f) {
  for (std::size_t i = 0; i < f.left_sides.size(); ++i) {
    WriteSide(out, f.left_sides[i]);
    out << "->";
    WriteSide(out, f.right_sides[i]);
    out << '\n';
  }
  return out;
}

}  // namespace lossless

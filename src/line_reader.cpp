#include "line_reader.h"

#include <algorithm>

namespace lossless {

bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  if (!std::getline(in, line)) {
    line.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

int CountCommas(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), ','));
}

}  // namespace lossless

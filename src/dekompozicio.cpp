#include "dekompozicio.h"

#include <algorithm>
#include <utility>

#include "line_reader.h"

namespace lossless {

bool dekompozicio::e(int i, std::string a) const {
  const Component& names = component(i);
  return std::find(names.begin(), names.end(), a) != names.end();
}

int dekompozicio::comma(std::string s) const { return CountCommas(s); }

std::istream& operator>>(std::istream& in, dekompozicio& d) {
  std::string line;
  while (ReadLine(in, line) && !line.empty()) {
    dekompozicio::Component names;
    SplitNames(line, [&](std::string&& name) {
      d.attributes.insert(name);
      names.push_back(std::move(name));
    });
    d.components.push_back(std::move(names));
  }
  return in;
}

std::ostream& operator<<(std::ostream& out, const dekompozicio& d) {
  for (const dekompozicio::Component& names : d.components) {
    const char* separator = "";
    for (const std::string& name : names) {
      out << separator << name;
      separator = ",";
    }
    out << '\n';
  }
  out << '\n';
  return out;
}

}  // namespace lossless

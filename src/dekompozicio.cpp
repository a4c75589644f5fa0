#include "dekompozicio.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "line_reader.h"
#include "name_table.h"

namespace lossless {

bool dekompozicio::e(int i, std::string a) const {
  const Component& names = component(i);
  return std::find(names.begin(), names.end(), a) != names.end();
}

void dekompozicio::add_component(const std::vector<std::string>& names) {
  components.emplace_back(names.begin(), names.end());
  attributes.insert(names.begin(), names.end());
}

// The text is taken by value, as the class has always published it.
// cppcheck-suppress passedByValue
int dekompozicio::comma(std::string s) const { return CountCommas(s); }

std::istream& operator>>(std::istream& in, dekompozicio& d) {
  // New names are gathered first, each once, and go into the ordered set in
  // sorted order at the end: a hash look-up and sorting a flat array are
  // many times faster than a search down the set's tree for every name.
  NameTable seen;
  std::vector<std::string> read;
  std::string line;
  while (ReadLine(in, line) && !line.empty()) {
    dekompozicio::Component names;
    SplitNames(line, [&](std::string&& name) {
      if (seen.FindOrAdd(name).second) read.push_back(name);
      names.push_back(std::move(name));
    });
    d.components.push_back(std::move(names));
  }
  std::sort(read.begin(), read.end());
  d.attributes.insert(std::make_move_iterator(read.begin()),
                      std::make_move_iterator(read.end()));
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

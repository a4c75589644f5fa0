// The decomposition of a relation schema: its components, each a list of
// attribute names, and the ordered set of every name that occurs in them.
#ifndef LOSSLESS_DEKOMPOZICIO_H_
#define LOSSLESS_DEKOMPOZICIO_H_

#include <istream>
#include <list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace lossless {

class dekompozicio {
 public:
  /// An ordered set of names; std::string compares bytes as unsigned values,
  /// and a name sorts before every longer name that begins with it.
  using NameSet = std::set<std::string>;
  using Component = std::list<std::string>;

  dekompozicio() { clear(); }

  /// Empties the list of components.
  void clear() { components.clear(); }

  /// Every attribute name read, each once, in ascending byte order.
  const NameSet& rel() const { return attributes; }

  /// The number of components.
  int size() const { return static_cast<int>(components.size()); }

  /// The names of component `i` in the order of its input line; a name that
  /// stood twice on the line is held twice.
  /// REQUIRES: 0 <= i < size().
  const Component& component(int i) const {
    return components[static_cast<std::size_t>(i)];
  }

  /// True when component `i` holds a name equal (same bytes) to `a`.
  /// REQUIRES: 0 <= i < size().
  bool e(int i, std::string a) const;

  /// Appends one component holding `names` (in that order), as if it had
  /// been read as one more line of the section.
  void add_component(const std::vector<std::string>& names);

  /// The number of "," bytes in `s`.
  int comma(std::string s) const;

  /// Reads the decomposition section from the current position of `in`:
  /// every line up to the first empty line (consumed) or the end of the
  /// input is one component. Appends to what `d` holds. Refuses no line.
  friend std::istream& operator>>(std::istream& in, dekompozicio& d);

  /// Writes one line per component, its names joined by ",", then one
  /// empty line.
  friend std::ostream& operator<<(std::ostream& out, const dekompozicio& d);

 private:
  std::vector<Component> components;
  NameSet attributes;
};

}  // namespace lossless

#endif  // LOSSLESS_DEKOMPOZICIO_H_

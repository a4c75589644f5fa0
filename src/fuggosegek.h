// The list of functional dependencies: for each dependency, in input order,
// its left side and its right side, each a list of attribute names.
#ifndef LOSSLESS_FUGGOSEGEK_H_
#define LOSSLESS_FUGGOSEGEK_H_

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace lossless {

class fuggosegek {
 public:
  using Side = std::vector<std::string>;

  fuggosegek() { clear(); }

  /// Empties the left sides, then the right sides.
  void clear() {
    left_sides.clear();
    right_sides.clear();
  }

  /// The number of dependencies.
  int db() const { return static_cast<int>(left_sides.size()); }

  /// A copy of the k-th name of the left side of dependency f.
  /// REQUIRES: 0 <= f < db(), 0 <= k < bal_h(f).
  std::string bal(int f, int k) const { return left(f)[Index(k)]; }

  /// A copy of the k-th name of the right side of dependency f.
  /// REQUIRES: 0 <= f < db(), 0 <= k < jobb_h(f).
  std::string jobb(int f, int k) const { return right(f)[Index(k)]; }

  /// The number of names on the left side of dependency f (may be 0).
  /// REQUIRES: 0 <= f < db().
  int bal_h(int f) const { return static_cast<int>(left(f).size()); }

  /// The number of names on the right side of dependency f (may be 0).
  /// REQUIRES: 0 <= f < db().
  int jobb_h(int f) const { return static_cast<int>(right(f).size()); }

  /// The number of "," bytes in `s`.
  int comma(std::string s) const;

  /// Reads the dependency section from the current position of `in`: every
  /// line up to the next empty line (consumed) or the end of the input is
  /// one dependency. The left side is the text before the line's first "-"
  /// (the whole line when it has none), the right side the text after its
  /// first ">" (the whole line when it has none). Appends to `f`.
  friend std::istream& operator>>(std::istream& in, fuggosegek& f);

  /// Writes one line per dependency: its left names joined by ",", "->",
  /// its right names joined by ",", a line end. Empty sides are written
  /// empty, so every dependency keeps a line of its own.
  friend std::ostream& operator<<(std::ostream& out, const fuggosegek& f);

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  const Side& left(int f) const { return left_sides[Index(f)]; }
  const Side& right(int f) const { return right_sides[Index(f)]; }

  std::vector<Side> left_sides;
  std::vector<Side> right_sides;
};

}  // namespace lossless

#endif  // LOSSLESS_FUGGOSEGEK_H_

// The list of functional dependencies: for each dependency, in input order,
// its left side and its right side, each a list of attribute names.
//
// Names are views into the blocks of input text they were read from, which
// the list keeps alive; the echo is kept as runs of that text.
#ifndef LOSSLESS_FUGGOSEGEK_H_
#define LOSSLESS_FUGGOSEGEK_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text_block.h"

namespace lossless {

class fuggosegek {
 public:
  fuggosegek() { clear(); }

  /// Empties the left sides, then the right sides.
  void clear() {
    names_.clear();
    sides_.assign(1, 0);
    echo_.clear();
    blocks_.clear();
  }

  /// The number of dependencies.
  int db() const { return static_cast<int>(sides_.size() / 2); }

  /// A copy of the k-th name of the left side of dependency f.
  /// REQUIRES: 0 <= f < db(), 0 <= k < bal_h(f).
  std::string bal(int f, int k) const {
    return std::string(left_begin(f)[Index(k)]);
  }

  /// A copy of the k-th name of the right side of dependency f.
  /// REQUIRES: 0 <= f < db(), 0 <= k < jobb_h(f).
  std::string jobb(int f, int k) const {
    return std::string(right_begin(f)[Index(k)]);
  }

  /// The number of names on the left side of dependency f (may be 0).
  /// REQUIRES: 0 <= f < db().
  int bal_h(int f) const {
    return static_cast<int>(left_end(f) - left_begin(f));
  }

  /// The number of names on the right side of dependency f (may be 0).
  /// REQUIRES: 0 <= f < db().
  int jobb_h(int f) const {
    return static_cast<int>(right_end(f) - right_begin(f));
  }

  /// Appends the dependency `left` -> `right`, as if it had been read as
  /// one more line of the section (its echo: the names joined by ",", "->"
  /// between the sides). The names are taken as they are, "-" and ">"
  /// included.
  void add_dependency(const std::vector<std::string>& left,
                      const std::vector<std::string>& right);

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

  // For the readers and the tableau.

  /// Keeps `block` alive as long as the names read from it are held.
  void Keep(const TextBlock& block);

  /// Appends the dependency of one non-empty input line: `line` without its
  /// line end, `raw` the same bytes with the line end as they stand in the
  /// input. REQUIRES: both lie in a block given to Keep(); `line` is a
  /// prefix of `raw` and not empty.
  void AppendLine(std::string_view line, std::string_view raw);

  /// The names of the left and the right side of dependency f, as views
  /// valid while the list lives and is not changed. REQUIRES: 0 <= f < db().
  const std::string_view* left_begin(int f) const { return Side(2 * f); }
  const std::string_view* left_end(int f) const { return Side(2 * f + 1); }
  const std::string_view* right_begin(int f) const { return Side(2 * f + 1); }
  const std::string_view* right_end(int f) const { return Side(2 * f + 2); }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  const std::string_view* Side(int s) const {
    return names_.data() + sides_[Index(s)];
  }

  LargeArray<std::string_view> names_;  // the names of all sides
  // Side s (2f the left and 2f+1 the right side of dependency f) is
  // names_[sides_[s], sides_[s + 1]).
  LargeArray<std::uint32_t> sides_;
  std::vector<std::string_view> echo_;  // the echo lines, as runs of text
  std::vector<TextBlock> blocks_;
};

}  // namespace lossless

#endif  // LOSSLESS_FUGGOSEGEK_H_

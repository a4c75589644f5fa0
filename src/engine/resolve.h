// The names of a decomposition's dependencies turned into tableau columns,
// each name looked up once, for every user of the dependencies by column:
// the tableau and its chase, the verdict checks, the explanation and the
// tests' yardsticks.
//
// Column c < attribute_columns is the decomposition's name numbered c in its
// NameIndex (the order in which the names were first read); the names that
// no component holds follow, numbered in the order in which the dependencies
// first name them.
#ifndef LOSSLESS_RESOLVE_H_
#define LOSSLESS_RESOLVE_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "hash_seed.h"
#include "name_index.h"

namespace lossless {

/// A hash of names under this run's seed (see hash_seed.h).
struct SeededNameHash {
  std::size_t operator()(const std::string& name) const {
    return static_cast<std::size_t>(HashBytes(name));
  }
};

/// Whether a Resolution keeps the column of every name as written: the
/// explanation shows the lists as written, while the verdict needs only
/// the sets of columns (and the memory of the written ones would add to
/// the peak of a large input).
enum class WrittenColumns { kDrop, kKeep };

struct Resolution {
  static constexpr std::uint32_t kMissing = UINT32_MAX;

  /// A run of columns, sorted and without repeats.
  struct Columns {
    const std::uint32_t* first = nullptr;
    const std::uint32_t* last = nullptr;
    const std::uint32_t* begin() const { return first; }
    const std::uint32_t* end() const { return last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
    bool empty() const { return first == last; }
    std::uint32_t operator[](std::size_t k) const { return first[k]; }
  };

  /// One input dependency by columns: no column of the left side on the
  /// right (such a name changes nothing); either side may be empty.
  struct Dependency {
    Columns left;
    Columns right;
  };

  /// The dependencies in input order, their columns in one array.
  class DependencyList {
   public:
    class iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = Dependency;
      using difference_type = std::ptrdiff_t;
      using pointer = const Dependency*;
      using reference = Dependency;

      iterator(const DependencyList* list, std::size_t at)
          : list_(list), at_(at) {}
      Dependency operator*() const { return (*list_)[at_]; }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      bool operator!=(const iterator& other) const { return at_ != other.at_; }
      bool operator==(const iterator& other) const { return at_ == other.at_; }

     private:
      const DependencyList* list_;
      std::size_t at_;
    };
    std::size_t size() const { return (begins_.size() - 1) / 2; }
    /// REQUIRES: d < size().
    Dependency operator[](std::size_t d) const {
      const std::uint32_t* at = columns_.data();
      return {{at + begins_[2 * d], at + begins_[2 * d + 1]},
              {at + begins_[2 * d + 1], at + begins_[2 * d + 2]}};
    }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }
    /// The columns of every side, one side after another.
    const std::vector<std::uint32_t>& columns() const { return columns_; }

   private:
    friend Resolution Resolve(std::shared_ptr<const NameIndex> names,
                              const fuggosegek& f, WrittenColumns written);
    std::vector<std::uint32_t> columns_;
    // Dependency d's left side starts at begins_[2d], its right side at
    // begins_[2d + 1]; the sides follow one another.
    std::vector<std::uint32_t> begins_ = std::vector<std::uint32_t>(1, 0);
  };

  /// The column of `name`: its number among the decomposition's names, or
  /// its column among the names that only dependencies hold, or kMissing
  /// when neither has it. While the decomposition's name table is released
  /// (dekompozicio::ReleaseNameTable()) a decomposition's name costs time
  /// in proportion to the names.
  std::uint32_t ColumnOf(std::string_view name) const;

  /// True when no component holds the name of `column`.
  bool IsUnknown(std::uint32_t column) const {
    return column >= attribute_columns;
  }

  /// The decomposition's names.
  std::shared_ptr<const NameIndex> names;
  /// The columns of the decomposition's names, and of all names.
  std::uint32_t attribute_columns = 0;
  std::uint32_t columns = 0;
  /// The names that no component holds, by their column minus
  /// attribute_columns.
  std::unordered_map<std::string, std::uint32_t, SeededNameHash> unknown;
  /// Every dependency of the input, in input order.
  DependencyList dependencies;
  /// The column of every name of the dependencies as written (each
  /// dependency's left side, then its right side, in input order, repeats
  /// and all), as fuggosegek holds them from left_begin(0) on; empty unless
  /// Resolve() was asked to keep them.
  std::vector<std::uint32_t> written;
};

/// The columns of every name of `f`, for the tableau of `d`. Costs time in
/// proportion to the names of `f` (one hashed look-up each); the names of
/// `d` are not looked at.
Resolution Resolve(const dekompozicio& d, const fuggosegek& f,
                   WrittenColumns written = WrittenColumns::kDrop);

/// The same for a decomposition whose names are `names`.
Resolution Resolve(std::shared_ptr<const NameIndex> names, const fuggosegek& f,
                   WrittenColumns written = WrittenColumns::kDrop);

}  // namespace lossless

#endif  // LOSSLESS_RESOLVE_H_

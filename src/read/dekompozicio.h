// The decomposition of a relation schema: its components, each a list of
// attribute names, and the ordered set of every name that occurs in them.
//
// Names are not copied out of the input: each distinct name is a view into
// the block of text it was read from, numbered once in a NameIndex, and a
// component is the run of its names' numbers. The echo is kept as runs of
// the input text, so that a well-formed section is written back in one
// piece.
#ifndef LOSSLESS_DEKOMPOZICIO_H_
#define LOSSLESS_DEKOMPOZICIO_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "look_ups.h"
#include "name_index.h"
#include "text_block.h"

namespace lossless {

/// The components as runs of name numbers: component i is ids[begins[i]]
/// up to ids[begins[i + 1]], in the order of its line.
struct ComponentList {
  LargeArray<std::uint32_t> ids;
  LargeArray<std::uint32_t> begins = LargeArray<std::uint32_t>(1, 0);
  /// The first and the last place in `ids` of each name, by number, where
  /// the decomposition was told to keep them (dekompozicio::KeepPlaces())
  /// and every name went through the reader since; otherwise empty.
  NameIndex::Places places;
  bool placed = false;  // `places` is kept up to date
};

class dekompozicio {
 public:
  /// An ordered set of names; std::string compares bytes as unsigned values,
  /// and a name sorts before every longer name that begins with it.
  using NameSet = std::set<std::string>;

  /// The names of one component, in the order of its input line, as views
  /// that stay valid while the decomposition lives and is not changed.
  class Component {
   public:
    class iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = std::string_view;
      using difference_type = std::ptrdiff_t;
      using pointer = const std::string_view*;
      using reference = std::string_view;

      iterator(const NameIndex* index, const std::uint32_t* at)
          : index_(index), at_(at) {}
      std::string_view operator*() const { return index_->name(*at_); }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      iterator operator++(int) {
        iterator old = *this;
        ++at_;
        return old;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }
      bool operator!=(const iterator& other) const { return at_ != other.at_; }

     private:
      const NameIndex* index_;
      const std::uint32_t* at_;
    };

    Component(const NameIndex* index, const std::uint32_t* first,
              const std::uint32_t* last)
        : index_(index), first_(first), last_(last) {}
    iterator begin() const { return {index_, first_}; }
    iterator end() const { return {index_, last_}; }
    std::size_t size() const {
      return static_cast<std::size_t>(last_ - first_);
    }
    bool empty() const { return first_ == last_; }
    std::string_view front() const { return index_->name(*first_); }
    std::string_view back() const { return index_->name(*(last_ - 1)); }

   private:
    const NameIndex* index_;
    const std::uint32_t* first_;
    const std::uint32_t* last_;
  };

  dekompozicio() { clear(); }

  /// Empties the list of components (the names read stay in rel()).
  void clear() {
    components_ = std::make_shared<ComponentList>();
    echo_.clear();
  }

  /// Keeps the places of each name (ComponentList::places) while the lines
  /// are read, for the warnings about the components' links. No effect
  /// once a name is held.
  void KeepPlaces() {
    if (names_->size() == 0) MutableComponents().placed = true;
  }

  /// Stops keeping the places and frees them (the links are then found by
  /// a pass over the components' names).
  void DropPlaces();

  /// Every attribute name read, each once, in ascending byte order. Built
  /// on the first call after a change.
  const NameSet& rel() const;

  /// The number of components.
  int size() const { return static_cast<int>(components_->begins.size() - 1); }

  /// The names of component `i` in the order of its input line; a name that
  /// stood twice on the line is held twice.
  /// REQUIRES: 0 <= i < size().
  Component component(int i) const {
    return {names_.get(), ids_begin(i), ids_end(i)};
  }

  /// True when component `i` holds a name equal (same bytes) to `a`.
  /// REQUIRES: 0 <= i < size().
  bool e(int i, std::string a) const;

  /// Appends one component holding `names` (in that order), as if it had
  /// been read as one more line of the section.
  void add_component(const std::vector<std::string>& names);

  /// Adds `name` to rel() without a component: an attribute of the schema
  /// that no component holds, whose tableau column no row holds. Nothing
  /// is echoed. No effect when the name is there already.
  void add_attribute(const std::string& name);

  /// The number of "," bytes in `s`.
  int comma(std::string s) const;

  /// Reads the decomposition section from the current position of `in`:
  /// every line up to the first empty line (consumed) or the end of the
  /// input is one component. Appends to what `d` holds. Refuses no line.
  friend std::istream& operator>>(std::istream& in, dekompozicio& d);

  /// Writes one line per component, its names joined by ",", then one
  /// empty line.
  friend std::ostream& operator<<(std::ostream& out, const dekompozicio& d);

  // For the readers and the tableau.

  /// Keeps `block` alive as long as the names read from it are held.
  void Keep(const TextBlock& block);

  /// Appends the component of one non-empty input line: `line` without its
  /// line end, `raw` the same bytes with the line end as they stand in the
  /// input. REQUIRES: both lie in a block given to Keep(); `line` is a
  /// prefix of `raw` and not empty.
  void AppendLine(std::string_view line, std::string_view raw);

  /// AppendLine() for each line of `lines` up to the first empty line (a
  /// line feed, with or without a carriage return before it) or the end;
  /// returns how many bytes of `lines` those lines take, without the empty
  /// line. REQUIRES: `lines` lies in a block given to Keep() and ends with
  /// a line feed.
  std::size_t AppendCompleteLines(std::string_view lines);

  /// The numbered names of the decomposition, shared (and never changed
  /// after this call: a later change of the decomposition works on a copy).
  std::shared_ptr<const NameIndex> names() const { return names_; }

  /// Frees the memory of the names' look-up table, for a run that is done
  /// looking names up (see NameIndex::ReleaseTable()). The names and their
  /// numbers stay as they are, also for the holders of names(); adding a
  /// name builds the table again.
  void ReleaseNameTable() { names_->ReleaseTable(); }

  /// The numbers (in names()) of the names of component `i`, in line order.
  /// REQUIRES: 0 <= i < size().
  const std::uint32_t* ids_begin(int i) const {
    return components_->ids.data() + components_->begins[Index(i)];
  }
  const std::uint32_t* ids_end(int i) const {
    return components_->ids.data() + components_->begins[Index(i) + 1];
  }

  /// The components as name numbers, shared (and never changed after this
  /// call: a later change of the decomposition works on a copy).
  std::shared_ptr<const ComponentList> components() const {
    return components_;
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  NameIndex& MutableNames();
  ComponentList& MutableComponents();
  void AppendEcho(std::string_view piece);
  static void SplitAndKey(std::string_view line, LookUps& look_ups);

  std::shared_ptr<NameIndex> names_ = std::make_shared<NameIndex>();
  std::shared_ptr<ComponentList> components_;
  std::vector<std::string_view> echo_;  // the echo lines, as runs of text
  mutable std::shared_ptr<const NameSet> rel_;
};

}  // namespace lossless

#endif  // LOSSLESS_DEKOMPOZICIO_H_

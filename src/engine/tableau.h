// The tableau of the lossless-join test: one row per component, one column
// per attribute, and the verdict read from it.
//
// Symbols are not stored as texts. Every column is split into classes of
// equal symbols with union-find; the class that holds the column's
// distinguished symbol is marked as such. A cell that the chase never
// touched is a class of its own, holding the row's distinguished symbol when
// the component has the attribute and its own non-distinguished one
// otherwise, and costs no storage. Symbol() renders a cell as its text:
// "a" and the column number for the distinguished symbol, "b", the row
// number and the column number for the others, where a merged class is named
// after its first row.
#ifndef LOSSLESS_TABLEAU_H_
#define LOSSLESS_TABLEAU_H_

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dekompozicio.h"
#include "flat_map.h"
#include "fuggosegek.h"
#include "name_index.h"
#include "resolve.h"
#include "text_block.h"
#include "verdict.h"

namespace lossless {

/// The decimal text of `value`, as a default-formatted stream writes an int.
std::string IntToString(int value);

class Chase;

/// The bounds of tableau::chase() and tableau::decide(), each so many per
/// name of the input (a name of a component or of a dependency, a
/// component, a dependency) and so many more: the chase's steps before
/// decide() asks the near-linear checks; the times a pair of a row and a
/// dependency begins to wait on a cell, past which no pair waits and the
/// pairs are found again as their cells become shared; and the pairs
/// grouped, past which no pair is kept and the dependencies are grouped
/// again by rounds (chase.h). Tests set
/// them low to take every path on small inputs; they also have chase()
/// stop and go on again every `pause_every` steps (0: never), which must
/// change nothing. Without `chase_to_end`, decide() leaves the verdict
/// open (tableau::decided() false) where, past the bound on steps, no
/// verdict without the chase decides, instead of chasing on: for callers
/// that can do without the verdict of an input whose chase costs more.
struct ChaseBounds {
  std::uint64_t steps_per_name = 4;
  std::uint64_t free_steps = std::uint64_t{1} << 16;
  std::uint64_t waits_per_name = 1;
  std::uint64_t free_waits = std::uint64_t{1} << 16;
  std::uint64_t pairs_per_name = 2;
  std::uint64_t free_pairs = std::uint64_t{1} << 16;
  std::uint64_t pause_every = 0;
  bool chase_to_end = true;
};

/// How tableau::deciding_row() was chosen.
enum class DecidingRow {
  kNone,    // no row ends all distinguished
  kChase,   // the first row that the chase completed
  kPaths,   // the lossless check's row (verdict_checks.h): the first
            // component that reaches every attribute along single-name
            // dependencies held within one component
  kLowest,  // the lowest-numbered row that a chase to the end leaves all
            // distinguished, found without the chase
  kFewer,   // a row that ends all distinguished under fewer dependencies
            // (the single-name verdict's bound), and so under all
};

/// What tableau::decide() must leave besides the verdict: the tableau as
/// chased (its cells and the chase's deciding row, which an explanation
/// shows), or the verdict alone.
enum class Decision { kWithTableau, kVerdictOnly };

class tableau {
 public:
  tableau() = default;
  tableau(const tableau&) = delete;
  tableau& operator=(const tableau&) = delete;
  tableau(tableau&&) = default;
  tableau& operator=(tableau&&) = default;

  /// Replaces the contents with the tableau of `d`: row i for component i,
  /// column c (from 1) for the c-th name of d.rel(). Costs time in
  /// proportion to the names of the components. The tableau shares d's
  /// names and does not need `d` afterwards. Its classes and cells are set
  /// up in memory only once a chase needs them (chase(), decide()): a
  /// verdict taken without the chase leaves the tableau as built, with
  /// memory for its long rows alone.
  void build(const dekompozicio& d);

  /// Applies the dependencies until the tableau agrees on the right side of
  /// every dependency wherever two rows agree on its left side; a cell that
  /// takes a symbol takes it in the whole column (every cell that held the
  /// old symbol takes the new one), and the distinguished symbol wins over
  /// any other. A name that no component holds gets a column of its own
  /// with a different non-distinguished symbol in every row. A dependency
  /// with an empty left side holds for every pair of rows. Stops early once
  /// some row is all distinguished. Always terminates. The work is done by
  /// a Chase (chase.h), whose state is freed before this returns; see there
  /// for its cost.
  /// REQUIRES: build() was called, and chase() was not called since;
  /// `resolution` resolves the dependencies against the names of the
  /// decomposition that was built.
  void chase(std::shared_ptr<const Resolution> resolution,
             const ChaseBounds& bounds = ChaseBounds());

  /// chase() under `f`, resolved against the built decomposition's names.
  void chase(const fuggosegek& f, const ChaseBounds& bounds = ChaseBounds());

  /// Decides the verdict: chases as chase() does while the chase's steps
  /// stay within a bound in proportion to the input; past it, takes the
  /// verdict of the near-linear checks of verdict_checks.h where one of
  /// them decides it, then that of the single-name verdict of
  /// single_name_verdict.h where it is exact (or a bound that says not
  /// lossless), then that of the rule of agreement_verdict.h where it shows
  /// every row to end all distinguished, and chases on to the end where
  /// none does. Where one of them decided, the cells are those of the
  /// chase part way and deciding_row() is theirs (deciding_row_by_check():
  /// kPaths, or kLowest); otherwise all is as after chase(). Costs time in
  /// proportion to the input (times a logarithm) where they decide.
  /// With Decision::kVerdictOnly, the check of the fixed columns
  /// (fixed_columns_verdict.h: not lossless where no component holds every
  /// attribute that no dependency gives), the exact single-name verdict and
  /// the agreement rule come first, and where they decide nothing is chased
  /// (the cells are those of the tableau as built); past the chase's
  /// bound, the single-name verdict's bounds count too, and before the
  /// chase to the end the closures of the components that hold every
  /// fixed column (fixed_columns_verdict.h) may still say not lossless,
  /// within as many steps as the chase's bound. deciding_row() is then a
  /// row that a chase to the end leaves all distinguished (kLowest,
  /// or kFewer where the bound of fewer dependencies decided; never kFewer
  /// with kWithTableau).
  /// REQUIRES: as for chase().
  void decide(std::shared_ptr<const Resolution> resolution,
              Decision wanted = Decision::kWithTableau,
              const ChaseBounds& bounds = ChaseBounds());

  /// True when some row holds the distinguished symbol in every column of
  /// the decomposition's attributes.
  bool has_distinguished_row() const { return found_row_; }

  /// False when decide() left the verdict open (see ChaseBounds); then
  /// has_distinguished_row() is false too and says nothing.
  bool decided() const { return decided_; }

  /// The row that the chase found all distinguished in the columns of the
  /// decomposition's attributes (the first such row in the order the chase
  /// met them, which need not be the lowest-numbered one); where decide()
  /// took another verdict, the row that deciding_by() names; -1 when no
  /// row is all distinguished.
  int deciding_row() const { return deciding_row_; }

  /// How deciding_row() was chosen.
  DecidingRow deciding_by() const {
    return found_row_ ? deciding_by_ : DecidingRow::kNone;
  }

  /// True when deciding_row() is a check's or the single-name verdict's,
  /// not the chase's.
  bool deciding_row_by_check() const {
    return found_row_ && deciding_by_ != DecidingRow::kChase;
  }

  /// How the dependencies were resolved for the last chase() or decide().
  /// REQUIRES: one of them was called.
  const Resolution& resolution() const { return *resolution_; }

  /// The number of rows (components).
  int rows() const { return static_cast<int>(rows_); }

  /// The number of columns of the decomposition's attributes.
  int columns() const { return static_cast<int>(attribute_columns_); }

  /// The symbol text of row `row` in the column of `attribute`, such as
  /// "a3" or "b1012"; an empty text when the tableau has no such column.
  /// A column that the chase left out (a name that no component holds and
  /// no left side names, which cannot change the verdict) is worked out
  /// here from the other columns, in time in proportion to the rows times
  /// the dependencies.
  /// REQUIRES: 0 <= row < rows().
  std::string Symbol(int row, const std::string& attribute) const;

 private:
  friend class Chase;
  using Index = std::uint32_t;
  static constexpr Index kNone = UINT32_MAX;

  // Cells and classes.
  const Index* RowBegin(Index row) const {
    return components_->ids.data() + components_->begins[row];
  }
  // Calls f(column) once for every column that `row` holds.
  template <typename F>
  void ForEachHeld(Index row, F f) const {
    const Index* first = RowBegin(row);
    const Index* last = RowBegin(row + 1);
    if (last - first > kShortRow) {
      for (Index column : sorted_rows_[long_row_of_[row] - 1]) f(column);
      return;
    }
    // A plain loop: the rows are short, and a call of std::find per name
    // cost more than the comparisons themselves.
    for (const Index* at = first; at != last; ++at) {
      const Index* seen = first;
      while (seen != at && *seen != *at) ++seen;
      if (seen == at) f(*at);
    }
  }
  bool Holds(Index row, Index column) const;
  // The number of columns that `row` holds.
  Index HeldCount(Index row) const;
  Index Find(Index cls) const;
  Index ClassOf(Index row, Index column) const;
  // ClassOf(), also for a tableau whose cells were not prepared: then a
  // cell is its column's distinguished class where the row holds the
  // column, and kNone otherwise, as in a tableau just prepared.
  Index ShownClass(Index row, Index column) const;
  Index CellEntry(Index row, Index column) const;
  void SetCell(Index row, Index column, Index cls);
  Index NewClass(bool distinguished, Index first_row);
  // The rows of class `cls`, to be changed; a list still in initial_rows_
  // is copied out first.
  std::vector<Index>& Members(Index cls) {
    const Index list = member_list_[cls];
    if (list != kNone && (list & kInitialBit) != 0)
      return CopyInitialMembers(cls);
    return lists_[list];
  }
  std::vector<Index>& CopyInitialMembers(Index cls);
  // Calls f(row) for every row of class `cls`.
  template <typename F>
  void ForEachMember(Index cls, F f) const {
    const Index list = member_list_[cls];
    if (list != kNone && (list & kInitialBit) != 0) {
      const Index part = list & ~kInitialBit;
      for (Index k = initial_begin_[part]; k < initial_begin_[part + 1]; ++k)
        f(initial_rows_[k]);
      return;
    }
    for (Index row : lists_[list]) f(row);
  }
  // The rows of class `cls` (which has a list), valid until a row joins
  // or leaves it.
  struct RowRange {
    const Index* first;
    const Index* last;
  };
  RowRange MemberRange(Index cls) const {
    const Index list = member_list_[cls];
    if ((list & kInitialBit) != 0) {
      const Index part = list & ~kInitialBit;
      return {initial_rows_.data() + initial_begin_[part],
              initial_rows_.data() + initial_begin_[part + 1]};
    }
    return {lists_[list].data(), lists_[list].data() + lists_[list].size()};
  }
  // Lists the rows of the distinguished class of each of `columns` (in
  // the order given), for the classes whose rows are to be visited.
  void ListHolders(const std::vector<Index>& columns);
  void CountHolders();
  void MarkDistinguished(Index row, Index column);
  // Sets up the classes and the rows' cells as built, once, when a Chase
  // is made; a verdict taken without the chase needs none of them.
  void PrepareCells();
  // The verdicts that need no chase (the single-name verdict, with its
  // bounds or exact alone, and the agreement rule), where they decide: true
  // then. With `lowest_only`, a lossless verdict is taken only with the
  // lowest-numbered row.
  bool DecideWithoutChase(bool bounds, bool lowest_only);
  void Found(int row, DecidingRow by);
  // The names of the input, as ChaseBounds counts them.
  std::uint64_t InputNames() const;
  // The symbol of `row` in `column`, a column that the chase left out.
  std::string LeftOutSymbol(Index row, Index column) const;

  Index rows_ = 0;
  Index attribute_columns_ = 0;
  Index columns_ = 0;  // attribute columns, then columns of unknown names
  // The decomposition's names: the column of name number i is ranks[i].
  std::shared_ptr<const NameIndex> names_;
  // The columns of the dependencies' names, once chase() was called.
  std::shared_ptr<const Resolution> resolution_;

  // The columns that row r holds are the numbers of its component's names
  // in components_, repeats and all; a row of more than kShortRow names
  // also has them sorted and without repeats in
  // sorted_rows_[long_row_of_[row] - 1]. long_row_of_ is 0 for a short
  // row: it is as long as the rows once a row is long, and its pages are
  // touched only where long rows are.
  static constexpr std::ptrdiff_t kShortRow = 16;
  std::shared_ptr<const ComponentList> components_;
  LargeArray<Index> long_row_of_;
  std::vector<std::vector<Index>> sorted_rows_;

  // Classes: union-find parent, first row, distinguished mark, number of
  // rows and the list of its rows. Class c < attribute_columns_ is the
  // class of column c's distinguished symbol, whose rows are the column's
  // holders. The rows are needed to mark them distinguished and to group
  // them again under the dependencies that hold the column on the left, so
  // a distinguished class has a list only when the chase asks for it.
  mutable LargeArray<Index> parent_;
  LargeArray<Index> first_row_;
  LargeArray<char> distinguished_;
  LargeArray<Index> class_size_;
  // Index into lists_, or kNone; or kInitialBit and a part of initial_rows_:
  // the rows of a distinguished class as the tableau was built, from
  // initial_rows_[initial_begin_[part]] up to initial_begin_[part + 1].
  static constexpr Index kInitialBit = Index{1} << 31;
  LargeArray<Index> member_list_;
  std::vector<std::vector<Index>> lists_;
  LargeArray<Index> initial_rows_;
  std::vector<Index> initial_begin_;

  // Touched cells: (row, column) -> class, in a hash map until a row has
  // many of them, then in a dense array of that row, which from then on
  // holds all of the row's touched cells. Until then the row's touched
  // columns are chained through sparse_column_ and sparse_next_, starting
  // at sparse_head_[row].
  // row_state_[row] is the number of the row's touched cells, or
  // kDenseBit and the index of its array in dense_cells_.
  static constexpr Index kDenseBit = Index{1} << 31;
  FlatMap sparse_cells_;
  LargeArray<Index> row_state_;
  LargeArray<Index> sparse_head_;
  std::vector<Index> sparse_column_;
  std::vector<Index> sparse_next_;
  std::vector<std::vector<Index>> dense_cells_;

  // Whether PrepareCells() set up the arrays of classes and cells above
  // and below; until then they are empty.
  bool prepared_ = false;
  // Per row: the attribute columns whose cell is distinguished, or kNone
  // until the chase first makes one of the row's cells distinguished (then
  // it is worked out from the columns the row holds).
  LargeArray<Index> distinguished_count_;
  bool found_row_ = false;
  bool decided_ = true;
  int deciding_row_ = -1;
  DecidingRow deciding_by_ = DecidingRow::kChase;
};

/// Writes kLosslessText when `t` has a row of distinguished symbols and
/// kLossyText otherwise, with no line end; with Encoding::kUtf8 the UTF-8
/// texts instead.
void WriteVerdict(std::ostream& out, const tableau& t,
                  Encoding encoding = Encoding::kLatin1);

}  // namespace lossless

#endif  // LOSSLESS_TABLEAU_H_

#include "tableau.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "agreement_verdict.h"
#include "chase.h"
#include "fixed_columns_verdict.h"
#include "single_name_verdict.h"
#include "text_block.h"
#include "verdict_checks.h"

namespace lossless {

std::string IntToString(int value) { return std::to_string(value); }

void tableau::build(const dekompozicio& d) {
  *this = tableau();
  names_ = d.names();
  rows_ = static_cast<Index>(d.size());
  attribute_columns_ = static_cast<Index>(names_->size());
  columns_ = attribute_columns_;

  // The rows' columns are the decomposition's own name numbers; a long
  // row gets a sorted copy without repeats, for Holds(). Only a row of as
  // many names as there are columns can hold them all from the start.
  components_ = d.components();
  for (Index row = 0; row < rows_; ++row) {
    const Index* first = RowBegin(row);
    const Index* last = RowBegin(row + 1);
    if (last - first > kShortRow) {
      std::vector<Index> sorted(first, last);
      std::sort(sorted.begin(), sorted.end());
      sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
      if (long_row_of_.empty()) long_row_of_.resize(rows_);
      long_row_of_[row] = static_cast<Index>(sorted_rows_.size() + 1);
      sorted_rows_.push_back(std::move(sorted));
    }
    if (static_cast<std::size_t>(last - first) < attribute_columns_) continue;
    if (HeldCount(row) == attribute_columns_ && !found_row_) {
      found_row_ = true;
      deciding_row_ = static_cast<int>(row);
    }
  }
}

void tableau::PrepareCells() {
  if (prepared_) return;
  prepared_ = true;
  // Inside, the column of an attribute is its name's number, in the order
  // the names were first read; only Symbol() needs the sorted order.
  // Class c is column c's distinguished class; its rows are the holders,
  // counted when the chase starts (once the names' table is freed).
  // Room for as many classes again as there are rows is reserved up front,
  // which costs address space but no memory until the chase makes them,
  // and spares the copies of growing.
  const std::size_t classes = std::size_t{attribute_columns_} + rows_ + 64;
  parent_.reserve(classes);
  first_row_.reserve(classes);
  distinguished_.reserve(classes);
  class_size_.reserve(classes);
  member_list_.reserve(classes);
  parent_.resize(attribute_columns_);
  std::iota(parent_.begin(), parent_.end(), 0);
  first_row_.assign(attribute_columns_, kNone);
  distinguished_.assign(attribute_columns_, 1);
  class_size_.assign(attribute_columns_, 0);
  member_list_.assign(attribute_columns_, kNone);

  // A row's count of distinguished cells is worked out when the chase
  // first changes one of them, but for a row that may hold them all.
  distinguished_count_.assign(rows_, kNone);
  for (Index row = 0; row < rows_; ++row) {
    const auto length =
        static_cast<std::size_t>(RowBegin(row + 1) - RowBegin(row));
    if (length >= attribute_columns_)
      distinguished_count_[row] = HeldCount(row);
  }
  row_state_.assign(rows_, 0);
  sparse_head_.assign(rows_, kNone);
}

// The number of rows that hold each attribute column, in one pass over the
// components' names: a name that stands twice on a line counts once, as
// the same row was seen last in its column. The count and the last row of
// a column share a cache line.
void tableau::CountHolders() {
  if (rows_ == 0) return;
  // Zero is a column not seen yet: the array needs no filling.
  struct Tally {
    Index holders;
    Index last_row_plus_one;
  };
  LargeArray<Tally> tally(attribute_columns_);
  const Index* ids = RowBegin(0);
  for (Index row = 0; row < rows_; ++row) {
    const Index* last = RowBegin(row + 1);
    for (; ids != last; ++ids) {
      Tally& column = tally[*ids];
      if (column.last_row_plus_one == row + 1) continue;
      column.last_row_plus_one = row + 1;
      ++column.holders;
    }
  }
  for (Index c = 0; c < attribute_columns_; ++c)
    class_size_[c] = tally[c].holders;
}

// The rows of the distinguished class of every given column, in one array:
// the list of column c is its part number member_list_[c] without
// kInitialBit, until the chase first changes it. Filled in one pass over
// the components' names; the lists' next places and last rows are few and
// stay in the cache.
void tableau::ListHolders(const std::vector<Index>& columns) {
  initial_begin_.assign(1, 0);
  // The listed columns by a bit each, which stay in the cache where the
  // lists of all columns do not: most names are of other columns.
  std::vector<std::uint64_t> listed((attribute_columns_ + 63) / 64, 0);
  for (Index c : columns) {
    if (c >= attribute_columns_ || class_size_[c] == 0) continue;
    const auto part = static_cast<Index>(initial_begin_.size() - 1);
    member_list_[c] = kInitialBit | part;
    listed[c / 64] |= std::uint64_t{1} << (c % 64);
    initial_begin_.push_back(initial_begin_[part] + class_size_[c]);
  }
  const std::size_t parts = initial_begin_.size() - 1;
  if (parts == 0) return;
  initial_rows_.resize(initial_begin_.back());
  std::vector<Index> place(initial_begin_.begin(), initial_begin_.end() - 1);
  std::vector<Index> last_row(parts, kNone);
  const Index* ids = RowBegin(0);
  for (Index row = 0; row < rows_; ++row) {
    const Index* last = RowBegin(row + 1);
    for (; ids != last; ++ids) {
      if ((listed[*ids / 64] >> (*ids % 64) & 1U) == 0) continue;
      const Index list = member_list_[*ids];
      const Index part = list & ~kInitialBit;
      // A name twice on a line: the row is already the list's last.
      if (last_row[part] == row) continue;
      last_row[part] = row;
      initial_rows_[place[part]++] = row;
    }
  }
}

std::uint64_t tableau::InputNames() const {
  return std::accumulate(
      resolution_->dependencies.begin(), resolution_->dependencies.end(),
      std::uint64_t{components_->ids.size() + rows_},
      [](std::uint64_t sum, const Resolution::Dependency& dep) {
        return sum + 1 + dep.left.size() + dep.right.size();
      });
}

void tableau::chase(std::shared_ptr<const Resolution> resolution,
                    const ChaseBounds& bounds) {
  resolution_ = std::move(resolution);
  columns_ = resolution_->columns;
  const std::uint64_t names = InputNames();
  Chase run(*this, *resolution_,
            bounds.waits_per_name * names + bounds.free_waits,
            bounds.pairs_per_name * names + bounds.free_pairs);
  if (bounds.pause_every == 0) {
    run.Run();
    return;
  }
  for (std::uint64_t budget = bounds.pause_every; !run.Run(budget);)
    budget += bounds.pause_every;
}

void tableau::chase(const fuggosegek& f, const ChaseBounds& bounds) {
  chase(std::make_shared<const Resolution>(Resolve(names_, f)), bounds);
}

void tableau::Found(int row, DecidingRow by) {
  found_row_ = true;
  deciding_row_ = row;
  deciding_by_ = by;
}

bool tableau::DecideWithoutChase(bool bounds, bool lowest_only) {
  std::uint32_t row = 0;
  bool exact = false;
  switch (
      DecideBySingleNames(*components_, *resolution_, &row, &exact, bounds)) {
    case SingleNameVerdict::kLossless:
      if (!exact && lowest_only) break;
      Found(static_cast<int>(row),
            exact ? DecidingRow::kLowest : DecidingRow::kFewer);
      return true;
    case SingleNameVerdict::kNotLossless:
      return true;
    case SingleNameVerdict::kDoesNotApply:
      break;
  }
  if (EveryRowEndsAllDistinguished(*components_, *resolution_)) {
    Found(0, DecidingRow::kLowest);
    return true;
  }
  return false;
}

void tableau::decide(std::shared_ptr<const Resolution> resolution,
                     Decision wanted, const ChaseBounds& bounds) {
  resolution_ = std::move(resolution);
  columns_ = resolution_->columns;
  // The plain run takes the exact verdicts first, the cheapest first: the
  // fixed columns cost a look at the dependencies and the components'
  // lengths; the single-name verdict's bounds cost two walks, which pay
  // only where the chase costs more.
  if (wanted == Decision::kVerdictOnly &&
      (NoRowHoldsTheFixedColumns(*components_, *resolution_) ||
       DecideWithoutChase(false, false)))
    return;
  // The chase's bound, which is also the checks' bound on finding the
  // pairs of columns that one component holds.
  const std::uint64_t names = InputNames();
  const std::uint64_t steps = bounds.steps_per_name * names + bounds.free_steps;
  Chase run(*this, *resolution_,
            bounds.waits_per_name * names + bounds.free_waits,
            bounds.pairs_per_name * names + bounds.free_pairs);
  if (run.Run(steps)) return;
  std::uint32_t row = 0;
  switch (CheckVerdict(*components_, *resolution_, steps, &row)) {
    case CheckedVerdict::kLossless:
      Found(static_cast<int>(row), DecidingRow::kPaths);
      return;
    case CheckedVerdict::kNotLossless:
      return;  // the chase part way found no row
    case CheckedVerdict::kUndecided:
      break;
  }
  // The tableau stays part way. With it, a lossless verdict is taken here
  // only with the lowest-numbered row that ends all distinguished, which an
  // explanation can name as the first such row in row order.
  if (DecideWithoutChase(true, wanted == Decision::kWithTableau)) return;
  if (!bounds.chase_to_end) {
    decided_ = false;
    return;
  }
  // The verdict alone is taken without the chase to the end where no
  // component that might end all distinguished has every attribute in its
  // closure (the chase part way found no row).
  if (wanted == Decision::kVerdictOnly &&
      NoClosureOfAHolderHoldsAll(*components_, *resolution_, steps))
    return;
  run.Run();
}

bool tableau::Holds(Index row, Index column) const {
  const Index* first = RowBegin(row);
  const Index* last = RowBegin(row + 1);
  if (last - first <= kShortRow) {
    for (const Index* at = first; at != last; ++at) {
      if (*at == column) return true;
    }
    return false;
  }
  const std::vector<Index>& sorted = sorted_rows_[long_row_of_[row] - 1];
  return std::binary_search(sorted.begin(), sorted.end(), column);
}

tableau::Index tableau::Find(Index cls) const {
  while (parent_[cls] != cls) {
    parent_[cls] = parent_[parent_[cls]];
    cls = parent_[cls];
  }
  return cls;
}

tableau::Index tableau::CellEntry(Index row, Index column) const {
  const Index state = row_state_[row];
  if ((state & kDenseBit) != 0) return dense_cells_[state & ~kDenseBit][column];
  if (state == 0) return kNone;  // no touched cell
  return sparse_cells_.Find((std::uint64_t{row} << 32) | column);
}

tableau::Index tableau::ShownClass(Index row, Index column) const {
  if (prepared_) return ClassOf(row, column);
  return column < attribute_columns_ && Holds(row, column) ? column : kNone;
}

tableau::Index tableau::ClassOf(Index row, Index column) const {
  const Index entry = CellEntry(row, column);
  if (entry != kNone) return Find(entry);
  if (column < attribute_columns_ && Holds(row, column)) return Find(column);
  return kNone;
}

void tableau::SetCell(Index row, Index column, Index cls) {
  Index& state = row_state_[row];
  if ((state & kDenseBit) == 0 &&
      ++state >= std::max<Index>(16, columns_ / 16)) {
    // The row has many touched cells: move them into a dense array.
    state = kDenseBit | static_cast<Index>(dense_cells_.size());
    std::vector<Index>& dense = dense_cells_.emplace_back(columns_, kNone);
    for (Index k = sparse_head_[row]; k != kNone; k = sparse_next_[k]) {
      const Index c = sparse_column_[k];
      dense[c] = sparse_cells_.Find((std::uint64_t{row} << 32) | c);
    }
  }
  if ((state & kDenseBit) != 0) {
    dense_cells_[state & ~kDenseBit][column] = cls;
    return;
  }
  sparse_cells_.Put((std::uint64_t{row} << 32) | column, cls);
  sparse_column_.push_back(column);
  sparse_next_.push_back(sparse_head_[row]);
  sparse_head_[row] = static_cast<Index>(sparse_column_.size() - 1);
}

tableau::Index tableau::NewClass(bool distinguished, Index first_row) {
  const auto cls = static_cast<Index>(parent_.size());
  parent_.push_back(cls);
  first_row_.push_back(first_row);
  distinguished_.push_back(distinguished ? 1 : 0);
  class_size_.push_back(0);
  member_list_.push_back(static_cast<Index>(lists_.size()));
  lists_.emplace_back();
  return cls;
}

std::vector<tableau::Index>& tableau::CopyInitialMembers(Index cls) {
  Index& list = member_list_[cls];
  const Index part = list & ~kInitialBit;
  const Index* all = initial_rows_.data();
  list = static_cast<Index>(lists_.size());
  lists_.emplace_back(all + initial_begin_[part],
                      all + initial_begin_[part + 1]);
  return lists_[list];
}

tableau::Index tableau::HeldCount(Index row) const {
  Index count = 0;
  ForEachHeld(row, [&count](Index /*column*/) { ++count; });
  return count;
}

void tableau::MarkDistinguished(Index row, Index column) {
  if (column >= attribute_columns_) return;
  Index& count = distinguished_count_[row];
  if (count == kNone) count = HeldCount(row);
  if (++count == attribute_columns_ && !found_row_) {
    found_row_ = true;
    deciding_row_ = static_cast<int>(row);
  }
}

std::string tableau::Symbol(int row, const std::string& attribute) const {
  Index column = kNone;
  if (resolution_ != nullptr) {
    column = resolution_->ColumnOf(attribute);
  } else if (names_ != nullptr) {
    column = names_->Find(attribute);
  }
  if (column == kNone) return {};
  const int number = column < attribute_columns_
                         ? static_cast<int>(names_->Ranks()[column]) + 1
                         : static_cast<int>(column) + 1;
  const auto at = static_cast<Index>(row);
  if (column >= attribute_columns_ && !Chase::Keeps(*resolution_, column))
    return LeftOutSymbol(at, column);
  const Index cls = ShownClass(at, column);
  // A tableau as built has only its columns' distinguished classes.
  if (cls != kNone && (!prepared_ || distinguished_[cls] != 0))
    return "a" + IntToString(number);
  const int first = cls == kNone ? row : static_cast<int>(first_row_[cls]);
  return "b" + IntToString(first + 1) + IntToString(number);
}

// No component holds the column and no left side names it, so its cells
// change only where rows agree on the left side of a dependency that holds
// it on the right, and they end equal exactly where a chain of such
// agreements links their rows. The rows agree where their cells are in one
// class; an untouched cell of a name that no component holds is a class
// of its own.
std::string tableau::LeftOutSymbol(Index row, Index column) const {
  std::vector<Index> parent(rows_);
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&parent](Index r) {
    while (parent[r] != r) r = parent[r] = parent[parent[r]];
    return r;
  };
  for (const Resolution::Dependency& dep : resolution_->dependencies) {
    if (!std::binary_search(dep.right.begin(), dep.right.end(), column))
      continue;
    std::map<std::vector<Index>, Index> first_of;
    for (Index r = 0; r < rows_; ++r) {
      std::vector<Index> key;
      bool alone = false;
      for (Index c : dep.left) {
        const Index cls = ShownClass(r, c);
        alone = alone || cls == kNone;
        key.push_back(cls);
      }
      if (alone) continue;
      const auto [at, added] = first_of.emplace(std::move(key), r);
      if (!added) parent[root(r)] = root(at->second);
    }
  }
  Index first = row;
  for (Index r = 0; r < rows_; ++r) {
    if (root(r) == root(row)) {
      first = r;
      break;
    }
  }
  return "b" + IntToString(static_cast<int>(first) + 1) +
         IntToString(static_cast<int>(column) + 1);
}

void WriteVerdict(std::ostream& out, const tableau& t, Encoding encoding) {
  out << VerdictText(t.has_distinguished_row(), encoding);
}

}  // namespace lossless

#include "tableau.h"

#include <algorithm>
#include <numeric>

#include "text_block.h"

namespace lossless {

std::string IntToString(int value) { return std::to_string(value); }

void tableau::build(const dekompozicio& d) {
  *this = tableau();
  names_ = d.names();
  rows_ = static_cast<Index>(d.size());
  attribute_columns_ = static_cast<Index>(names_->size());
  columns_ = attribute_columns_;

  // Inside, the column of an attribute is its name's number, in the order
  // the names were first read; only Symbol() needs the sorted order.
  // Class c is column c's distinguished class; its rows are the holders,
  // counted by the chase for the columns that it uses.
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

  // The rows' columns are the decomposition's own name numbers; a long
  // row gets a sorted copy without repeats, for Holds(). A row's count of
  // distinguished cells is worked out when the chase first changes one of
  // them; only a row of as many names as there are columns can hold them
  // all from the start.
  components_ = d.components();
  distinguished_count_.assign(rows_, kNone);
  for (Index row = 0; row < rows_; ++row) {
    const Index* first = RowBegin(row);
    const Index* last = RowBegin(row + 1);
    if (last - first > kShortRow) {
      std::vector<Index> sorted(first, last);
      std::sort(sorted.begin(), sorted.end());
      sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
      long_rows_.Put(row, static_cast<Index>(sorted_rows_.size()));
      sorted_rows_.push_back(std::move(sorted));
    }
    if (static_cast<std::size_t>(last - first) < attribute_columns_) continue;
    distinguished_count_[row] = HeldCount(row);
    if (distinguished_count_[row] == attribute_columns_ && !found_row_) {
      found_row_ = true;
      deciding_row_ = static_cast<int>(row);
    }
  }
  row_state_.assign(rows_, 0);
  sparse_head_.assign(rows_, kNone);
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
  const std::vector<Index>& sorted = sorted_rows_[long_rows_.Find(row)];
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
  return sparse_cells_.Find((std::uint64_t{row} << 32) | column);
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
  Index column = NameTable::kMissing;
  const std::uint32_t id =
      names_ == nullptr ? NameIndex::kMissing : names_->Find(attribute);
  int number = 0;
  if (id != NameIndex::kMissing) {
    column = id;
    number = static_cast<int>(names_->Ranks()[id]) + 1;
  } else {
    const std::uint32_t unknown = unknown_columns_.Find(attribute);
    if (unknown == NameTable::kMissing) return {};
    column = attribute_columns_ + unknown;
    number = static_cast<int>(column) + 1;
  }
  const Index cls = ClassOf(static_cast<Index>(row), column);
  if (cls != kNone && distinguished_[cls] != 0)
    return "a" + IntToString(number);
  const int first = cls == kNone ? row : static_cast<int>(first_row_[cls]);
  return "b" + IntToString(first + 1) + IntToString(number);
}

void WriteVerdict(std::ostream& out, const tableau& t, Encoding encoding) {
  out << VerdictText(t.has_distinguished_row(), encoding);
}

}  // namespace lossless

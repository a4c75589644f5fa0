#include "tableau.h"

#include <algorithm>
#include <iterator>

namespace lossless {

const char kLosslessText[] = "vesztes\xE9gmentes";
const char kLossyText[] = "nem vesztes\xE9gmentes";
const char kLosslessTextUtf8[] = "vesztes\xC3\xA9gmentes";
const char kLossyTextUtf8[] = "nem vesztes\xC3\xA9gmentes";

std::string IntToString(int value) { return std::to_string(value); }

void tableau::build(const dekompozicio& d) {
  *this = tableau();
  rows_ = static_cast<Index>(d.size());
  attribute_columns_ = static_cast<Index>(d.rel().size());
  columns_ = attribute_columns_;
  columns_by_name_.Reserve(d.rel().size());
  for (const std::string& name : d.rel()) columns_by_name_.FindOrAdd(name);

  // Each row's columns, and each column's holders as its distinguished class.
  held_begin_.assign(1, 0);
  std::vector<Index> holders_count(attribute_columns_, 0);
  for (Index row = 0; row < rows_; ++row) {
    const std::size_t begin = held_.size();
    const dekompozicio::Component& names = d.component(static_cast<int>(row));
    std::transform(names.begin(), names.end(), std::back_inserter(held_),
                   [this](const std::string& name) {
                     return columns_by_name_.Find(name);
                   });
    std::sort(held_.begin() + static_cast<std::ptrdiff_t>(begin), held_.end());
    held_.erase(std::unique(held_.begin() + static_cast<std::ptrdiff_t>(begin),
                            held_.end()),
                held_.end());
    held_begin_.push_back(static_cast<Index>(held_.size()));
    for (std::size_t k = begin; k < held_.size(); ++k)
      ++holders_count[held_[k]];
    distinguished_count_.push_back(static_cast<Index>(held_.size() - begin));
    if (distinguished_count_.back() == attribute_columns_ && !found_row_) {
      found_row_ = true;
      deciding_row_ = static_cast<int>(row);
    }
  }
  for (Index c = 0; c < attribute_columns_; ++c) {
    distinguished_class_.push_back(NewClass(true, kNone));
    members_.back().reserve(holders_count[c]);
  }
  for (Index row = 0; row < rows_; ++row) {
    for (Index k = held_begin_[row]; k < held_begin_[row + 1]; ++k) {
      const Index cls = distinguished_class_[held_[k]];
      if (members_[cls].empty()) first_row_[cls] = row;
      members_[cls].push_back(row);
      ++class_size_[cls];
    }
  }
  touched_.assign(rows_, 0);
  sparse_head_.assign(rows_, kNone);
  dense_cells_.resize(rows_);
}

bool tableau::Holds(Index row, Index column) const {
  const auto begin = held_.begin() + held_begin_[row];
  const auto end = held_.begin() + held_begin_[row + 1];
  return std::binary_search(begin, end, column);
}

tableau::Index tableau::Find(Index cls) const {
  while (parent_[cls] != cls) {
    parent_[cls] = parent_[parent_[cls]];
    cls = parent_[cls];
  }
  return cls;
}

tableau::Index tableau::CellEntry(Index row, Index column) const {
  const std::vector<Index>& dense = dense_cells_[row];
  if (!dense.empty()) return dense[column];
  return sparse_cells_.Find((std::uint64_t{row} << 32) | column);
}

tableau::Index tableau::ClassOf(Index row, Index column) const {
  const Index entry = CellEntry(row, column);
  if (entry != kNone) return Find(entry);
  if (column < attribute_columns_ && Holds(row, column)) {
    return Find(distinguished_class_[column]);
  }
  return kNone;
}

void tableau::SetCell(Index row, Index column, Index cls) {
  std::vector<Index>& dense = dense_cells_[row];
  if (dense.empty() && ++touched_[row] >= std::max<Index>(16, columns_ / 16)) {
    // The row has many touched cells: move them into a dense array.
    dense.assign(columns_, kNone);
    for (Index k = sparse_head_[row]; k != kNone; k = sparse_next_[k]) {
      const Index c = sparse_column_[k];
      dense[c] = sparse_cells_.Find((std::uint64_t{row} << 32) | c);
    }
  }
  if (!dense.empty()) {
    dense[column] = cls;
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
  members_.emplace_back();
  return cls;
}

void tableau::MarkDistinguished(Index row, Index column) {
  if (column < attribute_columns_ &&
      ++distinguished_count_[row] == attribute_columns_ && !found_row_) {
    found_row_ = true;
    deciding_row_ = static_cast<int>(row);
  }
}

std::string tableau::Symbol(int row, const std::string& attribute) const {
  const Index column = columns_by_name_.Find(attribute);
  if (column == NameTable::kMissing) return {};
  const int number = static_cast<int>(column) + 1;
  const Index cls = ClassOf(static_cast<Index>(row), column);
  if (cls != kNone && distinguished_[cls] != 0)
    return "a" + IntToString(number);
  const int first = cls == kNone ? row : static_cast<int>(first_row_[cls]);
  return "b" + IntToString(first + 1) + IntToString(number);
}

void WriteVerdict(std::ostream& out, const tableau& t, Encoding encoding) {
  const bool utf8 = encoding == Encoding::kUtf8;
  if (t.has_distinguished_row()) {
    out << (utf8 ? kLosslessTextUtf8 : kLosslessText);
  } else {
    out << (utf8 ? kLossyTextUtf8 : kLossyText);
  }
}

}  // namespace lossless

// The chase of the tableau, as congruence closure: rows are grouped per
// dependency by the classes of their left-side cells, and when two classes
// of a column merge, only the rows of the smaller class are grouped again,
// and only under the dependencies that hold that column on the left.

#include <algorithm>
#include <utility>

#include "tableau.h"

namespace lossless {

tableau::Index tableau::ColumnOf(const std::string& name) {
  const auto [column, added] = columns_by_name_.FindOrAdd(name);
  if (added) ++columns_;
  return column;
}

void tableau::ResolveDependencies(const fuggosegek& f) {
  auto sorted_unique = [](std::vector<Index>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  dependencies_.assign(static_cast<std::size_t>(f.db()), Dependency());
  for (int d = 0; d < f.db(); ++d) {
    Dependency& dep = dependencies_[static_cast<std::size_t>(d)];
    for (int k = 0; k < f.bal_h(d); ++k) {
      dep.left.push_back(ColumnOf(f.bal(d, k)));
    }
    for (int k = 0; k < f.jobb_h(d); ++k) {
      dep.right.push_back(ColumnOf(f.jobb(d, k)));
    }
    sorted_unique(dep.left);
    sorted_unique(dep.right);
    std::vector<Index> right;
    std::set_difference(dep.right.begin(), dep.right.end(), dep.left.begin(),
                        dep.left.end(), std::back_inserter(right));
    dep.right = std::move(right);
  }
  by_left_begin_.assign(columns_ + 1, 0);
  for (const Dependency& dep : dependencies_) {
    if (dep.right.empty()) continue;
    for (Index c : dep.left) ++by_left_begin_[c + 1];
  }
  for (Index c = 0; c < columns_; ++c)
    by_left_begin_[c + 1] += by_left_begin_[c];
  by_left_.resize(by_left_begin_[columns_]);
  std::vector<Index> next(by_left_begin_.begin(), by_left_begin_.end() - 1);
  for (Index d = 0; d < dependencies_.size(); ++d) {
    if (dependencies_[d].right.empty()) continue;
    for (Index c : dependencies_[d].left) by_left_[next[c]++] = d;
  }
}

void tableau::chase(const fuggosegek& f) {
  ResolveDependencies(f);
  for (Index c = 0; c < attribute_columns_; ++c) {
    if (!OnSomeLeftSide(c)) {
      std::vector<Index>().swap(members_[distinguished_class_[c]]);
    }
  }
  if (found_row_ || rows_ < 2) return;

  for (Index d = 0; d < dependencies_.size(); ++d) {
    const Dependency& dep = dependencies_[d];
    if (dep.right.empty()) continue;
    if (dep.left.empty()) {
      for (Index row = 1; row < rows_; ++row) pending_.push_back({0, row, d});
      continue;
    }
    // Only rows whose left-side cells are all shared with some other row
    // can agree with another row; at the start those are the rows that
    // hold every left-side attribute, each held by two rows or more.
    Index fewest = kNone;
    bool possible = true;
    for (Index c : dep.left) {
      if (c >= attribute_columns_ || class_size_[distinguished_class_[c]] < 2) {
        possible = false;
        break;
      }
      if (fewest == kNone || class_size_[distinguished_class_[c]] <
                                 class_size_[distinguished_class_[fewest]]) {
        fewest = c;
      }
    }
    if (!possible) continue;
    for (Index row : members_[distinguished_class_[fewest]]) Group(row, d);
  }

  while (!pending_.empty() && !found_row_) {
    const PendingMerge merge = pending_.back();
    pending_.pop_back();
    for (Index column : dependencies_[merge.dependency].right) {
      Equate(merge.row_a, merge.row_b, column);
      if (found_row_) break;
    }
  }
  pending_.clear();
}

void tableau::Group(Index row, Index dependency) {
  const std::vector<Index>& left = dependencies_[dependency].left;
  Index other = kNone;
  if (left.size() == 1) {
    const Index cls = ClassOf(row, left[0]);
    if (cls == kNone || class_size_[cls] < 2) return;
    const std::uint64_t key = (std::uint64_t{dependency} << 32) | cls;
    other = single_groups_.Find(key);
    if (other == kNone) single_groups_.Put(key, row);
  } else {
    std::string key(sizeof(Index) * (left.size() + 1), '\0');
    auto put = [&key](std::size_t at, Index value) {
      for (std::size_t b = 0; b < sizeof(Index); ++b) {
        key[at * sizeof(Index) + b] =
            static_cast<char>((value >> (8 * b)) & 0xFF);
      }
    };
    put(0, dependency);
    for (std::size_t k = 0; k < left.size(); ++k) {
      const Index cls = ClassOf(row, left[k]);
      if (cls == kNone || class_size_[cls] < 2) return;
      put(k + 1, cls);
    }
    const auto inserted = multi_groups_.emplace(std::move(key), row);
    if (!inserted.second) other = inserted.first->second;
  }
  if (other != kNone && other != row)
    pending_.push_back({other, row, dependency});
}

void tableau::Regroup(Index row, Index column) {
  for (Index k = by_left_begin_[column]; k < by_left_begin_[column + 1]; ++k) {
    Group(row, by_left_[k]);
  }
}

void tableau::Equate(Index row_a, Index row_b, Index column) {
  const Index a = ClassOf(row_a, column);
  const Index b = ClassOf(row_b, column);
  if (a == kNone && b == kNone) {
    const Index cls = NewClass(false, std::min(row_a, row_b));
    members_[cls] = {row_a, row_b};
    class_size_[cls] = 2;
    SetCell(row_a, column, cls);
    SetCell(row_b, column, cls);
    Regroup(row_a, column);
    Regroup(row_b, column);
  } else if (a == kNone) {
    Attach(row_a, b, column);
  } else if (b == kNone) {
    Attach(row_b, a, column);
  } else if (a != b) {
    Merge(a, b, column);
  }
}

bool tableau::OnSomeLeftSide(Index column) const {
  return by_left_begin_[column] != by_left_begin_[column + 1];
}

// A distinguished class's rows are only ever visited to group them again,
// which does nothing in a column that no left side holds.
bool tableau::KeepsMembers(Index cls, Index column) const {
  return distinguished_[cls] == 0 || OnSomeLeftSide(column);
}

void tableau::Attach(Index row, Index cls, Index column) {
  ++class_size_[cls];
  first_row_[cls] = std::min(first_row_[cls], row);
  SetCell(row, column, cls);
  if (distinguished_[cls] != 0) MarkDistinguished(row, column);
  if (!KeepsMembers(cls, column)) return;
  std::vector<Index>& members = members_[cls];
  members.push_back(row);
  // A class of one row was not grouped under any dependency yet.
  if (class_size_[cls] == 2) Regroup(members[0], column);
  Regroup(row, column);
}

void tableau::Merge(Index cls_a, Index cls_b, Index column) {
  Index big = cls_a;
  Index small = cls_b;
  if (class_size_[big] < class_size_[small]) std::swap(big, small);
  if (distinguished_[big] != distinguished_[small]) {
    const Index plain = distinguished_[big] != 0 ? small : big;
    for (Index row : members_[plain]) MarkDistinguished(row, column);
    distinguished_[big] = 1;
  }
  const bool big_was_alone = class_size_[big] < 2;
  parent_[small] = big;
  class_size_[big] += class_size_[small];
  first_row_[big] = std::min(first_row_[big], first_row_[small]);
  std::vector<Index> moved;
  moved.swap(members_[small]);
  if (!KeepsMembers(big, column)) {
    std::vector<Index>().swap(members_[big]);
    return;
  }
  members_[big].insert(members_[big].end(), moved.begin(), moved.end());
  if (big_was_alone) Regroup(members_[big].front(), column);
  for (Index row : moved) Regroup(row, column);
}

}  // namespace lossless

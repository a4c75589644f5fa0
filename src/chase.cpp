// The chase of the tableau, as congruence closure: rows are grouped per
// dependency by the classes of their left-side cells, and when two classes
// of a column merge, only the rows of the smaller class are grouped again,
// and only under the dependencies that hold that column on the left.
//
// A row is only grouped under a dependency once it shares every left-side
// cell with some other row (a cell in a class of two rows or more; a cell
// that is shared stays shared). Until then the pair of the row and the
// dependency waits on one cell that is not shared yet, and it is not even
// looked at before the row shares the cell of the dependency's watched
// column: the left-side column with the fewest holders and dependencies.
// So a row that joins a class costs nothing for the dependencies that can
// never apply to it.

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "tableau.h"

namespace lossless {

void tableau::ResolveDependencies(const fuggosegek& f) {
  // The names of all sides are looked up together; a name of no column
  // gets a new one, in the order of the names.
  const std::size_t count =
      f.db() == 0
          ? 0
          : static_cast<std::size_t>(f.right_end(f.db() - 1) - f.left_begin(0));
  std::vector<Index> resolved(count);
  if (count != 0) names_->FindAll(f.left_begin(0), count, resolved.data());
  for (std::size_t k = 0; k < count; ++k) {
    if (resolved[k] != NameIndex::kMissing) continue;
    const auto [unknown, added] =
        unknown_columns_.FindOrAdd(f.left_begin(0)[k]);
    if (added) ++columns_;
    resolved[k] = attribute_columns_ + unknown;
  }
  auto sorted_unique = [](std::vector<Index>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  auto column_of = [&](const std::string_view* name) {
    return resolved.data() + (name - f.left_begin(0));
  };
  dependencies_.clear();
  dependencies_.reserve(static_cast<std::size_t>(f.db()));
  for (int d = 0; d < f.db(); ++d) {
    Dependency dep;
    dep.left.assign(column_of(f.left_begin(d)), column_of(f.left_end(d)));
    dep.right.assign(column_of(f.right_begin(d)), column_of(f.right_end(d)));
    sorted_unique(dep.left);
    sorted_unique(dep.right);
    // A right-side name that is also on the left changes nothing.
    dep.right.erase(std::remove_if(dep.right.begin(), dep.right.end(),
                                   [&dep](Index c) {
                                     return std::binary_search(
                                         dep.left.begin(), dep.left.end(), c);
                                   }),
                    dep.right.end());
    if (dep.right.empty()) continue;  // changes nothing
    dependencies_.push_back(std::move(dep));
  }
}

// Dependencies with the same left side agree on the same pairs of rows, so
// they act as one whose right side is all of theirs. The merged ones keep
// the order in which their left sides first came: the order in which the
// chase meets them decides how soon it finds a row of distinguished
// symbols (on a chain listed from its end, the first row walks along it).
void tableau::MergeSameLeftSides() {
  // Sorted by a hash of the left side and by input order, then each run of
  // one hash by the left sides themselves (a hash shared by different left
  // sides costs a sort of its run, never pairs): equal left sides lie
  // together, each group in input order.
  std::vector<std::pair<std::uint64_t, Index>> order(dependencies_.size());
  for (Index d = 0; d < order.size(); ++d) {
    const std::vector<Index>& left = dependencies_[d].left;
    const std::uint64_t hash = std::accumulate(
        left.begin(), left.end(), std::uint64_t{left.size()},
        [](std::uint64_t sum, Index c) {
          return (sum ^ c) * 0x9E3779B97F4A7C15ULL + (sum >> 29);
        });
    order[d] = {hash, d};
  }
  std::sort(order.begin(), order.end());
  auto same_left = [this](const std::pair<std::uint64_t, Index>& a,
                          const std::pair<std::uint64_t, Index>& b) {
    return a.first == b.first &&
           dependencies_[a.second].left == dependencies_[b.second].left;
  };
  for (std::size_t k = 0; k < order.size();) {
    std::size_t next = k + 1;
    while (next < order.size() && order[next].first == order[k].first) ++next;
    if (next - k > 1) {
      std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(k),
                       order.begin() + static_cast<std::ptrdiff_t>(next),
                       [this](const auto& a, const auto& b) {
                         return dependencies_[a.second].left <
                                dependencies_[b.second].left;
                       });
    }
    k = next;
  }
  // Each group of equal left sides goes into its first member.
  std::vector<char> keep(dependencies_.size(), 0);
  for (std::size_t k = 0; k < order.size();) {
    Dependency& first = dependencies_[order[k].second];
    keep[order[k].second] = 1;
    std::size_t next = k + 1;
    for (; next < order.size() && same_left(order[next], order[k]); ++next) {
      const std::vector<Index>& more = dependencies_[order[next].second].right;
      first.right.insert(first.right.end(), more.begin(), more.end());
    }
    if (next - k > 1) {
      std::sort(first.right.begin(), first.right.end());
      first.right.erase(std::unique(first.right.begin(), first.right.end()),
                        first.right.end());
    }
    k = next;
  }
  std::vector<Dependency> merged;
  for (Index d = 0; d < dependencies_.size(); ++d) {
    if (keep[d] != 0) merged.push_back(std::move(dependencies_[d]));
  }
  dependencies_ = std::move(merged);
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

// A column can have two rows agree only when two rows hold it, or when it is
// on the right side of a dependency that can apply; a dependency can apply
// only when every column of its left side can. Worked out to a fixed point,
// each column and dependency taken once; the others are dropped.
// Per column only where some dependency holds it: the arrays indexed by
// column start out zero and are touched at those columns alone, so that a
// column that no dependency names costs nothing here.
void tableau::DropDeadDependencies() {
  // The left-side places of each column, chained from users_of[c] - 1
  // through next_user.
  LargeArray<Index> users_of(columns_);
  std::vector<Index> next_user;
  std::vector<Index> user;
  LargeArray<char> agrees(columns_);
  auto can_agree = [&](Index c) {
    return agrees[c] != 0 || (c < attribute_columns_ && class_size_[c] >= 2);
  };
  std::vector<Index> waiting(dependencies_.size(), 0);
  std::vector<Index> ready;
  for (Index d = 0; d < dependencies_.size(); ++d) {
    for (Index c : dependencies_[d].left) {
      next_user.push_back(users_of[c]);
      user.push_back(d);
      users_of[c] = static_cast<Index>(user.size());
      if (!can_agree(c)) ++waiting[d];
    }
    if (waiting[d] == 0) ready.push_back(d);
  }
  std::vector<char> live(dependencies_.size(), 0);
  while (!ready.empty() && rows_ >= 2) {
    const Index d = ready.back();
    ready.pop_back();
    live[d] = 1;
    for (Index c : dependencies_[d].right) {
      if (can_agree(c)) continue;
      agrees[c] = 1;
      for (Index k = users_of[c]; k != 0; k = next_user[k - 1]) {
        if (--waiting[user[k - 1]] == 0) ready.push_back(user[k - 1]);
      }
    }
  }
  std::vector<Dependency> kept;
  for (Index d = 0; d < dependencies_.size(); ++d) {
    if (live[d] != 0) kept.push_back(std::move(dependencies_[d]));
  }
  dependencies_ = std::move(kept);
}

void tableau::IndexLeftSides() {
  // How many dependencies hold each column on the left, and those columns
  // in the order they first come.
  left_uses_.assign(columns_, 0);
  std::vector<Index> left_columns;
  for (const Dependency& dep : dependencies_) {
    std::copy_if(dep.left.begin(), dep.left.end(),
                 std::back_inserter(left_columns),
                 [this](Index c) { return left_uses_[c]++ == 0; });
  }

  // Each dependency's watched column, and the dependencies by it, chained
  // in ascending order from watchers_of_[c] - 1 through next_watcher_.
  watched_.assign(dependencies_.size(), kNone);
  watchers_of_.assign(columns_, 0);
  next_watcher_.assign(dependencies_.size(), 0);
  auto cost = [this](Index c) {
    const Index holders = c < attribute_columns_ ? class_size_[c] : 0;
    return std::uint64_t{holders} + left_uses_[c];
  };
  for (Index d = 0; d < dependencies_.size(); ++d) {
    for (Index c : dependencies_[d].left) {
      if (watched_[d] == kNone || cost(c) < cost(watched_[d])) watched_[d] = c;
    }
  }
  for (auto d = static_cast<Index>(dependencies_.size()); d-- > 0;) {
    const Index c = watched_[d];
    if (c == kNone) continue;
    next_watcher_[d] = watchers_of_[c];
    watchers_of_[c] = d + 1;
  }

  // The rows of the distinguished class of every column on a left side, in
  // one array: the list of column c is its part number member_list_[c]
  // without kInitialBit, until the chase first changes it. Filled in one
  // pass over the components' names; the lists' next places and last rows
  // are few and stay in the cache.
  initial_begin_.assign(1, 0);
  for (Index c : left_columns) {
    if (c >= attribute_columns_ || class_size_[c] == 0) continue;
    const auto part = static_cast<Index>(initial_begin_.size() - 1);
    member_list_[c] = kInitialBit | part;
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
      const Index list = member_list_[*ids];
      if (list == kNone) continue;
      const Index part = list & ~kInitialBit;
      // A name twice on a line: the row is already the list's last.
      if (last_row[part] == row) continue;
      last_row[part] = row;
      initial_rows_[place[part]++] = row;
    }
  }
}

void tableau::chase(const fuggosegek& f) {
  CountHolders();
  ResolveDependencies(f);
  // No name is looked up from here on: the table's memory goes back before
  // the chase takes its own.
  names_->ReleaseTable();
  MergeSameLeftSides();
  DropDeadDependencies();
  IndexLeftSides();
  if (found_row_ || rows_ < 2) return;

  // At the start the rows that share the watched column's cell are its
  // holders, when there are two or more. The pairs of a row and a
  // dependency are tried in order, a few hundred at a time, so that the
  // rows they look at are fetched some pairs ahead (a dependency's rows
  // are few, and lie anywhere).
  std::vector<std::pair<Index, Index>> pairs;
  auto try_pairs = [this, &pairs] {
    constexpr std::size_t kAheadPairs = 8;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      if (k + 2 * kAheadPairs < pairs.size()) {
        const Index row = pairs[k + 2 * kAheadPairs].first;
        PrefetchLine(&components_->begins[row]);
        PrefetchLine(&row_state_[row]);
      }
      if (k + kAheadPairs < pairs.size())
        PrefetchLine(RowBegin(pairs[k + kAheadPairs].first));
      TryPair(pairs[k].first, pairs[k].second);
    }
    pairs.clear();
  };
  for (Index d = 0; d < dependencies_.size(); ++d) {
    const Dependency& dep = dependencies_[d];
    if (dep.left.empty()) {
      try_pairs();
      for (Index row = 1; row < rows_; ++row) pending_.push_back({0, row, d});
      continue;
    }
    const Index watched = watched_[d];
    if (watched < attribute_columns_ && class_size_[watched] >= 2) {
      ForEachMember(watched, [&](Index row) { pairs.emplace_back(row, d); });
      if (pairs.size() >= 512) try_pairs();
    }
  }
  try_pairs();

  MergePending();
}

// Makes the pairs of rows of the pending merges agree on their
// dependencies' right sides, until none is left or a row is all
// distinguished.
void tableau::MergePending() {
  while (!pending_.empty() && !found_row_) {
    // The rows of a merge some places down the stack are fetched ahead;
    // merges pushed meanwhile only make the fetch early.
    constexpr std::size_t kAheadMerges = 8;
    if (pending_.size() > kAheadMerges) {
      const PendingMerge& ahead = pending_[pending_.size() - 1 - kAheadMerges];
      for (const Index row : {ahead.row_a, ahead.row_b}) {
        PrefetchLine(&components_->begins[row]);
        PrefetchLine(&row_state_[row]);
      }
    }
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

bool tableau::Shares(Index row, Index column) const {
  const Index cls = ClassOf(row, column);
  return cls != kNone && class_size_[cls] >= 2;
}

void tableau::AddToList(FlatMap& heads, Index row, Index column,
                        Index dependency) {
  const std::uint64_t key = (std::uint64_t{row} << 32) | column;
  node_dependency_.push_back(dependency);
  node_next_.push_back(heads.Find(key));
  heads.Put(key, static_cast<Index>(node_next_.size() - 1));
}

void tableau::TryPair(Index row, Index dependency) {
  const std::vector<Index>& left = dependencies_[dependency].left;
  const auto unshared = std::find_if(left.begin(), left.end(),
                                     [&](Index c) { return !Shares(row, c); });
  if (unshared != left.end()) {
    AddToList(waiting_, row, *unshared, dependency);
    return;
  }
  for (Index c : left) AddToList(active_, row, c, dependency);
  Group(row, dependency);
}

void tableau::BecameShared(Index row, Index column) {
  if (!OnSomeLeftSide(column)) return;  // no pair can wait on it
  for (Index d = watchers_of_[column]; d != 0; d = next_watcher_[d - 1])
    TryPair(row, d - 1);
  const std::uint64_t key = (std::uint64_t{row} << 32) | column;
  Index node = waiting_.Find(key);
  if (node == kNone) return;
  waiting_.Put(key, kNone);
  for (; node != kNone; node = node_next_[node])
    TryPair(row, node_dependency_[node]);
}

void tableau::ChangedClass(Index row, Index column) {
  if (!OnSomeLeftSide(column)) return;  // no pair lists it
  const std::uint64_t key = (std::uint64_t{row} << 32) | column;
  for (Index node = active_.Find(key); node != kNone; node = node_next_[node])
    Group(row, node_dependency_[node]);
}

void tableau::Equate(Index row_a, Index row_b, Index column) {
  const Index a = ClassOf(row_a, column);
  const Index b = ClassOf(row_b, column);
  if (a == kNone && b == kNone) {
    const Index cls = NewClass(false, std::min(row_a, row_b));
    Members(cls) = {row_a, row_b};
    class_size_[cls] = 2;
    SetCell(row_a, column, cls);
    SetCell(row_b, column, cls);
    BecameShared(row_a, column);
    BecameShared(row_b, column);
  } else if (a == kNone) {
    Attach(row_a, b, column);
  } else if (b == kNone) {
    Attach(row_b, a, column);
  } else if (a != b) {
    Merge(a, b, column);
  }
}

bool tableau::OnSomeLeftSide(Index column) const {
  return left_uses_[column] != 0;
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
  std::vector<Index>& members = Members(cls);
  members.push_back(row);
  if (!OnSomeLeftSide(column)) return;  // no pair waits on the column
  // A class of one row was not grouped under any dependency yet.
  if (class_size_[cls] == 2) BecameShared(members[0], column);
  BecameShared(row, column);
}

void tableau::Merge(Index cls_a, Index cls_b, Index column) {
  Index big = cls_a;
  Index small = cls_b;
  if (class_size_[big] < class_size_[small]) std::swap(big, small);
  if (distinguished_[big] != distinguished_[small]) {
    const Index plain = distinguished_[big] != 0 ? small : big;
    for (Index row : Members(plain)) MarkDistinguished(row, column);
    distinguished_[big] = 1;
  }
  const bool big_was_alone = class_size_[big] < 2;
  const bool small_was_alone = class_size_[small] < 2;
  parent_[small] = big;
  class_size_[big] += class_size_[small];
  first_row_[big] = std::min(first_row_[big], first_row_[small]);
  std::vector<Index> moved;
  if (member_list_[small] != kNone) moved.swap(Members(small));
  if (!KeepsMembers(big, column)) {
    if (member_list_[big] != kNone) std::vector<Index>().swap(Members(big));
    return;
  }
  std::vector<Index>& members = Members(big);
  members.insert(members.end(), moved.begin(), moved.end());
  if (big_was_alone) BecameShared(members.front(), column);
  for (Index row : moved) {
    if (small_was_alone) {
      BecameShared(row, column);
    } else {
      ChangedClass(row, column);
    }
  }
}

}  // namespace lossless

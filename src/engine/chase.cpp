#include "chase.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <utility>

#include "hash_seed.h"

namespace lossless {
namespace {

// splitmix64's finish: spreads every bit of `x` over all bits.
std::uint64_t Spread(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// The keys of multi_groups_: a hash without its lowest bit, so that no key
// is FlatMap's free mark.
constexpr std::uint64_t kKeyMask = UINT64_MAX >> 1;

}  // namespace

Chase::Chase(tableau& t, const Resolution& r, std::uint64_t wait_cap,
             std::uint64_t pair_cap)
    : t_(t),
      r_(r),
      seed_(HashSeed()),
      wait_cap_(wait_cap),
      pair_cap_(pair_cap) {
  t_.PrepareCells();
  first_class_ = static_cast<Index>(t_.parent_.size());
}

bool Chase::Keeps(const Resolution& r, std::uint32_t column) {
  if (!r.IsUnknown(column)) return true;
  return std::any_of(r.dependencies.begin(), r.dependencies.end(),
                     [column](const Resolution::Dependency& dep) {
                       return std::binary_search(dep.left.begin(),
                                                 dep.left.end(), column);
                     });
}

// The input's dependencies, each right side without the columns that are
// left out; a dependency whose right side is then empty changes nothing.
void Chase::TakeDependencies() {
  std::vector<char> named_left(r_.columns - r_.attribute_columns, 0);
  for (const Resolution::Dependency& dep : r_.dependencies) {
    for (Index c : dep.left) {
      if (r_.IsUnknown(c)) named_left[c - r_.attribute_columns] = 1;
    }
  }
  dependencies_.clear();
  dependencies_.reserve(r_.dependencies.size());
  auto kept = [&](Index c) {
    return !r_.IsUnknown(c) || named_left[c - r_.attribute_columns] != 0;
  };
  for (const Resolution::Dependency& dep : r_.dependencies) {
    // The right side is copied only where it loses a column.
    Columns right = dep.right;
    if (!std::all_of(dep.right.begin(), dep.right.end(), kept)) {
      std::vector<Index>& own = owned_rights_.emplace_back();
      std::copy_if(dep.right.begin(), dep.right.end(), std::back_inserter(own),
                   kept);
      right = {own.data(), own.data() + own.size()};
    }
    if (!right.empty()) dependencies_.push_back({dep.left, right});
  }
}

// Dependencies with the same left side agree on the same pairs of rows, so
// they act as one whose right side is all of theirs. The merged ones keep
// the order in which their left sides first came: the order in which the
// chase meets them decides how soon it finds a row of distinguished
// symbols (on a chain listed from its end, the first row walks along it).
void Chase::MergeSameLeftSides() {
  // Sorted by a hash of the left side and by input order, then each run of
  // one hash by the left sides themselves (a hash shared by different left
  // sides costs a sort of its run, never pairs): equal left sides lie
  // together, each group in input order.
  std::vector<std::pair<std::uint64_t, Index>> order(dependencies_.size());
  for (Index d = 0; d < order.size(); ++d) {
    const Columns left = dependencies_[d].left;
    const std::uint64_t hash = std::accumulate(
        left.begin(), left.end(), seed_ ^ left.size(),
        [](std::uint64_t sum, Index c) {
          return (sum ^ c) * 0x9E3779B97F4A7C15ULL + (sum >> 29);
        });
    order[d] = {KeptHashBits(hash), d};
  }
  std::sort(order.begin(), order.end());
  auto same_left = [this](const std::pair<std::uint64_t, Index>& a,
                          const std::pair<std::uint64_t, Index>& b) {
    return a.first == b.first &&
           std::equal(dependencies_[a.second].left.begin(),
                      dependencies_[a.second].left.end(),
                      dependencies_[b.second].left.begin(),
                      dependencies_[b.second].left.end());
  };
  for (std::size_t k = 0; k < order.size();) {
    std::size_t next = k + 1;
    while (next < order.size() && order[next].first == order[k].first) ++next;
    if (next - k > 1) {
      std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(k),
                       order.begin() + static_cast<std::ptrdiff_t>(next),
                       [this](const auto& a, const auto& b) {
                         const Columns x = dependencies_[a.second].left;
                         const Columns y = dependencies_[b.second].left;
                         return std::lexicographical_compare(
                             x.begin(), x.end(), y.begin(), y.end());
                       });
    }
    k = next;
  }
  // Each group of equal left sides goes into its first member.
  std::vector<char> keep(dependencies_.size(), 0);
  for (std::size_t k = 0; k < order.size();) {
    keep[order[k].second] = 1;
    std::size_t next = k + 1;
    while (next < order.size() && same_left(order[next], order[k])) ++next;
    if (next - k > 1) {
      std::vector<Index>& all = owned_rights_.emplace_back();
      for (std::size_t j = k; j < next; ++j) {
        const Columns more = dependencies_[order[j].second].right;
        all.insert(all.end(), more.begin(), more.end());
      }
      std::sort(all.begin(), all.end());
      all.erase(std::unique(all.begin(), all.end()), all.end());
      dependencies_[order[k].second].right = {all.data(),
                                              all.data() + all.size()};
    }
    k = next;
  }
  std::vector<Dependency> merged;
  for (Index d = 0; d < dependencies_.size(); ++d) {
    if (keep[d] != 0) merged.push_back(dependencies_[d]);
  }
  dependencies_ = std::move(merged);
}

// A column can have two rows agree only when two rows hold it, or when it is
// on the right side of a dependency that can apply; a dependency can apply
// only when every column of its left side can. Worked out to a fixed point,
// each column and dependency taken once; the others are dropped.
// Per column only where some dependency holds it: the arrays indexed by
// column start out zero and are touched at those columns alone, so that a
// column that no dependency names costs nothing here.
void Chase::DropDeadDependencies() {
  const Index columns = t_.columns_;
  // The left-side places of each column, chained from users_of[c] - 1
  // through next_user.
  LargeArray<Index> users_of(columns);
  std::vector<Index> next_user;
  std::vector<Index> user;
  LargeArray<char> agrees(columns);
  auto can_agree = [&](Index c) {
    return agrees[c] != 0 ||
           (c < t_.attribute_columns_ && t_.class_size_[c] >= 2);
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
  while (!ready.empty() && t_.rows_ >= 2) {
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
    if (live[d] != 0) kept.push_back(dependencies_[d]);
  }
  dependencies_ = std::move(kept);
}

void Chase::IndexLeftSides() {
  const Index columns = t_.columns_;
  // How many dependencies hold each column on the left, and those columns
  // in the order they first come; the columns on some right side.
  left_uses_.assign(columns, 0);
  on_right_.assign(columns, 0);
  std::vector<Index> left_columns;
  for (const Dependency& dep : dependencies_) {
    std::copy_if(dep.left.begin(), dep.left.end(),
                 std::back_inserter(left_columns),
                 [this](Index c) { return left_uses_[c]++ == 0; });
    for (Index c : dep.right) on_right_[c] = 1;
  }

  // Each dependency's watched column, and the dependencies by it, chained
  // in ascending order from watchers_of_[c] - 1 through next_watcher_.
  watched_.assign(dependencies_.size(), kNone);
  watchers_of_.assign(columns, 0);
  next_watcher_.assign(dependencies_.size(), 0);
  auto cost = [this](Index c) {
    const Index holders = c < t_.attribute_columns_ ? t_.class_size_[c] : 0;
    return std::uint64_t{holders} + left_uses_[c];
  };
  for (Index d = 0; d < dependencies_.size(); ++d) {
    for (Index c : dependencies_[d].left) {
      if (watched_[d] == kNone || cost(c) < cost(watched_[d])) watched_[d] = c;
    }
  }
  // A dependency of one left-side name is applied by classes (see
  // QueueSingles()), not by pairs: it is chained from singles_of_ instead.
  singles_of_.assign(columns, 0);
  for (auto d = static_cast<Index>(dependencies_.size()); d-- > 0;) {
    const Index c = watched_[d];
    if (c == kNone) continue;
    LargeArray<Index>& heads =
        dependencies_[d].left.size() == 1 ? singles_of_ : watchers_of_;
    next_watcher_[d] = heads[c];
    heads[c] = d + 1;
  }
  t_.ListHolders(left_columns);
}

bool Chase::Run(std::uint64_t budget) {
  if (!started_) {
    started_ = true;
    t_.CountHolders();
    TakeDependencies();
    MergeSameLeftSides();
    DropDeadDependencies();
    IndexLeftSides();
    if (t_.found_row_ || t_.rows_ < 2) {
      start_done_ = true;
      return true;
    }
  }
  if (!start_done_ && !Start(budget)) return false;
  return MergePending(budget);
}

// At the start the rows that share the watched column's cell are its
// holders, when there are two or more. The pairs of a row and a dependency
// are tried in order, a few hundred at a time, so that the rows they look
// at are fetched some pairs ahead (a dependency's rows are few, and lie
// anywhere). Each pair tried and each merge queued is a step: once the
// steps reach `budget`, the start stops after the pair that reached it or
// after the dependency whose merges passed it (no class has changed yet,
// so the holders' lists stay as they are) and goes on from there at the
// next call.
bool Chase::Start(std::uint64_t budget) {
  std::vector<std::pair<Index, Index>> pairs;
  auto try_pairs = [this, &pairs] {
    constexpr std::size_t kAheadPairs = 8;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      if (k + 2 * kAheadPairs < pairs.size()) {
        const Index row = pairs[k + 2 * kAheadPairs].first;
        PrefetchLine(&t_.components_->begins[row]);
        PrefetchLine(&t_.row_state_[row]);
      }
      if (k + kAheadPairs < pairs.size())
        PrefetchLine(t_.RowBegin(pairs[k + kAheadPairs].first));
      TryPair(pairs[k].first, pairs[k].second, 0);
    }
    pairs.clear();
  };
  constexpr std::size_t kBatch = 512;
  for (; start_dependency_ < dependencies_.size(); ++start_dependency_) {
    if (steps_ >= budget) {
      try_pairs();
      return false;
    }
    const Index d = start_dependency_;
    if (dependencies_[d].left.empty()) {
      try_pairs();
      for (Index row = 1; row < t_.rows_; ++row)
        pending_.push_back({0, row, d});
      steps_ += t_.rows_;
      continue;
    }
    const Index watched = watched_[d];
    if (watched >= t_.attribute_columns_ || t_.class_size_[watched] < 2)
      continue;
    const tableau::RowRange holders = t_.MemberRange(watched);
    if (dependencies_[d].left.size() == 1) {
      try_pairs();  // the merges stay in the order of the dependencies
      for (const Index* at = holders.first + 1; at < holders.last; ++at)
        pending_.push_back({*holders.first, *at, d});
      steps_ += static_cast<std::uint64_t>(holders.last - holders.first);
      continue;
    }
    if (Settled(d)) {
      try_pairs();  // the merges stay in the order of the dependencies
      QueueSettled(d);
      continue;
    }
    // Rows that surely cannot apply the dependency are not even queued.
    for (const Index* at = holders.first + start_holder_; at < holders.last;
         ++at) {
      if (!LacksNeeded(*at, d)) pairs.emplace_back(*at, d);
      if (pairs.size() < kBatch && steps_ + pairs.size() < budget) continue;
      try_pairs();
      if (steps_ >= budget && at + 1 < holders.last) {
        start_holder_ = static_cast<std::size_t>(at + 1 - holders.first);
        return false;
      }
    }
    start_holder_ = 0;
  }
  try_pairs();
  start_done_ = true;
  return true;
}

// Makes the pairs of rows of the pending merges agree on their
// dependencies' right sides, until none is left or a row is all
// distinguished (true), or until the steps reach `budget` (false).
bool Chase::MergePending(std::uint64_t budget) {
  while (!t_.found_row_) {
    if (steps_ >= budget) return false;
    if (pending_.empty()) {
      if (by_rounds_ && NextRound()) continue;
      break;
    }
    // The rows of a merge some places down the stack are fetched ahead;
    // merges pushed meanwhile only make the fetch early.
    constexpr std::size_t kAheadMerges = 8;
    if (pending_.size() > kAheadMerges &&
        (pending_[pending_.size() - 1 - kAheadMerges].dependency & kRunBit) ==
            0) {
      const PendingMerge& ahead = pending_[pending_.size() - 1 - kAheadMerges];
      for (const Index row : {ahead.row_a, ahead.row_b}) {
        PrefetchLine(&t_.components_->begins[row]);
        PrefetchLine(&t_.row_state_[row]);
      }
    }
    PendingMerge merge = pending_.back();
    if ((merge.dependency & kRunBit) != 0) {
      merge = NextOfRun(pending_.back());
      if (merge.row_b == kNone) {
        pending_.pop_back();
        continue;
      }
    } else {
      pending_.pop_back();
    }
    for (Index column : dependencies_[merge.dependency].right) {
      Equate(merge.row_a, merge.row_b, column);
      if (t_.found_row_) break;
    }
  }
  pending_.clear();
  return true;
}

bool Chase::Settled(Index dependency) const {
  const Columns left = dependencies_[dependency].left;
  return left.size() > 1 &&
         std::none_of(left.begin(), left.end(),
                      [this](Index c) { return Changes(c); });
}

// No cell of a settled dependency's left-side columns ever changes class,
// so a row that shares them all holds them, in their distinguished
// classes: the rows that apply it are one group for good, all found at the
// start among the holders of its watched column, which never change. Its
// merges, the first of those rows with each later one, are queued as one
// run that finds the rows again as the merges are taken, last first (the
// order in which single merges would be taken off the stack): the pairs
// keep no memory.
void Chase::QueueSettled(Index dependency) {
  const tableau::RowRange holders = t_.MemberRange(watched_[dependency]);
  for (const Index* at = holders.first; at != holders.last; ++at) {
    ++steps_;
    if (!LacksNeeded(*at, dependency) && SharesLeft(*at, dependency)) {
      pending_.push_back({*at, static_cast<Index>(holders.last - holders.first),
                          dependency | kRunBit});
      return;
    }
  }
}

// The next merge of `run` (first row, place of the holder to look at next
// plus one, dependency with kRunBit), with `run` moved past it; or one with
// row_b kNone when the run is done.
Chase::PendingMerge Chase::NextOfRun(PendingMerge& run) {
  const Index dependency = run.dependency & ~kRunBit;
  const tableau::RowRange holders = t_.MemberRange(watched_[dependency]);
  while (run.row_b > 0) {
    const Index row = holders.first[--run.row_b];
    ++steps_;
    if (row == run.row_a) break;  // the holders before it do not apply
    if (SharesLeft(row, dependency)) return {run.row_a, row, dependency};
  }
  return {run.row_a, kNone, dependency};
}

bool Chase::SharedLeftClasses(Index row, Index dependency, Index* classes) {
  if (!row_bits_.empty() && (needed_bits_[dependency] & ~HeldBits(row)) != 0)
    return false;
  for (const Index c : dependencies_[dependency].left) {
    const Index cls = t_.ClassOf(row, c);
    if (cls == kNone || t_.class_size_[cls] < 2) return false;
    *classes++ = cls;
  }
  return true;
}

// True when `row` shares every left-side cell of `dependency`; the masks,
// where they are worked out, rule most other rows out at once.
bool Chase::SharesLeft(Index row, Index dependency) {
  if (!row_bits_.empty() && (needed_bits_[dependency] & ~HeldBits(row)) != 0)
    return false;
  const Columns left = dependencies_[dependency].left;
  return std::all_of(left.begin(), left.end(),
                     [&](Index c) { return Shares(row, c); });
}

std::uint64_t Chase::CellHash(Index column, Index cls) const {
  return KeptHashBits(Spread(((std::uint64_t{column} << 32) | cls) + seed_));
}

bool Chase::SameLeftClasses(Index row_a, Index row_b, Index dependency) const {
  const Columns left = dependencies_[dependency].left;
  return std::all_of(left.begin(), left.end(), [&](Index c) {
    return t_.ClassOf(row_a, c) == t_.ClassOf(row_b, c);
  });
}

Chase::Index Chase::GroupOf(Index pair) {
  while (pair_group_[pair] != pair) {
    pair_group_[pair] = pair_group_[pair_group_[pair]];
    pair = pair_group_[pair];
  }
  return pair;
}

// Two pairs whose rows once agreed on the left side agree for good (a class
// only ever grows, and the rows' cells move together), and the merge of
// their rows is done or pending; so the rows are compared cell by cell only
// the first time their groups meet. A group stands under the key of its
// hash or, where that key is taken, the first free key after it; its entry
// holds while no cell of its pair changed class since (pair_key_ names the
// key), and an entry that no longer holds stays in place once two hashes
// met, so that the keys after it stay reachable. Every group of grouped
// pairs has an entry that holds, under the left-side classes it has now,
// within the run of taken keys from the key of their hash on, and no two
// groups of the same classes have one: so the pair's group, if there is
// one, is the entry that holds and has the pair's classes, looked for
// along the whole run, whatever the hashes. Which entry that is does not
// depend on the hashes either, nor, therefore, does any merge.
void Chase::GroupMulti(Index pair) {
  const Index dependency = pair_dependency_[pair];
  std::uint64_t key = KeptHashBits(pair_hash_[pair]) & kKeyMask;
  for (;; key = (key + 1) & kKeyMask) {
    const Index other = multi_groups_.Find(key);
    if (other == kNone) {
      multi_groups_.Put(key, pair);
      pair_key_[pair] = key;
      return;
    }
    if (pair_key_[other] == key && pair_dependency_[other] == dependency &&
        pair_hash_[other] == pair_hash_[pair]) {
      const Index group = GroupOf(pair);
      const Index other_group = GroupOf(other);
      if (group == other_group) return;
      if (SameLeftClasses(pair_row_[other], pair_row_[pair], dependency)) {
        pair_group_[group] = other_group;
        pending_.push_back({pair_row_[other], pair_row_[pair], dependency});
        return;
      }
    }
    hashes_met_ = true;
  }
}

bool Chase::Shares(Index row, Index column) const {
  const Index cls = t_.ClassOf(row, column);
  return cls != kNone && t_.class_size_[cls] >= 2;
}

// A column's bit in the masks of held columns.
std::uint64_t Chase::Bit(Index column) {
  return std::uint64_t{1} << (column & 63);
}

// The mask of the columns that `row` holds, or all bits until many more
// pairs than rows were tried: the masks cost a pass over each row and
// memory per row and per dependency, which only pays where the tries go
// far beyond the input.
std::uint64_t Chase::HeldBits(Index row) {
  if (row_bits_.empty()) {
    if (++tries_ < kBitsAfterTries + 4 * std::uint64_t{t_.rows_})
      return ~std::uint64_t{0};
    row_bits_.assign(t_.rows_, 0);
    // The columns that a row must hold for a dependency to apply: those
    // that no dependency has on the right.
    needed_bits_.assign(dependencies_.size(), 0);
    for (Index d = 0; d < dependencies_.size(); ++d) {
      for (Index c : dependencies_[d].left) {
        if (on_right_[c] == 0) needed_bits_[d] |= Bit(c);
      }
    }
  }
  std::uint64_t& bits = row_bits_[row];
  if (bits == 0) {
    t_.ForEachHeld(row, [&bits](Index c) { bits |= Bit(c); });
    bits |= kBitsKnown;
  }
  return bits;
}

bool Chase::LacksNeeded(Index row, Index dependency) {
  const std::uint64_t held = HeldBits(row);
  return !needed_bits_.empty() && (needed_bits_[dependency] & ~held) != 0;
}

void Chase::TryPair(Index row, Index dependency, std::size_t from) {
  if (by_rounds_) return;  // its dependency is grouped again by rounds
  ++steps_;
  const Columns left = dependencies_[dependency].left;
  // A row that lacks a column that only its holders can share never
  // applies the dependency; the masks rule most such rows out at once.
  if (from == 0 && LacksNeeded(row, dependency)) return;
  for (std::size_t k = from; k < left.size(); ++k) {
    const Index column = left[k];
    if (Shares(row, column)) continue;
    // Only a dependency with the column on the right can make the cell
    // shared; without one the pair never applies.
    if (on_right_[column] == 0) return;
    // Past the bound on waits, the pair is found again when its cell
    // becomes shared (ScanShared()).
    if (scanning_) return;
    if (wait_next_.size() >= wait_cap_) {
      StartScanning();
      return;
    }
    const std::uint64_t key = (std::uint64_t{row} << 32) | column;
    wait_dependency_.push_back(dependency);
    wait_place_.push_back(static_cast<Index>(k));
    wait_next_.push_back(waiting_.Find(key));
    waiting_.Put(key, static_cast<Index>(wait_next_.size() - 1));
    return;
  }
  if (pair_row_.size() >= pair_cap_) {
    StartRounds();
    return;
  }
  Index entry = 0;
  {
    const auto pair = static_cast<Index>(pair_row_.size());
    std::uint64_t hash = KeptHashBits(Spread(dependency ^ ~seed_));
    hash = std::accumulate(left.begin(), left.end(), hash,
                           [&](std::uint64_t sum, Index c) {
                             return sum + CellHash(c, t_.ClassOf(row, c));
                           });
    pair_row_.push_back(row);
    pair_dependency_.push_back(dependency);
    pair_hash_.push_back(hash);
    pair_key_.push_back(kUnstored);
    pair_group_.push_back(pair);
    entry = kPairBit | pair;
  }
  // A cell that never changes class gets no entry: it never calls for
  // grouping again. The cells' slots are fetched together.
  for (Index c : left) {
    if (Changes(c)) active_.Prefetch((std::uint64_t{row} << 32) | c);
  }
  for (Index c : left) {
    if (!Changes(c)) continue;
    const std::uint64_t key = (std::uint64_t{row} << 32) | c;
    active_entry_.push_back(entry);
    active_next_.push_back(active_.Find(key));
    active_.Put(key, static_cast<Index>(active_next_.size() - 1));
  }
  GroupMulti(entry & ~kPairBit);
}

// The rows of a class of `column` agree on the right side of every
// dependency whose left side is the column alone: `row`, which has just
// joined `rep`'s class, is merged with `rep` under each. So a class's rows
// are joined by a tree of merges per dependency, a merge for each row that
// joins or moves, and no pair of a row and such a dependency is kept.
void Chase::QueueSingles(Index rep, Index row, Index column) {
  if (rep == row) return;
  for (Index d = singles_of_[column]; d != 0; d = next_watcher_[d - 1]) {
    ++steps_;
    pending_.push_back({rep, row, d - 1});
  }
}

void Chase::BecameShared(Index row, Index column) {
  if (!OnSomeLeftSide(column)) return;  // no pair can wait on it
  if (by_rounds_) {
    MarkColumn(column);
    return;
  }
  if (scanning_) {
    ScanShared(row, column);
    return;
  }
  // A pair tried here may pass the bound on waits; the waits are then
  // freed only once the pairs that waited on this cell were tried.
  waking_ = true;
  for (Index d = watchers_of_[column]; d != 0; d = next_watcher_[d - 1])
    TryPair(row, d - 1, 0);
  const std::uint64_t key = (std::uint64_t{row} << 32) | column;
  Index node = waiting_.Find(key);
  if (node != kNone) {
    waiting_.Erase(key);
    // The cells before this one were shared when the pair began to wait,
    // and stay so.
    for (; node != kNone; node = wait_next_[node])
      TryPair(row, wait_dependency_[node], std::size_t{wait_place_[node]} + 1);
  }
  waking_ = false;
  FreeWaitsOnceScanning();
}

// Past the bound on waits no pair waits: every pair of a row and a
// dependency of several left-side names whose left-side cells the row
// does not all share yet is tried again when one of them becomes shared,
// if the row shares the dependency's watched cell by then (a pair is
// looked at only from then on; if the watched cell is the last to become
// shared, this one is it). So each pair is grouped when its last cell
// becomes shared, as the waits would have it.
void Chase::ScanShared(Index row, Index column) {
  for (Index k = users_begin_[column]; k < users_begin_[column + 1]; ++k) {
    const Index d = users_[k];
    ++steps_;
    if (watched_[d] != column && !Shares(row, watched_[d])) continue;
    TryPair(row, d, 0);
  }
}

// From now on no pair waits (TryPair(), BecameShared()): the dependencies
// of several left-side names are listed by each column of their left
// sides, for ScanShared(), and the waits are freed (at once, or once the
// pairs that BecameShared() is waking were tried). A pair that waited has
// a left-side cell that is not shared yet, and is found again when its
// last one becomes shared.
void Chase::StartScanning() {
  scanning_ = true;
  users_begin_.assign(std::size_t{t_.columns_} + 1, 0);
  for (const Dependency& dep : dependencies_) {
    if (dep.left.size() < 2) continue;
    for (Index c : dep.left) ++users_begin_[c + 1];
  }
  for (Index c = 0; c < t_.columns_; ++c)
    users_begin_[c + 1] += users_begin_[c];
  users_.assign(users_begin_[t_.columns_], 0);
  std::vector<Index> place(users_begin_.begin(), users_begin_.end() - 1);
  for (Index d = 0; d < dependencies_.size(); ++d) {
    if (dependencies_[d].left.size() < 2) continue;
    for (Index c : dependencies_[d].left) users_[place[c]++] = d;
  }
  FreeWaitsOnceScanning();
}

// Past the bound on grouped pairs no pair is kept: the pairs and their
// groups are freed, and every dependency of several left-side names that
// is not settled is grouped again by rounds (GroupByScan()), once now and
// again after each change of a class in one of its left-side columns,
// once the merges pending are taken.
void Chase::StartRounds() {
  by_rounds_ = true;
  if (!scanning_) StartScanning();  // lists the dependencies by column
  std::vector<Index>().swap(pair_row_);
  std::vector<Index>().swap(pair_dependency_);
  std::vector<std::uint64_t>().swap(pair_hash_);
  std::vector<std::uint64_t>().swap(pair_key_);
  std::vector<Index>().swap(pair_group_);
  active_ = FlatMap();
  std::vector<Index>().swap(active_entry_);
  std::vector<Index>().swap(active_next_);
  multi_groups_ = FlatMap();
  // The classes made so far, chained by column.
  column_classes_.assign(t_.columns_, 0);
  next_class_.resize(class_column_.size());
  for (Index k = 0; k < class_column_.size(); ++k) {
    next_class_[k] = column_classes_[class_column_[k]];
    column_classes_[class_column_[k]] = first_class_ + k + 1;
  }
  std::vector<Index>().swap(class_column_);
  column_dirty_.assign(t_.columns_, 0);
  dependency_dirty_.assign(dependencies_.size(), 0);
  for (Index d = 0; d < dependencies_.size(); ++d) {
    if (dependencies_[d].left.size() < 2 || Settled(d)) continue;
    dependency_dirty_[d] = 1;
    dirty_dependencies_.push_back(d);
  }
}

void Chase::MarkColumn(Index column) {
  if (column_dirty_[column] != 0) return;
  column_dirty_[column] = 1;
  dirty_columns_.push_back(column);
}

// Once no merge is pending: the dependencies of the columns whose classes
// changed since are queued (each once, in the order of the columns'
// changes and of the dependencies' numbers), and the first one queued is
// grouped again, so that only its merges are pending at a time; false
// when none is queued.
bool Chase::NextRound() {
  for (const Index c : dirty_columns_) {
    column_dirty_[c] = 0;
    for (Index k = users_begin_[c]; k < users_begin_[c + 1]; ++k) {
      const Index d = users_[k];
      ++steps_;
      if (dependency_dirty_[d] != 0 || Settled(d)) continue;
      dependency_dirty_[d] = 1;
      dirty_dependencies_.push_back(d);
    }
  }
  dirty_columns_.clear();
  if (dirty_head_ == dirty_dependencies_.size()) {
    dirty_dependencies_.clear();
    dirty_head_ = 0;
    return false;
  }
  const Index d = dirty_dependencies_[dirty_head_++];
  dependency_dirty_[d] = 0;
  GroupByScan(d);
  return true;
}

// Queues a merge of the first row of each group of `dependency` (rows that
// share every left-side cell, with the same classes) with each other row
// of it. The rows are those of the classes of two rows or more of the
// watched column, each with a hash of its left-side classes; rows of one
// hash are compared cell by cell with the first row of each group found
// among them, so the groups do not depend on the hashes, and the merges
// are queued in the order of their rows, so neither does any later step.
// Costs the rows that share the watched cell, times the left side, and
// memory for them until it returns.
void Chase::GroupByScan(Index dependency) {
  const Columns left = dependencies_[dependency].left;
  const std::size_t width = left.size();
  const Index watched = watched_[dependency];
  // Each row's left-side classes are looked up once, and kept from
  // `classes[slot * width]` on: no class changes while the rows are
  // grouped, and a cell's class costs a look-up in the row's cells.
  struct Scanned {
    std::uint64_t hash;
    Index row;
    Index slot;
    bool operator<(const Scanned& other) const {
      return hash != other.hash ? hash < other.hash : row < other.row;
    }
  };
  std::vector<Scanned> rows;
  std::vector<Index> classes;
  auto take = [&](Index cls) {
    if (t_.Find(cls) != cls || t_.class_size_[cls] < 2) return;
    t_.ForEachMember(cls, [&](Index row) {
      ++steps_;
      if (LacksNeeded(row, dependency)) return;
      const std::size_t at = classes.size();
      classes.resize(at + width);
      if (!SharedLeftClasses(row, dependency, classes.data() + at)) {
        classes.resize(at);
        return;
      }
      const std::uint64_t hash =
          std::accumulate(left.begin(), left.end(), std::uint64_t{0},
                          [&, k = at](std::uint64_t sum, Index c) mutable {
                            return sum + CellHash(c, classes[k++]);
                          });
      rows.push_back({KeptHashBits(hash), row, static_cast<Index>(at / width)});
    });
  };
  if (watched < t_.attribute_columns_) take(watched);
  for (Index cls = column_classes_[watched]; cls != 0;
       cls = next_class_[cls - 1 - first_class_])
    take(cls - 1);
  std::sort(rows.begin(), rows.end());
  auto same_classes = [&](const Scanned& a, const Scanned& b) {
    const auto* first = classes.data();
    return std::equal(first + a.slot * width, first + (a.slot + 1) * width,
                      first + b.slot * width);
  };
  std::vector<std::pair<Index, Index>> merges;
  std::vector<Scanned> firsts;
  for (std::size_t k = 0; k < rows.size();) {
    std::size_t end = k;
    while (end < rows.size() && rows[end].hash == rows[k].hash) ++end;
    firsts.clear();
    for (std::size_t j = k; j < end; ++j) {
      const auto first =
          std::find_if(firsts.begin(), firsts.end(), [&](const Scanned& other) {
            ++steps_;
            return same_classes(other, rows[j]);
          });
      if (first == firsts.end()) {
        firsts.push_back(rows[j]);
      } else {
        merges.emplace_back(first->row, rows[j].row);
      }
    }
    k = end;
  }
  // Taken off the stack in the order of their rows.
  std::sort(merges.begin(), merges.end(), std::greater<>());
  for (const auto& [first, row] : merges)
    pending_.push_back({first, row, dependency});
}

void Chase::FreeWaitsOnceScanning() {
  if (!scanning_ || waking_ || waits_freed_) return;
  waits_freed_ = true;
  waiting_ = FlatMap();
  std::vector<Index>().swap(wait_dependency_);
  std::vector<Index>().swap(wait_place_);
  std::vector<Index>().swap(wait_next_);
}

// The pairs of `row` grouped under a dependency of several left-side names
// that holds `column` leave their groups: their entries no longer hold
// (they are taken out while no two hashes met), and their hashes take the
// cell's new class.
void Chase::LeaveGroups(Index row, Index column, Index old_cls, Index new_cls) {
  const std::uint64_t key = (std::uint64_t{row} << 32) | column;
  for (Index node = active_.Find(key); node != kNone;
       node = active_next_[node]) {
    const Index pair = active_entry_[node] & ~kPairBit;
    if (pair_key_[pair] != kUnstored) {
      if (!hashes_met_) multi_groups_.Erase(pair_key_[pair]);
      pair_key_[pair] = kUnstored;
    }
    pair_hash_[pair] += CellHash(column, new_cls) - CellHash(column, old_cls);
  }
}

// Groups the pairs of `row` that hold `column` on the left again, after
// the cell changed class (and, under several left-side names, after
// LeaveGroups() for every row whose cell changed).
void Chase::Regroup(Index row, Index column) {
  const std::uint64_t key = (std::uint64_t{row} << 32) | column;
  for (Index node = active_.Find(key); node != kNone;
       node = active_next_[node]) {
    ++steps_;
    GroupMulti(active_entry_[node] & ~kPairBit);
  }
}

void Chase::Equate(Index row_a, Index row_b, Index column) {
  ++steps_;
  const Index a = t_.ClassOf(row_a, column);
  const Index b = t_.ClassOf(row_b, column);
  if (a == kNone && b == kNone) {
    const Index cls = t_.NewClass(false, std::min(row_a, row_b));
    // The column of each class, for GroupByScan().
    if (by_rounds_) {
      next_class_.push_back(column_classes_[column]);
      column_classes_[column] = cls + 1;
    } else {
      class_column_.push_back(column);
    }
    t_.Members(cls) = {row_a, row_b};
    t_.class_size_[cls] = 2;
    t_.SetCell(row_a, column, cls);
    t_.SetCell(row_b, column, cls);
    BecameShared(row_a, column);
    BecameShared(row_b, column);
    QueueSingles(row_a, row_b, column);
  } else if (a == kNone) {
    Attach(row_a, b, column);
  } else if (b == kNone) {
    Attach(row_b, a, column);
  } else if (a != b) {
    Merge(a, b, column);
  }
}

// A distinguished class's rows are only ever visited to group them again,
// which does nothing in a column that no left side holds.
bool Chase::KeepsMembers(Index cls, Index column) const {
  return t_.distinguished_[cls] == 0 || OnSomeLeftSide(column);
}

void Chase::Attach(Index row, Index cls, Index column) {
  ++t_.class_size_[cls];
  t_.first_row_[cls] = std::min(t_.first_row_[cls], row);
  t_.SetCell(row, column, cls);
  if (t_.distinguished_[cls] != 0) t_.MarkDistinguished(row, column);
  if (!KeepsMembers(cls, column)) return;
  std::vector<Index>& members = t_.Members(cls);
  members.push_back(row);
  if (!OnSomeLeftSide(column)) return;  // no pair waits on the column
  // A class of one row was not grouped under any dependency yet.
  if (t_.class_size_[cls] == 2) BecameShared(members[0], column);
  BecameShared(row, column);
  QueueSingles(members[0], row, column);
}

void Chase::Merge(Index cls_a, Index cls_b, Index column) {
  Index big = cls_a;
  Index small = cls_b;
  if (t_.class_size_[big] < t_.class_size_[small]) std::swap(big, small);
  if (t_.distinguished_[big] != t_.distinguished_[small]) {
    const Index plain = t_.distinguished_[big] != 0 ? small : big;
    for (Index row : t_.Members(plain)) t_.MarkDistinguished(row, column);
    t_.distinguished_[big] = 1;
  }
  const bool big_was_alone = t_.class_size_[big] < 2;
  const bool small_was_alone = t_.class_size_[small] < 2;
  t_.parent_[small] = big;
  t_.class_size_[big] += t_.class_size_[small];
  t_.first_row_[big] = std::min(t_.first_row_[big], t_.first_row_[small]);
  std::vector<Index> moved;
  if (t_.member_list_[small] != kNone) moved.swap(t_.Members(small));
  if (!KeepsMembers(big, column)) {
    if (t_.member_list_[big] != kNone)
      std::vector<Index>().swap(t_.Members(big));
    return;
  }
  std::vector<Index>& members = t_.Members(big);
  members.insert(members.end(), moved.begin(), moved.end());
  if (members.empty()) return;
  const Index rep = members.front();
  if (big_was_alone) BecameShared(rep, column);
  // Under the dependencies of the column alone, each moved row is merged
  // with a row of the class it joins, as the list moves it anyway. (One
  // merge would join the two sides, each joined already; but merges among
  // the moved rows may still be pending, and a chain's rows would then
  // walk the chain one by one before its holders join them.)
  for (Index row : moved) QueueSingles(rep, row, column);
  if (small_was_alone) {
    for (Index row : moved) BecameShared(row, column);
    return;
  }
  if (!OnSomeLeftSide(column)) return;  // no pair lists it
  if (by_rounds_) {
    MarkColumn(column);
    return;
  }
  // Every moved row's pairs leave their groups before any is grouped
  // again, so that no group is found under an entry whose classes changed.
  for (Index row : moved) LeaveGroups(row, column, small, big);
  for (Index row : moved) Regroup(row, column);
}

}  // namespace lossless

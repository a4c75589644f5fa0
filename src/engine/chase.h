// The chase of a tableau, as congruence closure: rows are grouped per
// dependency by the classes of their left-side cells, and when two classes
// of a column merge, only the rows of the smaller class are grouped again,
// and only under the dependencies that hold that column on the left.
//
// A dependency of one left-side name A needs no grouping of its own: the
// rows that agree on A are the rows of one class of column A. A row that
// joins a class of two rows or more, or moves into another when two
// classes merge, is merged with one row of it under each such dependency;
// nothing is kept per row for these dependencies. What follows is about those
// of several names.
//
// A row is only grouped under a dependency once it shares every left-side
// cell with some other row (a cell in a class of two rows or more; a cell
// that is shared stays shared). Until then the pair of the row and the
// dependency waits on its first left-side cell that is not shared yet, and
// it is not even looked at before the row shares the cell of the
// dependency's watched column: the left-side column with the fewest holders
// and dependencies. A pair that is woken goes on from the cell it waited
// on, and a pair whose cell can never be shared (no component but this row
// holds the column, and no dependency has it on the right) is dropped. So a
// row that joins a class costs nothing for the dependencies that can never
// apply to it.
//
// A row's group under a dependency of several left-side names is found by a
// hash of the classes of its left-side cells that is kept per pair and
// updated in constant time when one of the cells changes class; the rows
// that a hash brings together are compared cell by cell. A dependency
// whose left-side columns no dependency has on the right (a settled one)
// has one group for good, whose merges are queued as one run: its pairs
// keep nothing.
//
// The waits are bounded: once pairs have begun to wait a given number of
// times (in proportion to the input), the waits are freed and no pair
// waits any more. A pair is then tried again, from the first cell of its
// left side, whenever one of its left-side cells becomes shared while the
// row shares the watched one (or the cell is the watched one); so it is
// grouped when its last cell becomes shared, as with the waits, at the
// cost of one look per dependency of several left-side names that holds
// the cell's column on the left, and a pass over the left side for each
// whose watched cell the row shares.
//
// Cost: time in proportion to the input, the cells that change (with a
// merge per dependency of one left-side name for each cell of its column
// that joins or moves into a class), and the pairs of
// a row and a dependency of several left-side names that are looked at:
// those whose watched cell the row shares (past the bound on waits, also
// the looks and passes above); the memory of the changed cells, of the
// pairs that are grouped under dependencies that are not settled, of the
// waits (no more than the bound), and of the classes. A column that no
// component holds and no left side names cannot change the verdict, and is left
// out.
#ifndef LOSSLESS_CHASE_H_
#define LOSSLESS_CHASE_H_

#include <cstdint>
#include <vector>

#include "flat_map.h"
#include "large_array.h"
#include "resolve.h"
#include "tableau.h"

namespace lossless {

class Chase {
 public:
  /// A chase of `t` under the dependencies of `r`, which must outlive it,
  /// in which at most `wait_cap` times a pair begins to wait on a cell
  /// (see StartScanning()) and at most `pair_cap` pairs are grouped (see
  /// StartRounds()).
  /// REQUIRES: t was built and not chased since; r resolves the
  /// dependencies against the names of the decomposition it was built
  /// from.
  Chase(tableau& t, const Resolution& r, std::uint64_t wait_cap = UINT64_MAX,
        std::uint64_t pair_cap = UINT64_MAX);
  Chase(const Chase&) = delete;
  Chase& operator=(const Chase&) = delete;

  /// Chases the tableau as tableau::chase() says, until no dependency
  /// changes a cell or some row is all distinguished, and returns true; or
  /// stops once `budget` steps were taken (a step is a cell made equal to
  /// another, a pair of a row and a dependency looked at, or a merge
  /// queued at the start) and returns false, with the tableau part way; a
  /// later call goes on from there. The set-up before the first step costs
  /// time in proportion to the input; the budget holds from the start on,
  /// give or take the merges that one dependency queues at the start.
  bool Run(std::uint64_t budget = UINT64_MAX);

  /// True when the chase takes `column` of `r` into account: a column of a
  /// decomposition's name, or one that some left side names.
  static bool Keeps(const Resolution& r, std::uint32_t column);

 private:
  using Index = tableau::Index;
  static constexpr Index kNone = tableau::kNone;

  using Columns = Resolution::Columns;
  struct Dependency {
    Columns left;
    Columns right;  // without the columns left out; several merged
  };
  // Two rows to make agree on a dependency's right side; or, with kRunBit
  // in `dependency`, a run of such merges of a settled dependency (see
  // QueueSettled()).
  struct PendingMerge {
    Index row_a;
    Index row_b;
    Index dependency;
  };
  static constexpr Index kRunBit = Index{1} << 31;
  // An entry of a cell's list of grouped pairs: kPairBit and the pair's
  // number.
  static constexpr Index kPairBit = Index{1} << 31;

  // Setting up.
  void TakeDependencies();
  void MergeSameLeftSides();
  void DropDeadDependencies();
  void IndexLeftSides();
  bool Start(std::uint64_t budget);

  // Chase steps.
  bool MergePending(std::uint64_t budget);
  void Equate(Index row_a, Index row_b, Index column);
  void Attach(Index row, Index cls, Index column);
  void Merge(Index cls_a, Index cls_b, Index column);
  bool Shares(Index row, Index column) const;
  bool OnSomeLeftSide(Index column) const { return left_uses_[column] != 0; }
  // False when no cell of `column` ever changes class: no dependency has it
  // on the right.
  bool Changes(Index column) const { return on_right_[column] != 0; }
  bool KeepsMembers(Index cls, Index column) const;
  void TryPair(Index row, Index dependency, std::size_t from);
  void BecameShared(Index row, Index column);
  void ScanShared(Index row, Index column);
  void StartScanning();
  void FreeWaitsOnceScanning();
  void StartRounds();
  void MarkColumn(Index column);
  bool NextRound();
  void GroupByScan(Index dependency);
  void LeaveGroups(Index row, Index column, Index old_cls, Index new_cls);
  void Regroup(Index row, Index column);
  void QueueSingles(Index rep, Index row, Index column);
  void GroupMulti(Index pair);
  // True when `dependency` has several left-side names and no cell of
  // their columns ever changes class (a settled dependency).
  bool Settled(Index dependency) const;
  void QueueSettled(Index dependency);
  PendingMerge NextOfRun(PendingMerge& run);
  bool SharesLeft(Index row, Index dependency);
  // SharesLeft(), with the classes of the row's left-side cells written
  // from `classes` on where it is true.
  bool SharedLeftClasses(Index row, Index dependency, Index* classes);
  Index GroupOf(Index pair);
  bool SameLeftClasses(Index row_a, Index row_b, Index dependency) const;
  std::uint64_t CellHash(Index column, Index cls) const;
  static std::uint64_t Bit(Index column);
  std::uint64_t HeldBits(Index row);
  // True when `row` surely lacks a column it must hold for `dependency`.
  bool LacksNeeded(Index row, Index dependency);

  tableau& t_;
  const Resolution& r_;
  std::uint64_t seed_;
  bool started_ = false;
  // Start() is done up to this dependency, and up to this place among the
  // holders of its watched column.
  bool start_done_ = false;
  Index start_dependency_ = 0;
  std::size_t start_holder_ = 0;
  std::uint64_t steps_ = 0;

  // One dependency per left side (the right sides of the input's
  // dependencies with that left side together), without the columns that
  // are left out and without those that can never apply; how many of them
  // hold each column on the left; and whether some has it on the right.
  std::vector<Dependency> dependencies_;
  std::vector<std::vector<Index>> owned_rights_;  // the right sides made here
  LargeArray<Index> left_uses_;
  LargeArray<char> on_right_;

  // Per dependency, the mask (Bit()) of the left-side columns that a row
  // must hold for it to apply; per row, the mask of the columns it holds
  // with kBitsKnown, or 0 until worked out. Both empty until there were
  // kBitsAfterTries more tries than four per row.
  static constexpr std::uint64_t kBitsKnown = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kBitsAfterTries = 4096;
  std::vector<std::uint64_t> needed_bits_;
  LargeArray<std::uint64_t> row_bits_;
  std::uint64_t tries_ = 0;

  // Each dependency's watched column, and the dependencies that watch each
  // column: d + 1 for the first, in ascending order, chained through
  // next_watcher_[d] (0 ends the chain).
  std::vector<Index> watched_;
  LargeArray<Index> watchers_of_;
  std::vector<Index> next_watcher_;
  // The dependencies whose left side is each column alone, chained
  // likewise: they have no watchers' entries and no pairs.
  LargeArray<Index> singles_of_;

  // Per cell (row, column), the pairs that wait for it to be shared, with
  // the place of the column on the dependency's left side, chained from a
  // head found by the cell.
  FlatMap waiting_;
  std::vector<Index> wait_dependency_;
  std::vector<Index> wait_place_;
  std::vector<Index> wait_next_;
  // Once wait_next_ would pass wait_cap_ entries, no pair waits any more
  // (scanning_): the waits are freed (waits_freed_; not while
  // BecameShared() wakes the pairs of a cell, waking_), and the
  // dependencies of several left-side names are listed by each of their
  // left-side columns c, from users_[users_begin_[c]] up to
  // users_[users_begin_[c + 1]].
  std::uint64_t wait_cap_;
  bool scanning_ = false;
  bool waking_ = false;
  bool waits_freed_ = false;
  LargeArray<Index> users_begin_;
  std::vector<Index> users_;
  // Once pair_row_ would pass pair_cap_ pairs, no pair is kept (by_rounds_):
  // the dependencies of several left-side names are grouped again by
  // rounds, those of the columns whose classes changed (column_dirty_,
  // dirty_columns_) one at a time once the merges pending are taken
  // (dependency_dirty_, dirty_dependencies_). The classes the chase made in
  // each column are chained from column_classes_[column] (a class plus one, or
  // 0) through next_class_[class - first_class_]; until then only the
  // column of each is kept, in class_column_.
  std::uint64_t pair_cap_;
  bool by_rounds_ = false;
  Index first_class_ = 0;
  LargeArray<Index> column_classes_;
  std::vector<Index> next_class_;
  std::vector<Index> class_column_;
  LargeArray<char> column_dirty_;
  std::vector<Index> dirty_columns_;
  std::vector<char> dependency_dirty_;
  std::vector<Index> dirty_dependencies_;  // a queue from dirty_head_ on
  std::size_t dirty_head_ = 0;
  // Per cell (row, column), the pairs grouped under a dependency that holds
  // the column on the left, to be grouped again when the cell changes
  // class; chained likewise.
  FlatMap active_;
  std::vector<Index> active_entry_;
  std::vector<Index> active_next_;
  // The grouped pairs of dependencies of several left-side names: row,
  // dependency, the hash of the left-side classes, the key it stands under
  // in multi_groups_, and a union-find of the pairs found to agree.
  std::vector<Index> pair_row_;
  std::vector<Index> pair_dependency_;
  std::vector<std::uint64_t> pair_hash_;
  std::vector<std::uint64_t> pair_key_;  // or kUnstored
  static constexpr std::uint64_t kUnstored = UINT64_MAX;
  std::vector<Index> pair_group_;

  // Rows grouped by the classes of their left-side cells, per dependency:
  // a row of each group (a pair, under several left-side names). Under
  // several left-side names a group stands under its hash, or the next free
  // key after it when two groups' hashes meet (see GroupMulti()); from then
  // on no entry is taken out again.
  FlatMap multi_groups_;
  bool hashes_met_ = false;
  std::vector<PendingMerge> pending_;
};

}  // namespace lossless

#endif  // LOSSLESS_CHASE_H_

// The chase as a student works it by hand, recording every change: whole
// passes; in each pass the dependencies in input order; for each the pairs
// of rows (i < j) in order. A symbol that is replaced is replaced in its
// whole column, the distinguished symbol wins, and between two
// non-distinguished symbols the earlier row's wins.
#ifndef LOSSLESS_EXPLAIN_STEPWISE_CHASE_H_
#define LOSSLESS_EXPLAIN_STEPWISE_CHASE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace lossless {

/// A cell's symbol within its column: kDistinguished, or the row (from 0)
/// whose own non-distinguished symbol it is.
using Sym = int;
constexpr Sym kDistinguished = -1;

/// Rows x columns of symbols.
class Grid {
 public:
  Grid() = default;
  Grid(int rows, int columns)
      : rows_(rows),
        columns_(columns),
        cells_(
            static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
            kDistinguished) {}
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  Sym at(int row, int column) const { return cells_[Index(row, column)]; }
  Sym& at(int row, int column) { return cells_[Index(row, column)]; }
  bool operator==(const Grid& other) const {
    return rows_ == other.rows_ && columns_ == other.columns_ &&
           cells_ == other.cells_;
  }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  int rows_ = 0;
  int columns_ = 0;
  std::vector<Sym> cells_;
};

/// A dependency resolved to columns: the columns of its left and right
/// names, in the order of the line, each once.
struct ColumnDependency {
  std::vector<int> left;
  std::vector<int> right;
};

/// The change that last set the cell of `row` before some moment; `change`
/// is -1 when the cell still held its symbol as built.
struct CellReason {
  int change = -1;
  int row = 0;
};

/// One replacement of a symbol in a column.
struct Change {
  int step = 0;  // index into StepwiseResult::steps
  int column = 0;
  Sym from = 0;
  Sym to = 0;
  std::vector<int> rows;   // the rows whose cell took `to`, ascending
  std::vector<int> prior;  // per entry of `rows`: the change that last set
                           // that cell before, or -1 when it held its own
  CellReason source;       // why one row of the pair held `to` in this column
  CellReason target;       // why the other row held `from`
};

/// A pair of rows that agrees on a dependency's left side and changes at
/// least one right-side column.
struct Step {
  int pass = 0;  // from 1
  int dependency = 0;
  int row_i = 0;  // row_i < row_j
  int row_j = 0;
  std::vector<Sym> agreed;               // per left column, the common symbol
  std::vector<CellReason> left_reasons;  // why the rows agree: the changes
                                         // that last set their left cells
  int first_change = 0;                  // index into StepwiseResult::changes
  int change_count = 0;
};

/// A run of changes that lie together, such as those of one step.
class ChangeSpan {
 public:
  ChangeSpan(const Change* first, std::size_t size)
      : first_(first), size_(size) {}
  const Change* begin() const { return first_; }
  const Change* end() const { return first_ + size_; }
  std::size_t size() const { return size_; }

 private:
  const Change* first_;
  std::size_t size_;
};

struct StepwiseLimits {
  // Cells read: the rows' left-side cells when a dependency groups them,
  // the right-side cells of every pair that agrees, and a column's cells
  // when a symbol is replaced in it.
  std::int64_t max_work = 50'000'000;
  std::size_t max_changes = 2'000;  // changes recorded
  // Cells of the recorded changes, all together (each change lists its).
  std::size_t max_changed_cells = 100'000;
};

struct StepwiseResult {
  Grid final;
  std::vector<Step> steps;
  std::vector<Change> changes;
  int passes = 0;            // including the last one, which changed nothing
  bool finished = false;     // false when the work limit stopped the chase
  bool all_recorded = true;  // false when more changes happened than recorded
  std::int64_t work = 0;     // cells read, as StepwiseLimits counts them

  // The row that first held only distinguished symbols in the first
  // `attribute_columns` columns, the lowest one when a change completed
  // several at once; -1 when none did before the chase ended or stopped.
  int first_row = -1;
  // The change after which first_row did so: an index into `changes`, or
  // -1 when the row held them from the start. When that change was not
  // recorded, first_change_recorded is false.
  int first_row_change = -1;
  bool first_change_recorded = true;

  /// The changes of step `step`.
  ChangeSpan ChangesOf(int step) const {
    const Step& s = steps[static_cast<std::size_t>(step)];
    return {changes.data() + s.first_change,
            static_cast<std::size_t>(s.change_count)};
  }
};

/// The tableau as built: row r holds the distinguished symbol in the
/// columns `held[r]` and its own symbol elsewhere; `columns` columns.
Grid InitialGrid(const std::vector<std::vector<int>>& held, int columns);

/// Chases `initial` under `dependencies` as described at the top, and
/// notes the first row to hold only distinguished symbols in its first
/// `attribute_columns` columns.
StepwiseResult StepwiseChase(const Grid& initial,
                             const std::vector<ColumnDependency>& dependencies,
                             int attribute_columns,
                             const StepwiseLimits& limits);

/// The first row of `grid` that holds only distinguished symbols in its
/// first `attribute_columns` columns, or -1.
int FirstDistinguishedRow(const Grid& grid, int attribute_columns);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_STEPWISE_CHASE_H_

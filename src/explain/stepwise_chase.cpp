#include "stepwise_chase.h"

#include <algorithm>
#include <utility>

namespace lossless {
namespace {

class Chaser {
 public:
  Chaser(const Grid& initial, const std::vector<ColumnDependency>& dependencies,
         int attribute_columns, const StepwiseLimits& limits)
      : dependencies_(dependencies),
        limits_(limits),
        attribute_columns_(attribute_columns),
        last_change_(initial.rows(), initial.columns()),
        open_cells_(static_cast<std::size_t>(initial.rows()), 0) {
    result_.final = initial;
    for (int r = 0; r < initial.rows(); ++r) {
      for (int c = 0; c < initial.columns(); ++c) {
        last_change_.at(r, c) = -1;
        if (c < attribute_columns && initial.at(r, c) != kDistinguished)
          ++open_cells_[static_cast<std::size_t>(r)];
      }
    }
    const auto done = std::find(open_cells_.begin(), open_cells_.end(), 0);
    if (done != open_cells_.end())
      result_.first_row = static_cast<int>(done - open_cells_.begin());
  }

  StepwiseResult Run() {
    bool changed = true;
    while (changed) {
      changed = false;
      ++result_.passes;
      for (int f = 0; f < static_cast<int>(dependencies_.size()); ++f) {
        if (!Pass(f, &changed)) return Finish(false);
      }
    }
    return Finish(true);
  }

 private:
  // Visits the pairs of rows (i < j, in order) under dependency f that
  // agree on its left side; false when out of work. A change under f only
  // ever writes a column that is not on f's left side (two rows that agree
  // on the left side agree on each of its columns), so the rows can be
  // grouped by their left-side symbols once, before the pairs are visited.
  bool Pass(int f, bool* changed) {
    const ColumnDependency& dep = dependencies_[static_cast<std::size_t>(f)];
    Grid& grid = result_.final;
    // Rows sorted by their left-side symbols, then by number: each column
    // refines the order of the ones before it into dense group labels.
    const auto rows = static_cast<std::size_t>(grid.rows());
    std::vector<std::pair<std::int64_t, int>> keyed(rows);
    for (std::size_t r = 0; r < rows; ++r) keyed[r] = {0, static_cast<int>(r)};
    std::vector<std::int64_t> label(rows, 0);
    for (int column : dep.left) {
      for (auto& entry : keyed) {
        entry.first =
            label[static_cast<std::size_t>(entry.second)] * (grid.rows() + 1) +
            grid.at(entry.second, column) + 1;
      }
      std::sort(keyed.begin(), keyed.end());
      std::int64_t group = 0;
      for (std::size_t k = 0; k < rows; ++k) {
        if (k > 0 && keyed[k].first != keyed[k - 1].first) ++group;
        label[static_cast<std::size_t>(keyed[k].second)] = group;
      }
    }
    work_ += static_cast<std::int64_t>(grid.rows()) *
             (1 + static_cast<std::int64_t>(dep.left.size()));
    if (work_ > limits_.max_work) return false;
    // Row r's group ends at keyed[group_end[r]], and r stands at
    // keyed[position[r]]; the rows of a group are ascending.
    std::vector<std::size_t> position(rows);
    std::vector<std::size_t> group_end(rows);
    for (std::size_t k = 0; k < rows;) {
      std::size_t end = k;
      while (end < rows &&
             label[static_cast<std::size_t>(keyed[end].second)] ==
                 label[static_cast<std::size_t>(keyed[k].second)]) {
        ++end;
      }
      for (std::size_t m = k; m < end; ++m) {
        position[static_cast<std::size_t>(keyed[m].second)] = m;
        group_end[static_cast<std::size_t>(keyed[m].second)] = end;
      }
      k = end;
    }
    for (int i = 0; i < grid.rows(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      for (std::size_t m = position[at] + 1; m < group_end[at]; ++m) {
        work_ += 1 + static_cast<std::int64_t>(dep.right.size());
        if (work_ > limits_.max_work) return false;
        const int j = keyed[m].second;
        int step = -1;
        for (int column : dep.right) {
          const Sym x = grid.at(i, column);
          const Sym y = grid.at(j, column);
          if (x == y) continue;
          if (step < 0) step = OpenStep(f, i, j);
          // The distinguished symbol wins; otherwise row i's symbol does.
          if (y == kDistinguished) {
            Replace(step, column, x, y, i, j);
          } else {
            Replace(step, column, y, x, j, i);
          }
          *changed = true;
        }
      }
    }
    return work_ <= limits_.max_work;
  }

  StepwiseResult Finish(bool finished) {
    result_.finished = finished;
    result_.work = work_;
    return std::move(result_);
  }

  bool Recording() const {
    return result_.changes.size() < limits_.max_changes &&
           recorded_cells_ < limits_.max_changed_cells;
  }

  int OpenStep(int f, int i, int j) {
    if (!Recording()) {
      result_.all_recorded = false;
      return -1;
    }
    Step step;
    step.pass = result_.passes;
    step.dependency = f;
    step.row_i = i;
    step.row_j = j;
    const ColumnDependency& dep = dependencies_[static_cast<std::size_t>(f)];
    for (int column : dep.left) {
      step.agreed.push_back(result_.final.at(i, column));
      for (int row : {i, j}) {
        const int reason = last_change_.at(row, column);
        if (reason >= 0) step.left_reasons.push_back({reason, row});
      }
    }
    step.first_change = static_cast<int>(result_.changes.size());
    result_.steps.push_back(std::move(step));
    return static_cast<int>(result_.steps.size()) - 1;
  }

  // Every cell of `column` that holds `from` takes `to`; row `target_row`
  // of the pair holds `from` and row `source_row` holds `to`.
  void Replace(int step, int column, Sym from, Sym to, int target_row,
               int source_row) {
    Grid& grid = result_.final;
    work_ += grid.rows();
    const bool record = step >= 0 && Recording();
    if (step >= 0 && !record) result_.all_recorded = false;
    const int id = static_cast<int>(result_.changes.size());
    Change change;
    if (record) {
      change.step = step;
      change.column = column;
      change.from = from;
      change.to = to;
      change.source = {last_change_.at(source_row, column), source_row};
      change.target = {last_change_.at(target_row, column), target_row};
    }
    const bool completes = to == kDistinguished && column < attribute_columns_;
    int completed = -1;
    for (int r = 0; r < grid.rows(); ++r) {
      if (grid.at(r, column) != from) continue;
      grid.at(r, column) = to;
      if (completes && --open_cells_[static_cast<std::size_t>(r)] == 0 &&
          completed < 0) {
        completed = r;
      }
      if (record) {
        change.rows.push_back(r);
        change.prior.push_back(last_change_.at(r, column));
      }
      last_change_.at(r, column) = record ? id : -1;
    }
    if (completed >= 0 && result_.first_row < 0) {
      result_.first_row = completed;
      result_.first_row_change = id;
      result_.first_change_recorded = record;
    }
    if (record) {
      recorded_cells_ += change.rows.size();
      result_.changes.push_back(std::move(change));
      ++result_.steps[static_cast<std::size_t>(step)].change_count;
    }
  }

  const std::vector<ColumnDependency>& dependencies_;
  StepwiseLimits limits_;
  int attribute_columns_;
  StepwiseResult result_;
  Grid last_change_;
  std::vector<int> open_cells_;  // per row: attribute cells not yet
                                 // distinguished
  std::int64_t work_ = 0;
  std::size_t recorded_cells_ = 0;
};

}  // namespace

Grid InitialGrid(const std::vector<std::vector<int>>& held, int columns) {
  Grid grid(static_cast<int>(held.size()), columns);
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < columns; ++c) grid.at(r, c) = r;
    for (int c : held[static_cast<std::size_t>(r)])
      grid.at(r, c) = kDistinguished;
  }
  return grid;
}

StepwiseResult StepwiseChase(const Grid& initial,
                             const std::vector<ColumnDependency>& dependencies,
                             int attribute_columns,
                             const StepwiseLimits& limits) {
  return Chaser(initial, dependencies, attribute_columns, limits).Run();
}

int FirstDistinguishedRow(const Grid& grid, int attribute_columns) {
  for (int r = 0; r < grid.rows(); ++r) {
    bool all = true;
    for (int c = 0; c < attribute_columns && all; ++c)
      all = grid.at(r, c) == kDistinguished;
    if (all) return r;
  }
  return -1;
}

}  // namespace lossless

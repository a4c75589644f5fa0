#include "explain/explanation.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>
#include <utility>

#include "pipeline.h"

namespace lossless {
namespace {

// One more mention of `name`, of column `column`, in `list`, whose names
// have the columns `columns` (each once, in the same order).
void Mention(NameList& list, std::vector<int>& columns, std::string_view name,
             int column) {
  const auto at = std::find(columns.begin(), columns.end(), column);
  if (at != columns.end()) {
    ++list[static_cast<std::size_t>(at - columns.begin())].count;
    return;
  }
  columns.push_back(column);
  list.push_back({std::string(name), 1});
}

// Copies the input, each list of names with each name once and its count,
// and gives every name the column that `r` resolved it to: the
// decomposition's attributes in byte order (`r` numbers them in reading
// order), then the names that no component holds in order of first mention.
// REQUIRES: `r` resolved `f` against the names of `d` and kept the written
// columns.
void CopyInput(const dekompozicio& d, const fuggosegek& f, const Resolution& r,
               Explanation& e) {
  std::vector<std::uint32_t> by_name(r.attribute_columns);
  std::iota(by_name.begin(), by_name.end(), 0U);
  std::sort(by_name.begin(), by_name.end(),
            [&r](std::uint32_t a, std::uint32_t b) {
              return r.names->name(a) < r.names->name(b);
            });
  std::vector<int> column_of(r.columns);
  e.columns.resize(r.columns);
  for (std::size_t c = 0; c < by_name.size(); ++c) {
    column_of[by_name[c]] = static_cast<int>(c);
    e.columns[c] = r.names->name(by_name[c]);
  }
  for (std::uint32_t c = r.attribute_columns; c < r.columns; ++c)
    column_of[c] = static_cast<int>(c);
  for (const auto& [name, k] : r.unknown)
    e.columns[r.attribute_columns + k] = name;
  e.attribute_columns = static_cast<int>(r.attribute_columns);
  // A name that repeats the one before it (the common way of repeating
  // one) is counted without a search of the list.
  auto add = [&](NameList& list, std::vector<int>& columns,
                 std::uint32_t resolved) {
    const int column = column_of[resolved];
    if (!columns.empty() && columns.back() == column) {
      ++list.back().count;
    } else {
      Mention(list, columns, e.columns[static_cast<std::size_t>(column)],
              column);
    }
  };
  e.held.resize(static_cast<std::size_t>(d.size()));
  for (int i = 0; i < d.size(); ++i) {
    NameList names;
    for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id)
      add(names, e.held[static_cast<std::size_t>(i)], *id);
    e.components.push_back(std::move(names));
  }
  auto written = [&](const std::string_view* name) {
    return r.written[static_cast<std::size_t>(name - f.left_begin(0))];
  };
  for (int k = 0; k < f.db(); ++k) {
    NameList left;
    NameList right;
    ColumnDependency dep;
    for (const std::string_view* n = f.left_begin(k); n != f.left_end(k); ++n)
      add(left, dep.left, written(n));
    for (const std::string_view* n = f.right_begin(k); n != f.right_end(k); ++n)
      add(right, dep.right, written(n));
    e.left_sides.push_back(std::move(left));
    e.right_sides.push_back(std::move(right));
    e.dependencies.push_back(std::move(dep));
  }
}

// The changes that made the deciding row's cells distinguished, with every
// earlier change they relied on.
void BuildProof(Explanation& e) {
  const StepwiseResult& chase = e.chase;
  std::set<std::pair<int, int>> seen;  // (change, row)
  std::vector<CellReason> work;
  for (int c = 0; c < e.attribute_columns; ++c) {
    int last = -1;
    for (int id = 0; id < static_cast<int>(chase.changes.size()); ++id) {
      const Change& change = chase.changes[static_cast<std::size_t>(id)];
      if (change.column == c &&
          std::binary_search(change.rows.begin(), change.rows.end(),
                             e.deciding_row)) {
        last = id;
      }
    }
    if (last >= 0) work.push_back({last, e.deciding_row});
  }
  std::set<int> proof;
  while (!work.empty()) {
    const CellReason reason = work.back();
    work.pop_back();
    if (reason.change < 0 || !seen.insert({reason.change, reason.row}).second)
      continue;
    proof.insert(reason.change);
    const Change& change =
        chase.changes[static_cast<std::size_t>(reason.change)];
    const Step& step = chase.steps[static_cast<std::size_t>(change.step)];
    work.insert(work.end(), step.left_reasons.begin(), step.left_reasons.end());
    work.push_back(change.source);
    work.push_back(change.target);
    const auto at =
        std::lower_bound(change.rows.begin(), change.rows.end(), reason.row);
    if (at != change.rows.end() && *at == reason.row) {
      work.push_back(
          {change.prior[static_cast<std::size_t>(at - change.rows.begin())],
           reason.row});
    }
  }
  e.proof.assign(proof.begin(), proof.end());
  e.has_proof = true;
}

void BuildCounterexample(Explanation& e) {
  const Grid& grid = e.chase.final;
  std::set<std::vector<Sym>> rows;
  for (int r = 0; r < grid.rows(); ++r) {
    std::vector<Sym> row;
    row.reserve(static_cast<std::size_t>(grid.columns()));
    for (int c = 0; c < grid.columns(); ++c) row.push_back(grid.at(r, c));
    if (rows.insert(row).second) e.relation_rows.push_back(r);
  }
  for (int i = 0; i < static_cast<int>(e.components.size()); ++i) {
    Explanation::Projection projection;
    projection.columns = e.held[static_cast<std::size_t>(i)];
    std::set<std::vector<Sym>> seen;
    for (int r : e.relation_rows) {
      std::vector<Sym> tuple(projection.columns.size());
      std::transform(projection.columns.begin(), projection.columns.end(),
                     tuple.begin(), [&](int c) { return grid.at(r, c); });
      if (seen.insert(tuple).second) projection.tuples.push_back(tuple);
    }
    e.projections.push_back(std::move(projection));
  }
  e.has_counterexample = true;
}

long long DependencySize(const fuggosegek& f) {
  long long size = 0;
  for (int k = 0; k < f.db(); ++k) size += 1 + f.bal_h(k) + f.jobb_h(k);
  return size;
}

long long InputSize(const dekompozicio& d, const fuggosegek& f) {
  long long size = d.size() + DependencySize(f);
  for (int i = 0; i < d.size(); ++i)
    size += static_cast<long long>(
        std::distance(d.component(i).begin(), d.component(i).end()));
  return size;
}

}  // namespace

std::vector<std::vector<Sym>> RelationTuples(const Explanation& e) {
  const Grid& grid = e.chase.final;
  std::vector<std::vector<Sym>> tuples(e.relation_rows.size());
  std::transform(
      e.relation_rows.begin(), e.relation_rows.end(), tuples.begin(),
      [&grid](int r) {
        std::vector<Sym> tuple(static_cast<std::size_t>(grid.columns()));
        for (int c = 0; c < grid.columns(); ++c)
          tuple[static_cast<std::size_t>(c)] = grid.at(r, c);
        return tuple;
      });
  return tuples;
}

std::string SymbolText(Sym symbol, int column, const SymbolStyle& style) {
  std::string text = style.lead;
  if (symbol == kDistinguished) {
    text.append("a").append(style.open);
  } else {
    text.append("b").append(style.open).append(std::to_string(symbol + 1));
    text += style.separator;
  }
  return text.append(std::to_string(column + 1)).append(style.close);
}

std::vector<std::string> MinimalRepair(const dekompozicio& d,
                                       const fuggosegek& f, int tries) {
  // A component is a set: each name once.
  std::vector<std::vector<std::string>> components;
  components.reserve(static_cast<std::size_t>(d.size()));
  for (int i = 0; i < d.size(); ++i) {
    std::vector<std::string> names;
    // A run of one repeated name costs no copy (string_view does not
    // convert to std::string implicitly, so no algorithm fits here).
    for (std::string_view name : d.component(i)) {
      // cppcheck-suppress useStlAlgorithm
      if (names.empty() || names.back() != name) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    components.push_back(std::move(names));
  }
  auto lossless_with = [&](const std::vector<std::string>& extra) {
    dekompozicio x;
    for (const auto& names : components) x.add_component(names);
    x.add_component(extra);
    tableau t;
    Decide(x, f, t);  // with the near-linear checks in front of the chase
    return t.has_distinguished_row();
  };
  const std::vector<std::string> all(d.rel().begin(), d.rel().end());
  std::vector<std::string> z = all;
  for (const std::string& name : all) {
    if (tries-- <= 0) break;
    std::vector<std::string> smaller;
    std::copy_if(z.begin(), z.end(), std::back_inserter(smaller),
                 [&](const std::string& kept) { return kept != name; });
    if (lossless_with(smaller)) z = std::move(smaller);
  }
  return z;
}

namespace {

// Runs the stepwise chase and takes from it what the explanation shows.
void ChaseStepwise(const dekompozicio& d, const tableau& decided,
                   Explanation& e) {
  e.initial = InitialGrid(e.held, static_cast<int>(e.columns.size()));
  e.chase = StepwiseChase(e.initial, e.dependencies, e.attribute_columns,
                          e.limits.stepwise);
  e.has_final = e.chase.finished;
  e.has_steps = e.chase.finished && e.chase.all_recorded;
  if (!e.chase.finished) {
    e.omissions.push_back(
        {Omission::kStopped, e.chase.work, e.limits.stepwise.max_work});
  } else if (!e.chase.all_recorded) {
    e.omissions.push_back(
        {Omission::kChanges,
         static_cast<long long>(e.limits.stepwise.max_changes), 0});
  }
  if (!e.lossless) {
    // With no components there is no join to speak of.
    if (e.has_final && d.size() > 0) BuildCounterexample(e);
    return;
  }
  if (e.chase.first_row >= 0) {
    e.deciding_row = e.chase.first_row;
    e.deciding_by = Deciding::kTextbook;
    if (e.chase.first_change_recorded) {
      e.deciding_change = e.chase.first_row_change;
      BuildProof(e);
    }
  } else {
    e.deciding_row = decided.deciding_row();
    e.deciding_by =
        decided.deciding_row_by_check() ? Deciding::kPaths : Deciding::kStopped;
  }
}

void FindRepair(const dekompozicio& d, const fuggosegek& f,
                const tableau& decided, Explanation& e) {
  // Each try is a chase of the input and one more row: it reads the
  // input and builds rows x attributes cells.
  const long long attributes = decided.columns();
  const long long per_try =
      InputSize(d, f) + (d.size() + 1LL) * std::max(attributes, 1LL);
  const long long tries = e.limits.max_repair_work / per_try;
  if (tries == 0) {
    e.omissions.push_back(
        {Omission::kRepair, per_try, e.limits.max_repair_work});
    return;
  }
  e.repair_tried = static_cast<int>(std::min(tries, attributes));
  e.repair = MinimalRepair(d, f, e.repair_tried);
  e.has_repair = true;
}

}  // namespace

Explanation BuildExplanation(const dekompozicio& d, const fuggosegek& f,
                             const tableau& decided,
                             const ExplainLimits& limits) {
  Explanation e;
  e.limits = limits;
  e.lossless = decided.has_distinguished_row();
  e.component_count = d.size();
  e.attribute_count = decided.columns();
  e.dependency_count = f.db();
  const Resolution& r = decided.resolution();
  e.within_limits =
      d.size() <= limits.max_rows &&
      r.columns <= static_cast<std::uint32_t>(limits.max_columns) &&
      f.db() <= limits.max_dependencies;
  if (e.within_limits) CopyInput(d, f, r, e);
  if (!e.within_limits) {
    e.omissions.push_back({Omission::kTableaux, r.columns, limits.max_columns});
    if (e.lossless) {
      e.deciding_row = decided.deciding_row();
      e.deciding_by = decided.deciding_row_by_check() ? Deciding::kPaths
                                                      : Deciding::kTooLarge;
    }
  } else {
    ChaseStepwise(d, decided, e);
  }
  if (!e.lossless) FindRepair(d, f, decided, e);
  return e;
}

}  // namespace lossless

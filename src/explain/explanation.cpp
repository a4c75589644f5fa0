#include "explain/explanation.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace lossless {
namespace {

std::vector<std::string> ComponentNames(const dekompozicio& d, int i) {
  std::vector<std::string> names(d.component(i).begin(), d.component(i).end());
  return names;
}

// Appends `column` to `columns` unless it is there already.
void AddOnce(std::vector<int>& columns, int column) {
  if (std::find(columns.begin(), columns.end(), column) == columns.end())
    columns.push_back(column);
}

// Copies the input and resolves every name to its column; names that no
// component holds get columns after the attributes'.
void ResolveColumns(const dekompozicio& d, const fuggosegek& f,
                    Explanation& e) {
  std::map<std::string, int> column_of;
  for (const auto& name : d.rel()) {
    column_of.emplace(std::string(name), static_cast<int>(e.columns.size()));
    e.columns.emplace_back(name);
  }
  e.attribute_columns = static_cast<int>(e.columns.size());
  auto resolve = [&](const std::string& name) {
    const auto found = column_of.emplace(name, e.columns.size());
    if (found.second) e.columns.push_back(name);
    return found.first->second;
  };
  for (int i = 0; i < d.size(); ++i)
    e.components.push_back(ComponentNames(d, i));
  for (int k = 0; k < f.db(); ++k) {
    std::vector<std::string> left;
    std::vector<std::string> right;
    ColumnDependency dep;
    for (int n = 0; n < f.bal_h(k); ++n) {
      left.push_back(f.bal(k, n));
      AddOnce(dep.left, resolve(left.back()));
    }
    for (int n = 0; n < f.jobb_h(k); ++n) {
      right.push_back(f.jobb(k, n));
      AddOnce(dep.right, resolve(right.back()));
    }
    e.left_sides.push_back(std::move(left));
    e.right_sides.push_back(std::move(right));
    e.dependencies.push_back(std::move(dep));
  }
}

std::vector<int> ComponentColumns(const Explanation& e, int component) {
  std::vector<int> columns;
  for (const std::string& name :
       e.components[static_cast<std::size_t>(component)]) {
    const auto at = std::find(e.columns.begin(),
                              e.columns.begin() + e.attribute_columns, name);
    AddOnce(columns, static_cast<int>(at - e.columns.begin()));
  }
  return columns;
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
    projection.columns = ComponentColumns(e, i);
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

long long InputSize(const dekompozicio& d, const fuggosegek& f) {
  long long size = d.size();
  for (int i = 0; i < d.size(); ++i)
    size += static_cast<long long>(
        std::distance(d.component(i).begin(), d.component(i).end()));
  for (int k = 0; k < f.db(); ++k) size += 1 + f.bal_h(k) + f.jobb_h(k);
  return size;
}

}  // namespace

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
                                       const fuggosegek& f) {
  std::vector<std::vector<std::string>> components;
  components.reserve(static_cast<std::size_t>(d.size()));
  for (int i = 0; i < d.size(); ++i) components.push_back(ComponentNames(d, i));
  auto lossless_with = [&](const std::vector<std::string>& extra) {
    dekompozicio x;
    for (const auto& names : components) x.add_component(names);
    x.add_component(extra);
    tableau t;
    t.build(x);
    t.chase(f);
    return t.has_distinguished_row();
  };
  const std::vector<std::string> all(d.rel().begin(), d.rel().end());
  std::vector<std::string> z = all;
  for (const std::string& name : all) {
    std::vector<std::string> smaller;
    std::copy_if(z.begin(), z.end(), std::back_inserter(smaller),
                 [&](const std::string& kept) { return kept != name; });
    if (lossless_with(smaller)) z = std::move(smaller);
  }
  return z;
}

Explanation BuildExplanation(const dekompozicio& d, const fuggosegek& f,
                             const tableau& decided,
                             const ExplainLimits& limits) {
  Explanation e;
  e.lossless = decided.has_distinguished_row();
  e.component_count = d.size();
  e.attribute_count = decided.columns();
  e.dependency_count = f.db();
  e.within_limits = d.size() <= limits.max_rows &&
                    decided.columns() <= limits.max_columns &&
                    f.db() <= limits.max_dependencies;
  if (e.within_limits) {
    ResolveColumns(d, f, e);
    if (static_cast<int>(e.columns.size()) > limits.max_columns) {
      e.within_limits = false;
      e.components.clear();
      e.left_sides.clear();
      e.right_sides.clear();
      e.columns.clear();
      e.attribute_columns = 0;
      e.dependencies.clear();
    }
  }
  if (!e.within_limits) {
    e.omissions.push_back(
        "the tableaux, the steps and the counterexample: the input has " +
        std::to_string(d.size()) + " components, " +
        std::to_string(decided.columns()) + " attributes and " +
        std::to_string(f.db()) + " dependencies, and they are shown up to " +
        std::to_string(limits.max_rows) + " components, " +
        std::to_string(limits.max_columns) + " columns and " +
        std::to_string(limits.max_dependencies) + " dependencies");
    e.deciding_row = decided.deciding_row();
  } else {
    std::vector<std::vector<int>> held;
    held.reserve(static_cast<std::size_t>(d.size()));
    for (int i = 0; i < d.size(); ++i) held.push_back(ComponentColumns(e, i));
    e.initial = InitialGrid(held, static_cast<int>(e.columns.size()));
    e.chase = StepwiseChase(e.initial, e.dependencies, limits.stepwise);
    e.has_final = e.chase.finished;
    e.has_steps = e.chase.finished && e.chase.all_recorded;
    if (!e.chase.finished) {
      e.omissions.push_back(
          std::string(e.lossless ? "the steps, the tableau after the chase "
                                   "and the proof"
                                 : "the steps, the tableau after the chase "
                                   "and the counterexample") +
          ": the stepwise chase was stopped after " +
          std::to_string(limits.stepwise.max_work) + " tests");
    } else if (!e.chase.all_recorded) {
      e.omissions.push_back("the steps after the first " +
                            std::to_string(limits.stepwise.max_changes) +
                            " changes, and the proof");
    }
    e.deciding_row =
        e.has_final ? FirstDistinguishedRow(e.chase.final, e.attribute_columns)
                    : decided.deciding_row();
    if (e.lossless && e.has_steps && e.deciding_row >= 0) BuildProof(e);
    // With no components there is no join to speak of.
    if (!e.lossless && e.has_final && d.size() > 0) BuildCounterexample(e);
  }
  if (!e.lossless) {
    const long long work =
        static_cast<long long>(decided.columns()) * InputSize(d, f);
    if (work <= limits.max_repair_work) {
      e.repair = MinimalRepair(d, f);
      e.has_repair = true;
    } else {
      e.omissions.push_back(
          "the repair: it takes one chase per attribute, too many for " +
          std::to_string(decided.columns()) + " attributes");
    }
  }
  return e;
}

}  // namespace lossless

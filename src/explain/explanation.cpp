#include "explanation.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "closure.h"
#include "pipeline.h"
#include "subsets.h"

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

// One label per row: the component's name where `layout` gives one, else
// a letter and the row's number (R1, R2, ...), the letter chosen so that
// no invented label is a name the input gives.
std::vector<std::string> RowLabels(int rows, const InputLayout* layout) {
  std::vector<std::string> labels(static_cast<std::size_t>(rows));
  std::set<std::string_view> given;
  if (layout != nullptr) {
    for (std::size_t i = 0;
         i < layout->component_names.size() && i < labels.size(); ++i) {
      labels[i] = layout->component_names[i];
      if (!labels[i].empty()) given.insert(labels[i]);
    }
  }
  for (std::string prefix = "R";; prefix += '\'') {
    for (const char* letter : {"R", "S", "T", "U", "V", "W"}) {
      const std::string lead = letter + prefix.substr(1);
      bool clash = false;
      for (std::size_t i = 0; i < labels.size() && !clash; ++i) {
        clash =
            labels[i].empty() && given.count(lead + std::to_string(i + 1)) != 0;
      }
      if (clash) continue;
      for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].empty()) labels[i] = lead + std::to_string(i + 1);
      }
      return labels;
    }
  }
}

// Copies the input, each list of names with each name once and its count,
// and gives every name the column that `r` resolved it to: the
// decomposition's attributes in the order of ShownOrder(), then the names
// that no component holds in order of first mention.
// REQUIRES: `r` resolved `f` against the names of `d` and kept the written
// columns.
void CopyInput(const dekompozicio& d, const fuggosegek& f, const Resolution& r,
               const InputLayout* layout, Explanation& e) {
  const std::vector<std::uint32_t> shown = ShownOrder(d, r, layout);
  e.schema_order = layout != nullptr && !layout->schema.empty();
  std::vector<int> column_of(r.columns);
  e.columns.resize(r.columns);
  for (std::size_t c = 0; c < shown.size(); ++c) {
    column_of[shown[c]] = static_cast<int>(c);
    e.columns[c] = r.names->name(shown[c]);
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

std::vector<std::uint32_t> ShownOrder(const dekompozicio& d,
                                      const Resolution& r,
                                      const InputLayout* layout) {
  std::vector<std::uint32_t> order;
  order.reserve(r.attribute_columns);
  std::vector<bool> placed(r.attribute_columns, false);
  auto place = [&](std::uint32_t column) {
    if (column < r.attribute_columns && !placed[column]) {
      placed[column] = true;
      order.push_back(column);
    }
  };
  if (layout != nullptr) {
    for (const std::string& name : layout->schema) place(r.ColumnOf(name));
  }
  for (int i = 0; i < d.size(); ++i) {
    for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id)
      place(*id);
  }
  for (std::uint32_t c = 0; c < r.attribute_columns; ++c) place(c);
  return order;
}

std::vector<std::string> UncoveredNames(const dekompozicio& d) {
  const NameIndex& names = *d.names();
  std::vector<bool> held(names.size(), false);
  for (int i = 0; i < d.size(); ++i) {
    for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id)
      held[*id] = true;
  }
  std::vector<std::string> uncovered;
  for (std::uint32_t id = 0; id < names.size(); ++id) {
    if (!held[id]) uncovered.emplace_back(names.name(id));
  }
  return uncovered;
}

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

namespace {

// Tries sets of attributes as one more component of a decomposition: each
// try a fast chase of the input with that component.
class RepairTrial {
 public:
  // With `free_steps`, each chase's steps beyond its share per name (and
  // its waits and pairs) are at most that many, so that many tries stay
  // cheap; by default, as the plain run's.
  RepairTrial(const dekompozicio& d, const fuggosegek& f,
              std::uint64_t free_steps = ChaseBounds().free_steps)
      : f_(f), uncovered_(UncoveredNames(d)) {
    // A component is a set: each name once.
    components_.reserve(static_cast<std::size_t>(d.size()));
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
      components_.push_back(std::move(names));
    }
    // With the near-linear verdicts in front of the chase, and the chase
    // within its bound.
    bounds_.chase_to_end = false;
    bounds_.free_steps = free_steps;
    bounds_.free_waits = std::min(bounds_.free_waits, free_steps);
    bounds_.free_pairs = std::min(bounds_.free_pairs, free_steps);
  }

  // 1: `extra` as one more component makes the decomposition lossless;
  // 0: it does not; -1: the chase left the verdict open.
  int Try(const std::vector<std::string>& extra) const {
    dekompozicio x;
    for (const auto& names : components_) x.add_component(names);
    // The schema's attributes that no component holds stay attributes of
    // every try, so that a repair without them is not taken for one.
    for (const std::string& name : uncovered_) x.add_attribute(name);
    x.add_component(extra);
    tableau t;
    Decide(x, f_, t, WrittenColumns::kDrop, Decision::kVerdictOnly, bounds_);
    return t.decided() ? (t.has_distinguished_row() ? 1 : 0) : -1;
  }

 private:
  const fuggosegek& f_;
  std::vector<std::vector<std::string>> components_;
  std::vector<std::string> uncovered_;
  ChaseBounds bounds_;
};

// The number of sets of fewer than `size` of `n` elements, or more than
// `cap` (as cap + 1).
long long SetsSmallerThan(std::size_t n, std::size_t size, long long cap) {
  long long all = 0;
  long long choose = 1;  // n choose k
  for (std::size_t k = 0; k < size && k <= n; ++k) {
    all += choose;
    if (all > cap) return cap + 1;
    choose =
        choose * static_cast<long long>(n - k) / static_cast<long long>(k + 1);
  }
  return all;
}

}  // namespace

std::vector<std::string> MinimalRepair(const dekompozicio& d,
                                       const fuggosegek& f, int* tries) {
  const RepairTrial trial(d, f);
  const std::vector<std::string> all(d.rel().begin(), d.rel().end());
  std::vector<std::string> z = all;
  int tried = 0;
  for (const std::string& name : all) {
    if (tried == *tries) break;
    std::vector<std::string> smaller;
    std::copy_if(z.begin(), z.end(), std::back_inserter(smaller),
                 [&](const std::string& kept) { return kept != name; });
    // A try whose verdict the chase leaves open ends the tries.
    const int lossless = trial.Try(smaller);
    if (lossless < 0) break;
    ++tried;
    if (lossless == 1) z = std::move(smaller);
  }
  *tries = tried;
  return z;
}

SmallerRepairResult SmallerRepair(const dekompozicio& d, const fuggosegek& f,
                                  std::size_t size, long long max_tries,
                                  std::vector<std::string>* smaller,
                                  long long* tries) {
  *tries = 0;
  const std::vector<std::string> all(d.rel().begin(), d.rel().end());
  if (all.size() > 20 ||
      SetsSmallerThan(all.size(), size, max_tries) > max_tries) {
    return SmallerRepairResult::kUnknown;
  }
  // Thousands of tries: each chase within a few thousand steps beyond its
  // share per name, far more than an input of this size takes.
  const RepairTrial trial(d, f, std::uint64_t{1} << 12);
  SmallerRepairResult result = SmallerRepairResult::kNone;
  for (std::size_t k = 0; k < size && k <= all.size(); ++k) {
    ForEachMaskOfSize(all.size(), k, [&](std::uint32_t mask) {
      std::vector<std::string> names;
      for (std::size_t a = 0; a < all.size(); ++a)
        if ((mask >> a & 1U) != 0) names.push_back(all[a]);
      ++*tries;
      const int lossless = trial.Try(names);
      if (lossless == 0) return true;
      if (lossless == 1) {
        *smaller = std::move(names);
        result = SmallerRepairResult::kFound;
      } else {
        result = SmallerRepairResult::kUnknown;
      }
      return false;
    });
    if (result != SmallerRepairResult::kNone) break;
  }
  return result;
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
    // With no components there is no join to speak of; with an attribute
    // in no component the join lacks its column, which is the whole reason.
    if (e.has_final && d.size() > 0 && e.uncovered.empty())
      BuildCounterexample(e);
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
    e.deciding_by = decided.deciding_by() == DecidingRow::kPaths
                        ? Deciding::kPaths
                        : Deciding::kStopped;
    e.deciding_lowest =
        decided.deciding_by() == DecidingRow::kLowest || e.deciding_row == 0;
  }
}

// Whether `names` (of e.columns) are a key of the schema under e's
// dependencies: their closure holds every attribute column, and that of no
// set of one name fewer does.
bool IsKeyOfSchema(const Explanation& e,
                   const std::vector<std::string>& names) {
  const auto as_set = [](const std::vector<int>& columns) {
    AttributeSet set(columns.begin(), columns.end());
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
  };
  std::vector<FunctionalDependency> dependencies(e.dependencies.size());
  std::transform(e.dependencies.begin(), e.dependencies.end(),
                 dependencies.begin(), [&](const ColumnDependency& dependency) {
                   return FunctionalDependency{as_set(dependency.left),
                                               as_set(dependency.right)};
                 });
  ClosureEngine closures(dependencies,
                         static_cast<std::uint32_t>(e.columns.size()));
  AttributeSet key;
  for (const std::string& name : names) {
    const auto at = std::find(e.columns.begin(), e.columns.end(), name);
    if (at == e.columns.end()) return false;
    key.push_back(static_cast<std::uint32_t>(at - e.columns.begin()));
  }
  std::sort(key.begin(), key.end());
  std::vector<char> attributes(e.columns.size(), 0);
  std::fill(attributes.begin(), attributes.begin() + e.attribute_columns, 1);
  const auto count = static_cast<std::size_t>(e.attribute_columns);
  if (!closures.Reaches(key, attributes, count)) return false;
  for (std::size_t k = 0; k < key.size(); ++k) {
    AttributeSet fewer = key;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
    if (closures.Reaches(fewer, attributes, count)) return false;
  }
  return true;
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
  e.repair = MinimalRepair(d, f, &e.repair_tried);
  e.has_repair = true;
  if (e.repair_tried >= attributes) {
    if (static_cast<long long>(e.repair.size()) >= attributes) {
      e.repair_size = Explanation::RepairSize::kWholeSchema;
    } else if (attributes <= e.limits.max_smallest_repair_attributes) {
      std::vector<std::string> smaller;
      const SmallerRepairResult found =
          SmallerRepair(d, f, e.repair.size(), tries - e.repair_tried, &smaller,
                        &e.repair_sets_tried);
      if (found == SmallerRepairResult::kNone) {
        e.repair_size = Explanation::RepairSize::kSmallest;
      } else if (found == SmallerRepairResult::kFound) {
        e.repair_size = Explanation::RepairSize::kSearched;
        e.repair_dropped = std::move(e.repair);
        e.repair = std::move(smaller);
      }
    }
  }
  // Shown in the columns' order where the columns are shown.
  if (!e.columns.empty()) {
    std::map<std::string_view, std::size_t> position;
    for (std::size_t c = 0; c < e.columns.size(); ++c)
      position.emplace(e.columns[c], c);
    if (e.attribute_count <= e.limits.max_smallest_repair_attributes)
      e.repair_is_key = IsKeyOfSchema(e, e.repair);
    for (std::vector<std::string>* names : {&e.repair, &e.repair_dropped}) {
      std::sort(names->begin(), names->end(),
                [&position](const std::string& a, const std::string& b) {
                  return position[a] < position[b];
                });
    }
  }
}

}  // namespace

Explanation BuildExplanation(const dekompozicio& d, const fuggosegek& f,
                             const tableau& decided,
                             const ExplainLimits& limits,
                             const InputLayout* layout) {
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
  if (e.within_limits) {
    CopyInput(d, f, r, layout, e);
    e.row_labels = RowLabels(d.size(), layout);
    std::vector<bool> held(static_cast<std::size_t>(e.attribute_columns));
    for (const std::vector<int>& columns : e.held) {
      for (int c : columns) held[static_cast<std::size_t>(c)] = true;
    }
    for (int c = 0; c < e.attribute_columns; ++c) {
      if (!held[static_cast<std::size_t>(c)])
        e.uncovered.push_back(e.columns[static_cast<std::size_t>(c)]);
    }
    e.uncovered_count = static_cast<long long>(e.uncovered.size());
  } else {
    e.uncovered = UncoveredNames(d);
    e.uncovered_count = static_cast<long long>(e.uncovered.size());
    if (e.uncovered.size() > Explanation::kMaxUncoveredShown)
      e.uncovered.resize(Explanation::kMaxUncoveredShown);
  }
  if (!e.within_limits) {
    e.omissions.push_back({Omission::kTableaux, r.columns, limits.max_columns});
    if (e.lossless) {
      e.deciding_row = decided.deciding_row();
      e.deciding_by = decided.deciding_by() == DecidingRow::kPaths
                          ? Deciding::kPaths
                          : Deciding::kTooLarge;
      e.deciding_lowest =
          decided.deciding_by() == DecidingRow::kLowest || e.deciding_row == 0;
    }
  } else {
    ChaseStepwise(d, decided, e);
  }
  if (!e.lossless) FindRepair(d, f, decided, e);
  return e;
}

}  // namespace lossless

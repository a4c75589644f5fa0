// Everything an explanation shows, gathered once and then written in any
// format: the tableau before and after the chase, the steps, the deciding
// row with its proof, or a counterexample and a repair.
#ifndef LOSSLESS_EXPLAIN_EXPLANATION_H_
#define LOSSLESS_EXPLAIN_EXPLANATION_H_

#include <memory>
#include <string>
#include <vector>

#include "analysis_view.h"
#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_layout.h"
#include "language.h"
#include "stepwise_chase.h"
#include "tableau.h"

namespace lossless {

/// Above these sizes the stepwise chase is not run and the explanation
/// gives what the fast chase can tell.
struct ExplainLimits {
  int max_rows = 200;
  int max_columns = 200;
  int max_dependencies = 10'000;
  StepwiseLimits stepwise;
  // The repair tries to leave out one attribute at a time, each try a
  // chase that reads the input and builds rows x attributes cells; the
  // tries stop when they would read more than this many in all.
  long long max_repair_work = 10'000'000;
  // Up to this many attributes, and within what is left of the same
  // bound, every set of attributes smaller than the repair found is tried
  // too, from the smallest up (at most 2^12 tries): the repair shown is
  // then one of the fewest attributes.
  int max_smallest_repair_attributes = 12;
};

/// Something an explanation leaves out, and the figures that say why.
struct Omission {
  enum Kind {
    kTableaux,  // the input is over the size limits
    kStopped,   // the stepwise chase was stopped by its work limit
    kChanges,   // more changes happened than were recorded
    kRepair,    // the repair would cost too much
  };
  Kind kind;
  long long figure = 0;  // work done or needed, changes recorded, or
                         // columns
  long long limit = 0;   // the limit that was passed
};

/// How the deciding row of a lossless decomposition was found.
enum class Deciding {
  kTextbook,  // the stepwise chase: the first row to be completed
  kStopped,   // the fast chase's first row, or the lowest-numbered row
              // that a chase to the end leaves all distinguished where a
              // verdict without the chase decided (DecidingRow::kLowest;
              // decide() with the tableau takes no other): the stepwise
              // chase was stopped
  kTooLarge,  // the same row: no stepwise chase was run
  kPaths,     // the first row whose component reaches every attribute along
              // single-name dependencies that one component holds (the
              // lossless check of verdict_checks.h decided)
};

/// A name as read and how many times a list holds it.
struct NameCount {
  std::string name;
  long long count = 1;
};

/// A list of names as read, each name once in order of first mention.
using NameList = std::vector<NameCount>;

struct Explanation {
  bool lossless = false;
  Language language = Language::kEnglish;  // of the sentences
  bool compact = false;                    // shown as an answer key (--compact)

  // The input, as read (left empty when the input is over the limits).
  std::vector<NameList> components;
  std::vector<std::vector<int>> held;  // per component, its names' columns
  std::vector<NameList> left_sides;
  std::vector<NameList> right_sides;
  int component_count = 0;
  int attribute_count = 0;
  int dependency_count = 0;

  // The columns: the decomposition's attributes in the schema line's order
  // where the input has one, else in order of first appearance in the
  // components; then the names that only dependencies use, in order of
  // first mention.
  std::vector<std::string> columns;
  int attribute_columns = 0;
  // The columns' names as read, where `columns` holds them decoded from
  // another code page (empty when they are shown as read).
  std::vector<std::string> column_bytes;

  // The schema's attributes that no component holds, in the columns'
  // order: with any, the decomposition is lossy whatever the dependencies,
  // and no counterexample tableau is built.
  // Over the size limits, only the first kMaxUncoveredShown of them, in
  // reading order; uncovered_count counts them all.
  std::vector<std::string> uncovered;
  long long uncovered_count = 0;
  static constexpr std::size_t kMaxUncoveredShown = 100;
  // One label per component: its given name, or an invented one that
  // clashes with no given name (empty when the input is over the limits).
  std::vector<std::string> row_labels;
  // The columns follow the schema line's order (else first appearance).
  bool schema_order = false;

  // What was left out and why; empty when nothing was.
  bool within_limits = false;  // the tableaux and the stepwise chase ran
  std::vector<Omission> omissions;
  ExplainLimits limits;  // the limits it was built under

  Grid initial;
  std::vector<ColumnDependency> dependencies;  // resolved to columns
  StepwiseResult chase;                        // valid when within_limits
  bool has_final = false;  // chase.final is the settled tableau
  bool has_steps = false;  // every change is in chase.changes

  // Lossless: the deciding row, how it was found, the change after which
  // it first held only distinguished symbols (-1: from the start, or not
  // known), and the changes that prove it, ascending.
  int deciding_row = -1;
  Deciding deciding_by = Deciding::kTooLarge;
  // With kStopped or kTooLarge: the row is the lowest-numbered one that a
  // chase to the end leaves all distinguished (the first row is); otherwise
  // the first that the fast chase completed, which an earlier row may
  // follow.
  bool deciding_lowest = false;
  int deciding_change = -1;  // index into chase.changes
  std::vector<int> proof;    // indices into chase.changes
  bool has_proof = false;

  // Not lossless: the final tableau as a relation, its projections.
  std::vector<int> relation_rows;  // distinct rows of chase.final
  struct Projection {
    std::vector<int> columns;              // the component's columns
    std::vector<std::vector<Sym>> tuples;  // distinct, in row order
  };
  std::vector<Projection> projections;
  bool has_counterexample = false;

  // Not lossless: a minimal set of attributes whose component makes the
  // decomposition lossless.
  std::vector<std::string> repair;
  // The repair's names as read, where `repair` holds them decoded from
  // another code page (empty when they are shown as read).
  std::vector<std::string> repair_bytes;
  bool has_repair = false;
  int repair_tried = 0;  // attributes tried for leaving out, in order
  // What is known of the repair's size, once every attribute was tried
  // for leaving out (so that no attribute of it can be left out).
  enum class RepairSize {
    kUnknown,      // no smaller set was tried: one may repair too
    kSmallest,     // every smaller set was tried, and none repairs
    kSearched,     // found by the search from the smallest sets up: the
                   // leaving-out gave a larger one (repair_dropped)
    kWholeSchema,  // every attribute: no proper subset repairs, as adding
                   // attributes to a component never harms the chase
  };
  RepairSize repair_size = RepairSize::kUnknown;
  // With kSmallest and kSearched: the sets tried, all those of fewer
  // attributes than the repair (with kSearched, and those of its size
  // before it).
  long long repair_sets_tried = 0;
  // With kSearched: the repair that leaving out attributes gave.
  std::vector<std::string> repair_dropped;
  // The repair is a key of the schema (told where the columns are shown
  // and the schema has at most max_smallest_repair_attributes attributes).
  bool repair_is_key = false;

  // With --analyze: the homework sections, after the others.
  std::shared_ptr<const AnalysisView> analysis;
};

/// Gathers the explanation of `d` under `f`; `decided` is the tableau of
/// `d` after the fast chase under `f` and gives the verdict, and its
/// resolution() gives every name its column.
/// `layout`, where given, is the input's own schema: the columns' order
/// and the components' names.
/// REQUIRES: `decided` was decided with the written columns kept (as
/// Decide() keeps them by default).
/// The order in which the explanation shows the decomposition's attribute
/// columns, as the resolution's column numbers: the schema line's order
/// where `layout` gives one, otherwise (and for names the schema line does
/// not hold) the order of first appearance in the components, and last the
/// attributes that no component holds, in reading order.
std::vector<std::uint32_t> ShownOrder(const dekompozicio& d,
                                      const Resolution& r,
                                      const InputLayout* layout);

Explanation BuildExplanation(const dekompozicio& d, const fuggosegek& f,
                             const tableau& decided,
                             const ExplainLimits& limits = ExplainLimits(),
                             const InputLayout* layout = nullptr);

/// The names of `d` that no component holds (its schema's attributes
/// added by add_attribute()), in reading order.
std::vector<std::string> UncoveredNames(const dekompozicio& d);

/// The attributes Z, found by trying to drop each of the first `*tries`
/// attributes (in sorted order) in turn from all of them, kept dropped
/// while the fast chase still says lossless: `d` with Z as one more
/// component is lossless (so Z holds every name of UncoveredNames(d)), and
/// when `*tries` reaches the number of attributes no attribute of Z can be
/// dropped. Each try's chase stays within tableau::decide()'s bound on
/// steps: the tries stop at the first whose verdict that leaves open, and
/// `*tries` becomes the number of those before it.
std::vector<std::string> MinimalRepair(const dekompozicio& d,
                                       const fuggosegek& f, int* tries);

/// What SmallerRepair() found.
enum class SmallerRepairResult {
  kFound,    // a repair with fewer attributes than the one given
  kNone,     // no set with fewer attributes repairs
  kUnknown,  // not searched: more than `max_tries` sets, or a try's chase
             // left its verdict open
};

/// Tries every set of fewer than `size` attributes of d.rel() as one more
/// component of `d` (with the schema's attributes that no component holds
/// kept, as MinimalRepair() keeps them), in order of size and, within a
/// size, in the order of d.rel(): the first that makes the decomposition
/// lossless is a repair with the fewest attributes, put in *smaller (in
/// d.rel()'s order). Runs only when there are at most `max_tries` such
/// sets (and d.rel() has at most 20 names); *tries becomes the number of
/// sets tried. Each try's chase keeps to a tighter bound than the plain
/// run's (a few thousand steps beyond its share per name of the input); a
/// try that it leaves open ends the search (kUnknown).
/// REQUIRES: `d` is lossy under `f`.
SmallerRepairResult SmallerRepair(const dekompozicio& d, const fuggosegek& f,
                                  std::size_t size, long long max_tries,
                                  std::vector<std::string>* smaller,
                                  long long* tries);

/// The counterexample relation: the rows of chase.final named by
/// relation_rows, every column.
std::vector<std::vector<Sym>> RelationTuples(const Explanation& e);

/// How a symbol's numbers are set: "b" + open + row + separator + column +
/// close, and "a" + open + column + close, all after `lead`.
struct SymbolStyle {
  const char* lead;
  const char* open;
  const char* separator;
  const char* close;
};

/// The symbol text: "a" and the column number, or "b", the row number, a
/// separator and the column number (numbers from 1), such as "b12.3".
std::string SymbolText(Sym symbol, int column,
                       const SymbolStyle& style = {"", "", ".", ""});

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_EXPLANATION_H_

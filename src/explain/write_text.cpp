// The explanation as aligned plain text.

#include <algorithm>
#include <sstream>
#include <utility>

#include "explain/escape.h"
#include "explain/notation.h"
#include "explain/writers.h"

namespace lossless {
namespace {

constexpr std::size_t kWidth = 78;
using TextTable = std::vector<std::vector<std::string>>;

// Writes `text` as lines of at most kWidth characters, each beginning with
// `indent`.
void Wrap(std::ostream& out, const std::string& text,
          const std::string& indent = "   ") {
  std::istringstream words(text);
  std::string word;
  std::string line = indent;
  while (words >> word) {
    if (line.size() > indent.size() &&
        DisplayWidth(line) + 1 + DisplayWidth(word) > kWidth) {
      out << line << '\n';
      line = indent;
    }
    if (line.size() > indent.size()) line += ' ';
    line += word;
  }
  if (line.size() > indent.size()) out << line << '\n';
}

void WriteTable(std::ostream& out, const TextTable& table,
                const std::string& indent) {
  std::vector<std::size_t> widths;
  for (const auto& row : table) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t k = 0; k < row.size(); ++k)
      widths[k] = std::max(widths[k], DisplayWidth(row[k]));
  }
  for (const auto& row : table) {
    std::string line = indent;
    for (std::size_t k = 0; k < row.size(); ++k) {
      line += row[k];
      if (k + 1 < row.size())
        line.append(widths[k] - DisplayWidth(row[k]) + 2, ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

const Notation kNotation = {
    TerminalText, {"", "", ".", ""}, ",", " ", "->", " -> ", "", ""};

class TextWriter : SentenceWriter {
 public:
  TextWriter(std::ostream& out, const Explanation& e)
      : SentenceWriter(out, e, kNotation) {}

  void Write() {
    out_ << "Verdict: " << VerdictWord(e_) << " ("
         << (e_.lossless ? "vesztes\xC3\xA9gmentes"
                         : "nem vesztes\xC3\xA9gmentes")
         << ")\n";
    out_ << SizeText(e_) << '\n';
    if (!e_.omissions.empty()) {
      out_ << "\nLeft out, as the input is large:\n";
      for (const std::string& omission : e_.omissions)
        Wrap(out_, "- " + omission, "  ");
    }
    if (e_.within_limits) {
      Heading("The tableau as built");
      Wrap(out_,
           "Rows are the components in input order; columns are the "
           "attributes in sorted order, numbered from 1. aC is the "
           "distinguished symbol of column C, bR.C the non-distinguished "
           "symbol of row R in column C." +
               std::string(HasUnknownColumns()
                               ? " A column marked * belongs to a name that "
                                 "a dependency uses and no component holds."
                               : ""));
      out_ << '\n';
      WriteTableau(e_.initial, false);
      Heading("The rule");
      Wrap(out_, kRuleText);
      if (e_.has_final) WriteSteps();
      if (e_.has_final) {
        Heading("The tableau after the chase");
        Wrap(out_, "A changed cell is shown in [brackets].");
        out_ << '\n';
        WriteTableau(e_.chase.final, true);
      }
    }
    if (e_.lossless) {
      WriteDecidingRow();
    } else {
      Heading("Why the chase stopped");
      Wrap(out_, kStoppedText);
      if (e_.has_counterexample) WriteCounterexample();
      WriteRepair();
    }
  }

 private:
  void Heading(const std::string& title) {
    out_ << '\n' << ++section_ << ". " << title << '\n';
  }

  bool HasUnknownColumns() const {
    return static_cast<int>(e_.columns.size()) > e_.attribute_columns;
  }

  void WriteTableau(const Grid& grid, bool mark_changes) {
    TextTable table;
    std::vector<std::string> header = {"row", "component"};
    for (int c = 0; c < grid.columns(); ++c) header.push_back(ColumnLabel(c));
    table.push_back(header);
    for (int r = 0; r < grid.rows(); ++r) {
      std::vector<std::string> row = {std::to_string(r + 1), ComponentText(r)};
      for (int c = 0; c < grid.columns(); ++c) {
        std::string symbol = Symbol(grid.at(r, c), c);
        if (mark_changes && grid.at(r, c) != e_.initial.at(r, c))
          symbol.insert(0, "[").append("]");
        row.push_back(symbol);
      }
      table.push_back(row);
    }
    WriteTable(out_, table, "   ");
  }

  // "Step 3: A->B, rows 1 and 2 agree on A = a1"
  void WriteSteps() {
    Heading("The steps");
    Wrap(out_,
         "Pass by pass; in each pass the dependencies in input order, and "
         "for each the pairs of rows in order. A step is a pair of rows "
         "that agrees on the left side and changes a right-side column.");
    const StepwiseResult& chase = e_.chase;
    int pass = 0;
    for (int s = 0; s < static_cast<int>(chase.steps.size()); ++s) {
      const Step& step = chase.steps[static_cast<std::size_t>(s)];
      if (step.pass != pass) {
        pass = step.pass;
        out_ << "\n   Pass " << pass << '\n';
      }
      Wrap(out_, StepText(s, false) + ":", "     ");
      for (int k = 0; k < step.change_count; ++k) {
        Wrap(out_,
             ChangeText(
                 chase.changes[static_cast<std::size_t>(step.first_change) +
                               static_cast<std::size_t>(k)]),
             "       ");
      }
    }
    if (!chase.all_recorded) {
      out_ << '\n';
      Wrap(out_,
           "(Further steps are left out; the tableau below is the one "
           "the chase settled on.)");
    }
    out_ << '\n';
    Wrap(out_, "Pass " + std::to_string(chase.passes) +
                   " changes nothing, so the chase ends after " +
                   std::to_string(chase.passes) +
                   (chase.passes == 1 ? " pass." : " passes."));
  }

  void WriteDecidingRow() {
    Heading("The deciding row");
    if (e_.deciding_row < 0) {
      Wrap(out_, kFoundByFastChaseText);
      return;
    }
    Wrap(out_,
         DecidingRowText(e_, e_.within_limits ? ComponentText(e_.deciding_row)
                                              : std::string()));
    if (!e_.has_proof) return;
    if (e_.proof.empty()) {
      Wrap(out_, kFromTheStartText);
      return;
    }
    Wrap(out_, kProofIntroText);
    for (const auto& [step, changes] : ProofSteps(e_)) {
      Wrap(out_, StepText(step, true) + ":", "     ");
      for (int id : changes)
        Wrap(out_, ChangeText(e_.chase.changes[static_cast<std::size_t>(id)]),
             "       ");
    }
  }

  std::vector<std::string> Header(const std::vector<int>& columns) const {
    std::vector<std::string> header(columns.size());
    std::transform(columns.begin(), columns.end(), header.begin(),
                   [this](int c) { return ColumnLabel(c); });
    return header;
  }

  // The tuples as a table under their column labels.
  void WriteTuples(const std::vector<int>& columns,
                   const std::vector<std::vector<Sym>>& tuples,
                   const std::string& indent) {
    TextTable table = {Header(columns)};
    for (const auto& tuple : tuples) {
      std::vector<std::string> row(tuple.size());
      for (std::size_t k = 0; k < tuple.size(); ++k)
        row[k] = Symbol(tuple[k], columns[k]);
      table.push_back(std::move(row));
    }
    WriteTable(out_, table, indent);
  }

  void WriteCounterexample() {
    Heading("A counterexample");
    Wrap(out_,
         "Read every symbol as a value. This relation r, the tableau after "
         "the chase without repeated rows, satisfies every dependency:");
    out_ << '\n';
    const std::vector<int> all = AllColumns(e_);
    WriteTuples(all, RelationTuples(e_), "     ");
    out_ << '\n';
    Wrap(out_, "Its projections onto the components:");
    for (std::size_t i = 0; i < e_.projections.size(); ++i) {
      out_ << '\n';
      Wrap(out_, "onto " + ComponentText(static_cast<int>(i)) + ":", "     ");
      WriteTuples(e_.projections[i].columns, e_.projections[i].tuples,
                  "       ");
    }
    out_ << '\n';
    Wrap(out_,
         "Each projection holds the distinguished symbols of its component's "
         "attributes (from the component's own row), so their natural join "
         "holds the tuple");
    out_ << '\n';
    const std::vector<int> attributes(all.begin(),
                                      all.begin() + e_.attribute_columns);
    WriteTuples(attributes,
                {std::vector<Sym>(attributes.size(), kDistinguished)}, "     ");
    out_ << '\n';
    Wrap(out_,
         "which r does not hold: joining the projections of r gives "
         "more than r, so the decomposition is not lossless.");
  }

  void WriteRepair() {
    Heading("A repair");
    if (!e_.has_repair) {
      Wrap(out_, "Left out for an input of this size.");
      return;
    }
    Wrap(out_, "Adding the component " +
                   (e_.repair.empty()
                        ? std::string("with no attributes")
                        : Join(EscapeAll(e_.repair, TerminalText), ",")) +
                   " makes the decomposition lossless. It was found by "
                   "starting from all attributes and leaving out one "
                   "attribute at a time while the result stayed lossless. " +
                   kRepairMinimalText);
  }

  int section_ = 0;
};

}  // namespace

void WriteText(std::ostream& out, const Explanation& e) {
  TextWriter(out, e).Write();
}

}  // namespace lossless

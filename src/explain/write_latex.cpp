// The explanation as a standalone LaTeX document: the tableaux as tables,
// the steps as lists. Every name goes through LatexText, so the document
// reads no file and runs no command whatever the names are.

#include <algorithm>
#include <numeric>
#include <utility>

#include "explain/escape.h"
#include "explain/notation.h"
#include "explain/writers.h"

namespace lossless {
namespace {

// Symbol columns in one table; wider tableaux are split into parts.
constexpr std::size_t kColumnsPerPart = 8;
// Rows in one table; longer tableaux go on in further tables.
constexpr std::size_t kRowsPerBlock = 30;
// The components' names wrap within this width.
constexpr char kNamesColumn[] = ">{\\raggedright\\arraybackslash}p{4cm}";

const Notation kNotation = {LatexText,
                            {"$", "_{", ",", "}$"},
                            ", ",
                            "~",
                            " $\\rightarrow$ ",
                            " $\\to$ ",
                            "",
                            ""};

class LatexWriter : SentenceWriter {
 public:
  LatexWriter(std::ostream& out, const Explanation& e)
      : SentenceWriter(out, e, kNotation) {}

  void Write() {
    out_ << "\\documentclass[a4paper,11pt]{article}\n"
            "\\usepackage[T1]{fontenc}\n"
            "\\usepackage[utf8]{inputenc}\n"
            "\\usepackage{lmodern}\n"
            "\\usepackage[margin=2cm]{geometry}\n"
            "\\usepackage{array}\n"

            "\\usepackage{colortbl}\n"
            "\\setlength{\\parindent}{0pt}\n"
            "\\setlength{\\tabcolsep}{4pt}\n"
            "\\setlength{\\parskip}{0.5em}\n"
            "\\begin{document}\n"
            "\\section*{Lossless-join test: "
         << VerdictWord(e_) << "}\n"
         << SizeText(e_) << ".\n\n";
    if (!e_.omissions.empty()) {
      out_ << "Left out, as the input is large:\n\\begin{itemize}\n";
      for (const std::string& omission : e_.omissions)
        out_ << "\\item " << LatexText(omission) << "\n";
      out_ << "\\end{itemize}\n";
    }
    if (e_.within_limits) {
      out_ << "\\subsection*{The tableau as built}\n"
              "Rows are the components in input order; columns are the "
              "attributes in sorted order, numbered from 1. $a_{c}$ is the "
              "distinguished symbol of column $c$, $b_{r,c}$ the "
              "non-distinguished symbol of row $r$ in column $c$.";
      if (static_cast<int>(e_.columns.size()) > e_.attribute_columns) {
        out_ << " A column marked * belongs to a name that a dependency uses "
                "and no component holds.";
      }
      out_ << "\n\n";
      WriteTableau(e_.initial, false);
      out_ << "\\subsection*{The rule}\n" << kRuleText << "\n\n";
      if (e_.has_final) {
        WriteSteps();
        out_ << "\\subsection*{The tableau after the chase}\n"
                "Changed cells are shaded.\n\n";
        WriteTableau(e_.chase.final, true);
      }
    }
    if (e_.lossless) {
      WriteDecidingRow();
    } else {
      out_ << "\\subsection*{Why the chase stopped}\n"
           << kStoppedText << "\n\n";
      if (e_.has_counterexample) WriteCounterexample();
      out_ << "\\subsection*{A repair}\n";
      if (e_.has_repair) {
        out_ << "Adding the component \\{"
             << Join(EscapeAll(e_.repair, LatexText), ", ")
             << "\\} makes the decomposition lossless. It was found by "
                "starting from all attributes and leaving out one attribute "
                "at a time while the result stayed lossless. "
             << kRepairMinimalText << "\n\n";
      } else {
        out_ << "Left out for an input of this size.\n\n";
      }
    }
    out_ << "\\end{document}\n";
  }

 private:
  // A table under `header` whose first columns label the rows, set as
  // `label_specs` says; the others are split into parts of at most
  // kColumnsPerPart, so that a wide tableau stays on the page. The first
  // part shows every label column, the later ones the first `repeat`.
  void WriteTable(const std::vector<std::string>& header,
                  const std::vector<std::vector<std::string>>& rows,
                  const std::vector<std::string>& label_specs,
                  std::size_t repeat) {
    const std::size_t lead = label_specs.size();
    const std::size_t total = header.size();
    std::size_t start = lead;
    do {
      const std::size_t labels = start == lead ? lead : repeat;
      const std::size_t end = std::min(total, start + kColumnsPerPart);
      std::vector<std::size_t> shown(labels);
      std::iota(shown.begin(), shown.end(), std::size_t{0});
      for (std::size_t k = start; k < end; ++k) shown.push_back(k);
      if (shown.empty()) return;
      auto write_row = [&](const std::vector<std::string>& cells) {
        for (std::size_t k = 0; k < shown.size(); ++k)
          out_ << (k > 0 ? " & " : "") << cells[shown[k]];
        out_ << " \\\\\n";
      };
      // Blocks of rows that fit a page, each a table of its own, so that
      // one pdflatex run sets them right.
      std::size_t row = 0;
      do {
        out_ << R"(\par\noindent{\small\begin{tabular}{)";
        for (std::size_t k = 0; k < labels; ++k) out_ << label_specs[k];
        out_ << std::string(shown.size() - labels, 'c') << "}\n\\hline\n";
        write_row(header);
        out_ << "\\hline\n";
        const std::size_t block_end =
            std::min(rows.size(), row + kRowsPerBlock);
        for (; row < block_end; ++row) write_row(rows[row]);
        out_ << "\\hline\n\\end{tabular}}\n\n";
      } while (row < rows.size());
      start = end;
    } while (start < total);
  }

  void WriteTableau(const Grid& grid, bool mark) {
    std::vector<std::string> header = {"row", "component"};
    for (int c = 0; c < grid.columns(); ++c) header.push_back(ColumnLabel(c));
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < grid.rows(); ++r) {
      std::vector<std::string> row = {std::to_string(r + 1), ComponentText(r)};
      for (int c = 0; c < grid.columns(); ++c) {
        const bool changed = mark && grid.at(r, c) != e_.initial.at(r, c);
        row.push_back((changed ? "\\cellcolor[gray]{0.8}" : "") +
                      Symbol(grid.at(r, c), c));
      }
      rows.push_back(std::move(row));
    }
    WriteTable(header, rows, {"r", kNamesColumn}, 1);
  }

  void WriteStepItem(int s, const std::vector<int>& changes) {
    out_ << "\\item " << StepText(s, true) << ":\n\\begin{itemize}\n";
    for (int id : changes) {
      out_ << "\\item "
           << ChangeText(e_.chase.changes[static_cast<std::size_t>(id)])
           << "\n";
    }
    out_ << "\\end{itemize}\n";
  }

  void WriteSteps() {
    out_ << "\\subsection*{The steps}\n"
            "Pass by pass; in each pass the dependencies in input order, and "
            "for each the pairs of rows in order.\n\n";
    const StepwiseResult& chase = e_.chase;
    if (!chase.steps.empty()) {
      out_ << "\\begin{itemize}\n";
      for (int s = 0; s < static_cast<int>(chase.steps.size()); ++s) {
        const Step& step = chase.steps[static_cast<std::size_t>(s)];
        std::vector<int> changes;
        changes.reserve(static_cast<std::size_t>(step.change_count));
        for (int k = 0; k < step.change_count; ++k)
          changes.push_back(step.first_change + k);
        WriteStepItem(s, changes);
      }
      out_ << "\\end{itemize}\n";
    }
    if (!chase.all_recorded) out_ << "Further steps are left out.\n\n";
    out_ << "Pass " << chase.passes
         << " changes nothing, so the chase ends.\n\n";
  }

  void WriteDecidingRow() {
    out_ << "\\subsection*{The deciding row}\n";
    if (e_.deciding_row < 0) {
      out_ << kFoundByFastChaseText << "\n\n";
      return;
    }
    out_ << DecidingRowText(e_, e_.within_limits
                                    ? ComponentText(e_.deciding_row)
                                    : std::string())
         << "\n\n";
    if (!e_.has_proof) return;
    if (e_.proof.empty()) {
      out_ << kFromTheStartText << "\n\n";
      return;
    }
    out_ << kProofIntroText << "\n\n\\begin{itemize}\n";
    for (const auto& [step, changes] : ProofSteps(e_))
      WriteStepItem(step, changes);
    out_ << "\\end{itemize}\n";
  }

  void WriteRelation(const std::vector<int>& columns,
                     const std::vector<std::vector<Sym>>& tuples) {
    std::vector<std::string> header(columns.size());
    std::transform(columns.begin(), columns.end(), header.begin(),
                   [this](int c) { return ColumnLabel(c); });
    std::vector<std::vector<std::string>> rows;
    for (const auto& tuple : tuples) {
      std::vector<std::string> row(tuple.size());
      for (std::size_t k = 0; k < tuple.size(); ++k)
        row[k] = Symbol(tuple[k], columns[k]);
      rows.push_back(std::move(row));
    }
    WriteTable(header, rows, {}, 0);
  }

  void WriteCounterexample() {
    out_ << "\\subsection*{A counterexample}\n"
            "Read every symbol as a value. This relation $r$, the tableau "
            "after the chase without repeated rows, satisfies every "
            "dependency:\n\n";
    const std::vector<int> all = AllColumns(e_);
    const std::vector<std::vector<Sym>> rows = RelationTuples(e_);
    WriteRelation(all, rows);
    out_ << "Its projections onto the components:\n\n";
    for (std::size_t i = 0; i < e_.projections.size(); ++i) {
      out_ << "Onto " << ComponentText(static_cast<int>(i)) << ":\n\n";
      WriteRelation(e_.projections[i].columns, e_.projections[i].tuples);
    }
    out_ << "Each projection holds the distinguished symbols of its "
            "component's attributes, so their natural join holds the "
            "tuple\n\n";
    std::vector<int> attributes(all.begin(),
                                all.begin() + e_.attribute_columns);
    WriteRelation(attributes,
                  {std::vector<Sym>(attributes.size(), kDistinguished)});
    out_ << "which $r$ does not hold: joining the projections of $r$ gives "
            "more than $r$, so the decomposition is not lossless.\n\n";
  }
};

}  // namespace

void WriteLatex(std::ostream& out, const Explanation& e) {
  LatexWriter(out, e).Write();
}

}  // namespace lossless

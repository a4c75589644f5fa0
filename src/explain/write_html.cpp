// The explanation as one self-contained HTML page: inline style, no
// script, nothing loaded from elsewhere. Every name goes through HtmlText.

#include "explain/escape.h"
#include "explain/notation.h"
#include "explain/writers.h"

namespace lossless {
namespace {

// The tableau after each step is shown while all of them together hold at
// most this many cells.
constexpr long long kMaxSnapshotCells = 50'000;

constexpr char kStyle[] =
    "body{font-family:system-ui,sans-serif;line-height:1.45;margin:0 auto;"
    "padding:1em;max-width:60em;color:#222}"
    "h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.6em}"
    "h3{font-size:1em}"
    ".scroll{overflow-x:auto;margin:.5em 0}"
    "table{border-collapse:collapse;font-variant-numeric:tabular-nums}"
    "th,td{border:1px solid #bbb;padding:.15em .5em;text-align:center;"
    "white-space:nowrap}"
    "th{background:#eee}td.name{text-align:left}"
    "td.changed{background:#ffd966;font-weight:bold}"
    "tr.deciding td{background:#c6efce}"
    "th.unknown{font-style:italic}"
    ".esc{color:#a00;font-family:monospace}"
    ".step{border-left:3px solid #999;padding-left:.8em;margin:1em 0}"
    ".verdict{font-size:1.2em;font-weight:bold}"
    "@media (max-width:40em){body{padding:.5em}th,td{padding:.1em .3em}}";

const Notation kNotation = {HtmlText,   {"", "<sub>", ",", "</sub>"},
                            ",",        " ",
                            "&rarr;",   " &rarr; ",
                            "<strong>", "</strong>"};

class HtmlWriter : SentenceWriter {
 public:
  HtmlWriter(std::ostream& out, const Explanation& e)
      : SentenceWriter(out, e, kNotation) {}

  void Write() {
    out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
            "<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, "
            "initial-scale=1\">\n"
            "<title>Lossless-join test: "
         << VerdictWord(e_) << "</title>\n<style>" << kStyle
         << "</style>\n</head>\n<body>\n"
         << "<h1>Lossless-join test</h1>\n<p class=\"verdict\" id=\"verdict\">"
         << (e_.lossless ? "Lossless" : "Not lossless") << "</p>\n<p>"
         << SizeText(e_) << ".</p>\n";
    if (!e_.omissions.empty()) {
      out_ << "<p>Left out, as the input is large:</p>\n<ul>\n";
      for (const std::string& omission : e_.omissions)
        out_ << "<li>" << HtmlText(omission) << "</li>\n";
      out_ << "</ul>\n";
    }
    if (e_.within_limits) {
      out_ << "<h2>The tableau as built</h2>\n<p>Rows are the components in "
              "input order; columns are the attributes in sorted order, "
              "numbered from 1. a<sub>c</sub> is the distinguished symbol of "
              "column c, b<sub>r,c</sub> the non-distinguished symbol of row r "
              "in column c.";
      if (static_cast<int>(e_.columns.size()) > e_.attribute_columns) {
        out_ << " A column marked * belongs to a name that a dependency uses "
                "and no component holds.";
      }
      out_ << "</p>\n";
      WriteTableau("initial", e_.initial, nullptr, -1);
      out_ << "<h2>The rule</h2>\n<p>" << kRuleText << "</p>\n";
      if (e_.has_final) {
        WriteSteps();
        out_ << "<h2>The tableau after the chase</h2>\n<p>Changed cells are "
                "highlighted"
             << (e_.lossless && e_.deciding_row >= 0
                     ? "; the deciding row is green"
                     : "")
             << ".</p>\n";
        WriteTableau("final", e_.chase.final, &e_.initial,
                     e_.lossless ? e_.deciding_row : -1);
      }
    }
    if (e_.lossless) {
      WriteDecidingRow();
    } else {
      out_ << "<h2>Why the chase stopped</h2>\n<p>" << kStoppedText << "</p>\n";
      if (e_.has_counterexample) WriteCounterexample();
      WriteRepair();
    }
    out_ << "</body>\n</html>\n";
  }

 private:
  std::string ColumnHeader(int column) const {
    const bool unknown = column >= e_.attribute_columns;
    return std::string(unknown ? "<th class=\"unknown\">" : "<th>") +
           ColumnLabel(column) + "</th>";
  }

  // A tableau; cells that differ from `before` are highlighted.
  void WriteTableau(const std::string& id, const Grid& grid, const Grid* before,
                    int deciding_row) {
    out_ << R"(<div class="scroll"><table class="tableau" id=")" << id
         << "\">\n<thead><tr><th>row</th><th>component</th>";
    for (int c = 0; c < grid.columns(); ++c) out_ << ColumnHeader(c);
    out_ << "</tr></thead>\n<tbody>\n";
    for (int r = 0; r < grid.rows(); ++r) {
      out_ << (r == deciding_row ? "<tr class=\"deciding\">" : "<tr>") << "<th>"
           << r + 1 << "</th><td class=\"name\">" << ComponentText(r)
           << "</td>";
      for (int c = 0; c < grid.columns(); ++c) {
        const bool changed =
            before != nullptr && grid.at(r, c) != before->at(r, c);
        out_ << (changed ? "<td class=\"changed\">" : "<td>")
             << Symbol(grid.at(r, c), c) << "</td>";
      }
      out_ << "</tr>\n";
    }
    out_ << "</tbody></table></div>\n";
  }

  void WriteStep(int s, const std::vector<int>& changes) {
    out_ << "<p>" << StepText(s, true) << ":</p>\n<ul>\n";
    for (int id : changes) {
      out_ << "<li>"
           << ChangeText(e_.chase.changes[static_cast<std::size_t>(id)])
           << "</li>\n";
    }
    out_ << "</ul>\n";
  }

  void WriteSteps() {
    const StepwiseResult& chase = e_.chase;
    out_ << "<h2>The steps</h2>\n<p>Pass by pass; in each pass the "
            "dependencies in input order, and for each the pairs of rows in "
            "order.";
    const long long cells = static_cast<long long>(chase.steps.size()) *
                            e_.initial.rows() * e_.initial.columns();
    const bool snapshots = cells <= kMaxSnapshotCells;
    out_ << (snapshots ? " Each step shows the tableau after it, with the "
                         "cells it changed highlighted."
                       : " The tableau after each step is left out, as "
                         "there are too many steps.")
         << "</p>\n";
    Grid grid = e_.initial;
    int pass = 0;
    for (int s = 0; s < static_cast<int>(chase.steps.size()); ++s) {
      const Step& step = chase.steps[static_cast<std::size_t>(s)];
      if (step.pass != pass) {
        pass = step.pass;
        out_ << "<h3>Pass " << pass << "</h3>\n";
      }
      out_ << "<div class=\"step\">\n";
      const Grid before = grid;
      std::vector<int> changes;
      for (int k = 0; k < step.change_count; ++k) {
        const int id = step.first_change + k;
        changes.push_back(id);
        const Change& change = chase.changes[static_cast<std::size_t>(id)];
        for (int r : change.rows) grid.at(r, change.column) = change.to;
      }
      WriteStep(s, changes);
      if (snapshots)
        WriteTableau("step" + std::to_string(s + 1), grid, &before, -1);
      out_ << "</div>\n";
    }
    if (!chase.all_recorded) out_ << "<p>Further steps are left out.</p>\n";
    out_ << "<p>Pass " << chase.passes
         << " changes nothing, so the chase ends.</p>\n";
  }

  void WriteDecidingRow() {
    out_ << "<h2>The deciding row</h2>\n";
    if (e_.deciding_row < 0) {
      out_ << "<p>" << kFoundByFastChaseText << "</p>\n";
      return;
    }
    out_ << "<p>"
         << DecidingRowText(e_, e_.within_limits
                                    ? ComponentText(e_.deciding_row)
                                    : std::string())
         << "</p>\n";
    if (!e_.has_proof) return;
    if (e_.proof.empty()) {
      out_ << "<p>" << kFromTheStartText << "</p>\n";
      return;
    }
    out_ << "<p>" << kProofIntroText << "</p>\n<div class=\"step\">\n";
    for (const auto& [step, changes] : ProofSteps(e_)) WriteStep(step, changes);
    out_ << "</div>\n";
  }

  void WriteRelation(const std::string& id, const std::vector<int>& columns,
                     const std::vector<std::vector<Sym>>& tuples) {
    out_ << R"(<div class="scroll"><table class="relation" id=")" << id
         << "\">\n<thead><tr>";
    for (int c : columns) out_ << ColumnHeader(c);
    out_ << "</tr></thead>\n<tbody>\n";
    for (const auto& tuple : tuples) {
      out_ << "<tr>";
      for (std::size_t k = 0; k < tuple.size(); ++k)
        out_ << "<td>" << Symbol(tuple[k], columns[k]) << "</td>";
      out_ << "</tr>\n";
    }
    out_ << "</tbody></table></div>\n";
  }

  void WriteCounterexample() {
    out_ << "<h2>A counterexample</h2>\n<p>Read every symbol as a value. "
            "This relation <i>r</i>, the tableau after the chase without "
            "repeated rows, satisfies every dependency:</p>\n";
    const std::vector<int> all = AllColumns(e_);
    const std::vector<std::vector<Sym>> rows = RelationTuples(e_);
    WriteRelation("relation", all, rows);
    out_ << "<p>Its projections onto the components:</p>\n";
    for (std::size_t i = 0; i < e_.projections.size(); ++i) {
      out_ << "<p>onto " << ComponentText(static_cast<int>(i)) << ":</p>\n";
      WriteRelation("projection" + std::to_string(i + 1),
                    e_.projections[i].columns, e_.projections[i].tuples);
    }
    out_ << "<p>Each projection holds the distinguished symbols of its "
            "component's attributes, so their natural join holds the "
            "tuple</p>\n";
    std::vector<int> attributes(all.begin(),
                                all.begin() + e_.attribute_columns);
    WriteRelation("extra", attributes,
                  {std::vector<Sym>(attributes.size(), kDistinguished)});
    out_ << "<p>which <i>r</i> does not hold: joining the projections of "
            "<i>r</i> gives more than <i>r</i>, so the decomposition is not "
            "lossless.</p>\n";
  }

  void WriteRepair() {
    out_ << "<h2>A repair</h2>\n";
    if (!e_.has_repair) {
      out_ << "<p>Left out for an input of this size.</p>\n";
      return;
    }
    out_ << "<p id=\"repair\">Adding the component {"
         << Join(EscapeAll(e_.repair, HtmlText), ", ")
         << "} makes the decomposition lossless. It was found by starting "
            "from all attributes and leaving out one attribute at a time "
            "while the result stayed lossless. "
         << kRepairMinimalText << "</p>\n";
  }
};

}  // namespace

void WriteHtml(std::ostream& out, const Explanation& e) {
  HtmlWriter(out, e).Write();
}

}  // namespace lossless

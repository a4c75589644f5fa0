// The explanation as LaTeX for pdflatex: a standalone document, or its body
// alone for \input. Every name goes through LatexText, so the document
// reads no file and runs no command whatever the names are. Wide tables
// are split into column groups by the width their cells take; a name
// breaks nowhere unless it is longer than a line, and a source line is
// broken only at a blank, so that a teacher can edit the source.

#include <algorithm>
#include <string_view>
#include <utility>

#include "document.h"
#include "escape.h"
#include "writers.h"

namespace lossless {
namespace {

// The width of the text block (A4 less 2 cm margins) in points, and what a
// character and a column's padding take in the tables' small type.
constexpr double kTextWidth = 480.0;
constexpr double kCharWidth = 5.6;
constexpr double kPadding = 9.0;
// Rows in one table; longer tableaux go on in further tables.
constexpr std::size_t kRowsPerBlock = 30;
// Source lines are broken at a blank after this many characters.
constexpr std::size_t kMaxLine = 1'000;
// A name may break after every this many bytes ...
constexpr std::size_t kBreakEvery = 8;
// ... when it is longer than this (only the list of long names shows such
// a name in full; elsewhere it is shortened).
constexpr std::size_t kLongRun = 48;

// `run` (no blanks) escaped; a run too long for a line (no word a teacher
// edits) gets a point where a line may break after every few characters,
// and a source line break after every 25 of those.
std::string BreakableName(std::string_view run) {
  if (run.size() <= kLongRun) return LatexText(run);
  std::string text;
  std::size_t pieces = 0;
  std::size_t at = 0;
  while (at < run.size()) {
    std::size_t end = std::min(run.size(), at + kBreakEvery);
    while (end < run.size() &&
           (static_cast<unsigned char>(run[end]) & 0xC0U) == 0x80U) {
      ++end;
    }
    if (at > 0)
      text += ++pieces % 25 == 0 ? "\\allowbreak{}%\n" : "\\allowbreak{}";
    text += LatexText(run.substr(at, end - at));
    at = end;
  }
  return text;
}

class LatexMarkup : public Markup {
 public:
  LatexMarkup(std::ostream& out, bool body_only)
      : out_(out), body_only_(body_only) {}

  std::string Plain(std::string_view words) const override {
    if (words.empty()) return {};
    // The punctuation of Hungarian prose, which LaTeXText would show as
    // code points: the quotation marks „…” and the no-break space; and the
    // symbols of the sentences' formulas (X⁺, Z ∩ Rᵢ, Y ⊆ Z, C ∉ Z, ∅, ...).
    static const std::pair<std::string_view, const char*> kProse[] = {
        {"\xE2\x80\x9E", "\\quotedblbase{}"},
        {"\xE2\x80\x9D", "\\textquotedblright{}"},
        {"\xC2\xA0", "~"},
        {"\xE2\x86\x92", "$\\rightarrow$"},
        {"\xE2\x88\xAA", "$\\cup$"},
        {"\xE2\x88\xA9", "$\\cap$"},
        {"\xE2\x88\x92", "$-$"},
        {"\xE2\x8A\x86", "$\\subseteq$"},
        {"\xE2\x8A\x87", "$\\supseteq$"},
        {"\xE2\x8A\x89", "$\\not\\supseteq$"},
        {"\xE2\x88\x88", "$\\in$"},
        {"\xE2\x88\x89", "$\\notin$"},
        {"\xE2\x88\x8B", "$\\ni$"},
        {"\xE2\x89\xA0", "$\\neq$"},
        {"\xE2\x88\x85", "$\\emptyset$"},
        {"\xE2\x81\xBA", "$^+$"},
        {"\xE1\xB5\xA2", "$_i$"}};
    for (const auto& [mark, command] : kProse) {
      const std::size_t at = words.find(mark);
      if (at != std::string_view::npos) {
        return Plain(words.substr(0, at)) + command +
               Plain(words.substr(at + mark.size()));
      }
    }
    // A blank that starts a piece of a sentence is within a source line.
    if (words.front() == ' ') return " " + Plain(words.substr(1));
    // Apostrophes of prose set as such, not as the typewriter quote that
    // shows one in a name; a hyphen of prose as typed where no dash can
    // form.
    std::string text = LatexText(words);
    for (std::size_t at = text.find("-{}"); at != std::string::npos;
         at = text.find("-{}", at)) {
      if (at + 3 < text.size() && text[at + 3] != '-') {
        text.erase(at + 1, 2);
      } else {
        at += 3;
      }
    }
    const std::string quote = "\\textquotesingle{}";
    for (std::size_t at = text.find(quote); at != std::string::npos;
         at = text.find(quote, at)) {
      text.replace(at, quote.size(), "'");
    }
    return text;
  }
  std::string Name(std::string_view name) const override {
    return NameWithBlanks(name, BreakableName, VisibleBlank(), "\\ ");
  }
  std::string Symbol(Sym symbol, int column) const override {
    return SymbolText(symbol, column, {"$", "_{", ",", "}$"});
  }
  std::string SymbolPattern(char column) const override {
    return std::string("$a_{") + column + "}$";
  }
  std::string SymbolPattern(char row, char column) const override {
    return std::string("$b_{") + row + "," + column + "}$";
  }
  std::string Variable(char letter) const override {
    return std::string("$") + letter + "$";
  }
  std::string Indexed(char letter, char index) const override {
    return std::string("$") + letter + "_" + index + "$";
  }
  std::string Strong(const std::string& text) const override {
    return "\\textbf{" + text + "}";
  }
  std::string Implies() const override { return " $\\rightarrow$ "; }
  std::string ClosureMark() const override { return "$^+$"; }
  std::string Becomes() const override { return "$\\to$"; }
  std::string VisibleBlank() const override { return "\\textvisiblespace{}"; }
  std::string EmptyName() const override { return R"(\texttt{""})"; }
  std::string NamesSeparator() const override { return ", "; }
  std::string Ellipsis() const override { return "\\ldots{}"; }
  Say ChangedCellsNote(bool with_deciding_row) const override {
    return with_deciding_row ? Say::changed_shaded_deciding
                             : Say::changed_shaded;
  }
  bool ShowsStepTableaux() const override { return true; }
  bool SplitsTable(const Table& table) const override {
    return Groups(table).size() > 1;
  }

  void Begin(const std::string& title) override {
    if (!body_only_) {
      out_ << "\\documentclass[a4paper,11pt]{article}\n"
              "\\usepackage[T1]{fontenc}\n"
              "\\usepackage[utf8]{inputenc}\n"
              "\\usepackage{lmodern}\n"
              "\\usepackage[margin=2cm]{geometry}\n"
              "\\usepackage{array}\n"
              "\\usepackage{colortbl}\n";
      // Hungarian hyphenation and typography where the language file is
      // installed; a machine without it still compiles the document.
      if (language() == Language::kHungarian) {
        out_ << "\\IfFileExists{magyar.ldf}"
                "{\\usepackage[magyar]{babel}}{}\n";
      }
      out_ << "\\setlength{\\parindent}{0pt}\n"
              "\\setlength{\\tabcolsep}{4pt}\n"
              "\\setlength{\\parskip}{0.5em}\n"
              "\\begin{document}\n";
    }
    // Names break only where BreakableName allows it, never by
    // hyphenation; lines are ragged so that such breaks always fit.
    out_ << "\\begingroup\\raggedright\\hyphenpenalty=10000"
            "\\exhyphenpenalty=10000\\relax\n";
    Line("\\section*{" + title + "}");
  }
  void Heading(int level, const std::string& text) override {
    Line((level == 1 ? "\\subsection*{" : "\\subsubsection*{") + text + "}");
  }
  void EndPart() override {}
  void Paragraph(const std::string& text) override {
    Line(text);
    out_ << '\n';
  }
  void BeginList() override { pending_list_ = true; }
  void Item(const std::string& text) override {
    if (pending_list_) out_ << "\\begin{itemize}\n";
    pending_list_ = false;
    Line("\\item " + text);
  }
  void EndList() override {
    if (pending_list_) {
      pending_list_ = false;
      return;
    }
    out_ << "\\end{itemize}\n";
  }
  void WriteTable(const Table& table) override {
    for (const auto& [from, to] : Groups(table)) {
      std::vector<std::size_t> shown;
      for (std::size_t k = 0; k < table.label_columns; ++k) shown.push_back(k);
      for (std::size_t k = from; k < to; ++k) shown.push_back(k);
      std::size_t row = 0;
      do {
        out_ << R"(\par\noindent{\small\begin{tabular}{)"
             << std::string(table.label_columns, 'l')
             << std::string(shown.size() - table.label_columns, 'c')
             << "}\n\\hline\n";
        WriteRow(table.header, shown, false);
        out_ << "\\hline\n";
        const std::size_t end =
            std::min(table.rows.size(), row + kRowsPerBlock);
        for (; row < end; ++row) {
          WriteRow(table.rows[row], shown,
                   static_cast<int>(row) == table.highlighted_row);
        }
        out_ << "\\hline\n\\end{tabular}}\n\n";
      } while (row < table.rows.size());
    }
  }
  void End() override {
    out_ << "\\par\\endgroup\n";
    if (!body_only_) out_ << "\\end{document}\n";
  }

 private:
  static double Points(std::size_t width) {
    return static_cast<double>(width) * kCharWidth + kPadding;
  }

  static std::vector<double> Widths(const Table& table) {
    std::vector<double> widths(table.header.size(), 0);
    auto measure = [&widths](const std::vector<Cell>& row) {
      for (std::size_t k = 0; k < row.size() && k < widths.size(); ++k)
        widths[k] = std::max(widths[k], Points(row[k].width));
    };
    measure(table.header);
    std::for_each(table.rows.begin(), table.rows.end(), measure);
    return widths;
  }

  // The column groups [from, to) beyond the label columns that fit the
  // text width beside the labels; at least one column each.
  static std::vector<std::pair<std::size_t, std::size_t>> Groups(
      const Table& table) {
    const std::vector<double> widths = Widths(table);
    double labels = 0;
    for (std::size_t k = 0; k < table.label_columns; ++k) labels += widths[k];
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    std::size_t from = table.label_columns;
    while (from < widths.size() || groups.empty()) {
      std::size_t to = from;
      double used = labels;
      while (to < widths.size() &&
             (to == from || used + widths[to] <= kTextWidth)) {
        used += widths[to];
        ++to;
      }
      groups.emplace_back(from, to);
      from = to;
    }
    return groups;
  }

  void WriteRow(const std::vector<Cell>& row,
                const std::vector<std::size_t>& shown, bool highlighted) {
    std::string line = highlighted ? "\\rowcolor[rgb]{0.78,0.94,0.81}" : "";
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const Cell& cell = row[shown[k]];
      if (k > 0) line += " & ";
      if (cell.marked) line += "\\cellcolor[gray]{0.8}";
      line += cell.text;
    }
    Line(line + " \\\\");
  }

  // Writes `text` and a line end, breaking source lines at blanks so that
  // none grows far past kMaxLine characters (a line end reads as a blank).
  void Line(const std::string& text) {
    std::size_t written = 0;
    std::size_t line_start = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\n') {
        line_start = k + 1;
      } else if (text[k] == ' ' && k - line_start >= kMaxLine &&
                 text[k - 1] != '\\') {
        out_ << text.substr(written, k - written) << '\n';
        written = line_start = k + 1;
      }
    }
    out_ << text.substr(written) << '\n';
  }

  std::ostream& out_;
  bool body_only_;
  bool pending_list_ = false;  // a list begun with no item yet
};

}  // namespace

void WriteLatex(std::ostream& out, const Explanation& e, bool body_only) {
  LatexMarkup markup(out, body_only);
  WriteDocument(e, markup);
}

}  // namespace lossless

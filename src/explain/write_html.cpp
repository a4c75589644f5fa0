// The explanation as one self-contained HTML page: inline style, no
// script, nothing loaded from elsewhere. Every name goes through HtmlText.
// The page never scrolls sideways: prose wraps within the window, and a
// wide table scrolls inside its own box with the row numbers kept in view.

#include "document.h"
#include "escape.h"
#include "writers.h"

namespace lossless {
namespace {

// The class names here must match those the methods below write (scroll, name, changed, deciding,
// esc, verdict). Two rules can meet in one cell: "tr.deciding td" has one class and two elements,
// "td.changed" one class and one element, so a changed cell of the deciding row takes the deciding
// background and keeps only the bold of a change. "thead th+th+th" starts at the third header
// cell, so the first two never wrap.
constexpr char kStyle[] =
    "body{font-family:system-ui,sans-serif;line-height:1.45;margin:0 auto;"
    "padding:1em;max-width:60em;color:#222;overflow-wrap:anywhere}"
    "h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.6em}"
    "h3{font-size:1em}"
    ".scroll{overflow-x:auto;max-width:100%;margin:.5em 0}"
    "table{border-collapse:separate;border-spacing:0;"
    "font-variant-numeric:tabular-nums}"
    "th,td{border:1px solid #bbb;padding:.15em .5em;text-align:center;"
    "white-space:nowrap;overflow-wrap:normal}"
    "th{background:#eee}"
    "thead th+th+th{white-space:normal;min-width:6em;max-width:10em;"
    "overflow-wrap:anywhere}"
    "td.name{text-align:left;white-space:normal;"
    "min-width:6em;max-width:16em;overflow-wrap:anywhere}"
    "tbody th,thead th:first-child{position:sticky;left:0;z-index:1}"
    "td.changed{background:#ffd966;font-weight:bold}"
    "tr.deciding td{background:#c6efce}"
    ".esc{color:#a00;font-family:monospace}"
    ".verdict{font-size:1.2em;font-weight:bold}"
    "@media (max-width:40em){body{padding:.5em}th,td{padding:.1em .3em}}";

// The inline methods return finished HTML and the block methods write what they are given
// unchanged, so escaping happens once, in Plain and Name. Text passed to a block without going
// through an inline method would reach the page as markup.
class HtmlMarkup : public Markup {
 public:
  explicit HtmlMarkup(std::ostream& out) : out_(out) {}

  // The sentences' own closure mark (X⁺) as the sets' (ClosureMark()).
  std::string Plain(std::string_view words) const override {
    // Quotes stay as they are, so the result suits element content but not an attribute value.
    std::string text;
    for (std::size_t at = 0; at < words.size(); ++at) {
      const char c = words[at];
      // The mark is three bytes in UTF-8; compare() stops at the end of `words`, so a shorter tail
      // just differs. Adding 2 here and 1 in the loop header steps over all three.
      if (words.compare(at, 3, "\xE2\x81\xBA") == 0) {
        text += ClosureMark();
        at += 2;
        continue;
      }
      switch (c) {
        case '&':
          text += "&amp;";
          break;
        case '<':
          text += "&lt;";
          break;
        case '>':
          text += "&gt;";
          break;
        default:
          text += c;
      }
    }
    return text;
  }
  std::string Name(std::string_view name) const override {
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // NameWithBlanks takes. Single inner blanks become no-break spaces, so a name does not break
    // across lines at them.
    return NameWithBlanks(
        name, [](std::string_view run) { return HtmlText(run); },
        VisibleBlank(), "&nbsp;");
  }
  std::string Symbol(Sym symbol, int column) const override {
    return SymbolText(symbol, column, {"", "<sub>", ",", "</sub>"});
  }
  std::string SymbolPattern(char column) const override {
    // The std::string comes first because adding a char to a literal would move a pointer instead
    // of appending.
    return std::string("a<sub><i>") + column + "</i></sub>";
  }
  std::string SymbolPattern(char row, char column) const override {
    return std::string("b<sub><i>") + row + "</i>,<i>" + column + "</i></sub>";
  }
  std::string Variable(char letter) const override {
    return std::string("<i>") + letter + "</i>";
  }
  std::string Indexed(char letter, char index) const override {
    return std::string("<i>") + letter + "</i><sub><i>" + index + "</i></sub>";
  }
  std::string Strong(const std::string& text) const override {
    return "<strong>" + text + "</strong>";
  }
  std::string Implies() const override { return " &rarr; "; }
  std::string ClosureMark() const override { return "<sup>+</sup>"; }
  std::string Becomes() const override { return "&rarr;"; }
  std::string VisibleBlank() const override {
    return "<span class=\"esc\">&#9251;</span>";
  }
  std::string EmptyName() const override {
    // The esc style tells this apart from a name that really consists of two quotes.
    return R"(<span class="esc">""</span>)";
  }
  std::string NamesSeparator() const override { return ", "; }
  std::string Ellipsis() const override { return "&hellip;"; }
  Say ChangedCellsNote(bool with_deciding_row) const override {
    return with_deciding_row ? Say::changed_highlighted_deciding
                             : Say::changed_highlighted;
  }
  bool ShowsStepTableaux() const override { return true; }
  // The scroll box takes care of width, so Cell::width plays no part in this format.
  bool SplitsTable(const Table& /*table*/) const override { return false; }

  void Begin(const std::string& title) override {
    // The language is read here, so it must be set before Begin. The title goes into both the
    // title element and the h1; the former shows tags literally, so it should hold escaped text
    // without elements.
    out_ << "<!DOCTYPE html>\n<html lang=\"" << LanguageCode(language())
         << "\">\n<head>\n"
            "<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, "
            "initial-scale=1\">\n<title>"
         << title << "</title>\n<style>" << kStyle
         << "</style>\n</head>\n<body>\n<main>\n<h1>" << title << "</h1>\n";
  }
  void Heading(int level, const std::string& text) override {
    // The title has the h1, so level 1 maps to h2 and any other level to h3.
    out_ << (level == 1 ? "<h2>" : "<h3>") << text
         << (level == 1 ? "</h2>\n" : "</h3>\n");
  }
  // Headings open no enclosing element, so there is nothing to close.
  void EndPart() override {}
  void Paragraph(const std::string& text) override {
    // The first paragraph of the page, whatever it says, is styled as the verdict and gets the id.
    // Labelled paragraphs count too, since the inherited LabelledParagraph calls this method.
    if (paragraphs_++ == 0) {
      out_ << R"(<p class="verdict" id="verdict">)" << text << "</p>\n";
    } else {
      out_ << "<p>" << text << "</p>\n";
    }
  }
  void BeginList() override { out_ << "<ul>\n"; }
  void Item(const std::string& text) override {
    out_ << "<li>" << text << "</li>\n";
  }
  void EndList() override { out_ << "</ul>\n"; }
  void WriteTable(const Table& table) override {
    // Any label column at all makes this a tableau, whose first cell is then the row's header and
    // whose second is a name; their `marked` flags are not looked at. The id is written unescaped
    // into an attribute, so it must not contain quotes.
    const bool tableau = table.label_columns > 0;
    out_ << R"(<div class="scroll"><table class=")"
         << (tableau ? "tableau" : "relation") << R"(" id=")" << table.id
         << "\">\n<thead><tr>";
    for (const Cell& cell : table.header)
      out_ << "<th>" << cell.text << "</th>";
    out_ << "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const auto& row = table.rows[r];
      // A highlighted_row of -1 equals no index, so no row is highlighted.
      out_ << (static_cast<int>(r) == table.highlighted_row
                   ? "<tr class=\"deciding\">"
                   : "<tr>");
      for (std::size_t k = 0; k < row.size(); ++k) {
        if (tableau && k == 0) {
          out_ << "<th>" << row[k].text << "</th>";
        } else if (tableau && k == 1) {
          out_ << "<td class=\"name\">" << row[k].text << "</td>";
        } else {
          out_ << (row[k].marked ? "<td class=\"changed\">" : "<td>")
               << row[k].text << "</td>";
        }
      }
      out_ << "</tr>\n";
    }
    out_ << "</tbody></table></div>\n";
  }
  void End() override { out_ << "</main>\n</body>\n</html>\n"; }

 private:
  std::ostream& out_;
  int paragraphs_ = 0;
};

}  // namespace

// A new markup for each call starts the paragraph count at 0, which gives every page its own
// verdict paragraph.
void WriteHtml(std::ostream& out, const Explanation& e) {
  HtmlMarkup markup(out);
  WriteDocument(e, markup);
}

}  // namespace lossless

// The explanation as plain text for a terminal, in UTF-8: sentences wrapped
// at word boundaries (never inside a name), tableaux aligned and split into
// column groups that fit in kTableWidth columns.

#include <algorithm>
#include <sstream>

#include "document.h"
#include "escape.h"
#include "writers.h"

namespace lossless {
namespace {

constexpr std::size_t kWidth = 78;        // prose
constexpr std::size_t kTableWidth = 100;  // tables
// Stands for a blank inside a name while a sentence is wrapped, so that the
// name is not broken there; no escaped name holds this byte.
constexpr char kNameBlank = '\x01';
// Marks a place between names where a line may break (after the comma).
constexpr char kBreak = '\x02';

// `number` in subscript digits (U+2080 to U+2089), as in a₁₂.
std::string Subscript(int number) {
  std::string text;
  for (char digit : std::to_string(number)) {
    text += "\xE2\x82";
    text += static_cast<char>(0x80 + (digit - '0'));
  }
  return text;
}

// The subscript of the letter i or j (U+1D62, U+2C7C); any other letter
// after an underscore.
std::string SubscriptLetter(char letter) {
  if (letter == 'i') return "\xE1\xB5\xA2";
  if (letter == 'j') return "\xE2\xB1\xBC";
  return std::string("_") + letter;
}

std::string ShowBlanks(std::string text) {
  std::replace(text.begin(), text.end(), kNameBlank, ' ');
  text.erase(std::remove(text.begin(), text.end(), kBreak), text.end());
  return text;
}

class TextMarkup : public Markup {
 public:
  explicit TextMarkup(std::ostream& out) : out_(out) {}

  std::string Plain(std::string_view words) const override {
    return std::string(words);
  }
  std::string Name(std::string_view name) const override {
    return NameWithBlanks(
        name, [](std::string_view run) { return TerminalText(run); },
        VisibleBlank(), std::string(1, kNameBlank));
  }
  // Symbols as a lecture note writes them: a₃, b₂,₃ (of the same width
  // as SymbolText's a3, b2.3).
  std::string Symbol(Sym symbol, int column) const override {
    if (symbol == kDistinguished) return "a" + Subscript(column + 1);
    return "b" + Subscript(symbol + 1) + "," + Subscript(column + 1);
  }
  // The patterns as the tables write their symbols: aⱼ, bᵢ,ⱼ.
  std::string SymbolPattern(char column) const override {
    return "a" + SubscriptLetter(column);
  }
  std::string SymbolPattern(char row, char column) const override {
    return "b" + SubscriptLetter(row) + "," + SubscriptLetter(column);
  }
  std::string Variable(char letter) const override { return {letter}; }
  std::string Indexed(char letter, char index) const override {
    return letter + SubscriptLetter(index);
  }
  std::string Strong(const std::string& text) const override { return text; }
  std::string Implies() const override { return " \xE2\x86\x92 "; }
  std::string Becomes() const override { return "\xE2\x86\x92"; }
  std::string VisibleBlank() const override { return "\xE2\x90\xA3"; }
  std::string EmptyName() const override { return "\"\""; }
  std::string NamesSeparator() const override { return ", "; }
  std::string Ellipsis() const override { return "\xE2\x80\xA6"; }
  Say ChangedCellsNote(bool /*with_deciding_row*/) const override {
    return Say::changed_in_brackets;
  }
  bool ShowsStepTableaux() const override { return false; }
  bool SplitsTable(const Table& table) const override {
    return Groups(table).size() > 1;
  }

  void Begin(const std::string& /*title*/) override {}
  void Heading(int level, const std::string& text) override {
    if (level == 1) {
      out_ << '\n' << ++section_ << ". " << ShowBlanks(text) << '\n';
      indent_ = 3;
    } else {
      out_ << "\n   " << ShowBlanks(text) << '\n';
      indent_ = 5;
    }
    last_ = kHeading;
  }
  void EndPart() override {
    indent_ = 3;
    last_ = kPart;
  }
  void Paragraph(const std::string& text) override {
    if (last_ == kTable || last_ == kPart) out_ << '\n';
    Wrap(text, std::string(indent_, ' '), std::string(indent_, ' '));
    last_ = kParagraph;
  }
  void LabelledParagraph(const std::string& text,
                         std::size_t label_width) override {
    if (last_ == kTable || last_ == kPart) out_ << '\n';
    // A label too wide to hang under leaves the lines at the indent.
    const std::size_t hang = label_width < kWidth / 2 ? label_width : 0;
    Wrap(text, std::string(indent_, ' '), std::string(indent_ + hang, ' '));
    last_ = kParagraph;
  }
  void BeginList() override { ++depth_; }
  void Item(const std::string& text) override {
    const std::string lead(indent_ + 2 * (depth_ - 1) + 2, ' ');
    Wrap(text, lead + "- ", lead + "  ");
  }
  void EndList() override {
    --depth_;
    last_ = kParagraph;
  }
  void WriteTable(const Table& table) override {
    const std::vector<std::size_t> widths = Widths(table);
    const std::string indent(indent_, ' ');
    bool first = true;
    for (const auto& [from, to] : Groups(table)) {
      if (!first || last_ != kHeading) out_ << '\n';
      first = false;
      std::vector<std::size_t> shown;
      for (std::size_t k = 0; k < table.label_columns; ++k) shown.push_back(k);
      for (std::size_t k = from; k < to; ++k) shown.push_back(k);
      WriteRow(table.header, shown, widths, indent);
      for (const auto& row : table.rows) WriteRow(row, shown, widths, indent);
    }
    last_ = kTable;
  }
  void End() override { out_.flush(); }

 private:
  enum Block { kNone, kHeading, kParagraph, kTable, kPart };

  // The cell as shown, blanks and breaks resolved.
  static std::string CellText(const Cell& cell) {
    return ShowBlanks(cell.marked ? "[" + cell.text + "]" : cell.text);
  }

  static std::vector<std::size_t> Widths(const Table& table) {
    std::vector<std::size_t> widths(table.header.size(), 0);
    auto measure = [&widths](const std::vector<Cell>& row) {
      for (std::size_t k = 0; k < row.size() && k < widths.size(); ++k)
        widths[k] = std::max(widths[k], DisplayWidth(CellText(row[k])));
    };
    measure(table.header);
    std::for_each(table.rows.begin(), table.rows.end(), measure);
    return widths;
  }

  // The column groups [from, to) beyond the label columns, each as many
  // columns as fit beside the labels; at least one column each.
  std::vector<std::pair<std::size_t, std::size_t>> Groups(
      const Table& table) const {
    const std::vector<std::size_t> widths = Widths(table);
    std::size_t labels = indent_;
    for (std::size_t k = 0; k < table.label_columns; ++k)
      labels += widths[k] + 2;
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    std::size_t from = table.label_columns;
    while (from < widths.size() || groups.empty()) {
      std::size_t to = from;
      std::size_t used = labels;
      while (to < widths.size() &&
             (to == from || used + widths[to] <= kTableWidth)) {
        used += widths[to] + 2;
        ++to;
      }
      groups.emplace_back(from, to);
      from = to;
    }
    return groups;
  }

  void WriteRow(const std::vector<Cell>& row,
                const std::vector<std::size_t>& shown,
                const std::vector<std::size_t>& widths,
                const std::string& indent) {
    std::string line = indent;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const std::string text = CellText(row[shown[k]]);
      line += text;
      if (k + 1 < shown.size())
        line.append(widths[shown[k]] - DisplayWidth(text) + 2, ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out_ << line << '\n';
  }

  // Writes `text` in lines of at most kWidth columns, the first beginning
  // with `first`, the others with `rest`; it breaks only at blanks of the
  // sentence and between names, so a name longer than a line stands alone
  // on one.
  void Wrap(const std::string& text, const std::string& first,
            const std::string& rest) {
    std::string line = first;
    std::size_t width = DisplayWidth(first);
    bool empty = true;
    bool blank_before = false;  // a blank joins this piece to the last
    std::size_t at = 0;
    while (at <= text.size()) {
      std::size_t end = text.find_first_of(std::string(" ") + kBreak, at);
      if (end == std::string::npos) end = text.size();
      const std::string piece = text.substr(at, end - at);
      const std::size_t glue = blank_before ? 1 : 0;
      const std::size_t piece_width = DisplayWidth(piece);
      if (!empty && width + glue + piece_width > kWidth) {
        out_ << ShowBlanks(line) << '\n';
        line = rest;
        width = DisplayWidth(rest);
        empty = true;
      }
      if (!empty && blank_before) {
        line += ' ';
        ++width;
      }
      line += piece;
      width += piece_width;
      empty = empty && piece.empty();
      blank_before = end < text.size() && text[end] == ' ';
      at = end + 1;
    }
    out_ << ShowBlanks(line) << '\n';
  }

  std::ostream& out_;
  int section_ = 0;
  std::size_t indent_ = 0;
  std::size_t depth_ = 0;
  Block last_ = kNone;
};

}  // namespace

std::vector<std::string> PlainOmissions(const Explanation& e) {
  std::ostringstream unused;
  TextMarkup markup(unused);
  markup.set_language(e.language);
  std::vector<std::string> texts = OmissionTexts(e, markup);
  for (std::string& text : texts) text = ShowBlanks(text);
  return texts;
}

std::string PlainSentence(Language language, Say key,
                          std::initializer_list<Fill> fills) {
  std::ostringstream unused;
  TextMarkup markup(unused);
  markup.set_language(language);
  return ShowBlanks(SaySentence(markup, key, fills));
}

void WriteText(std::ostream& out, const Explanation& e) {
  TextMarkup markup(out);
  WriteDocument(e, markup);
}

}  // namespace lossless

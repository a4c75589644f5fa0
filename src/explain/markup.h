// What an explanation's outline asks of an output format: a few kinds of
// block (heading, paragraph, list, table) and the inline pieces that go in
// them (plain words, names, symbols). Text, LaTeX and HTML each implement
// it; the outline (document.h) decides what is said and in which order.
#ifndef LOSSLESS_EXPLAIN_MARKUP_H_
#define LOSSLESS_EXPLAIN_MARKUP_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "language.h"
#include "stepwise_chase.h"

namespace lossless {

/// A table cell: its content in the format, and how many terminal columns
/// its plain reading takes (for splitting wide tables into column groups).
struct Cell {
  std::string text;
  std::size_t width = 0;
  bool marked = false;  // a cell changed by the chase or by a step
};

/// A table whose first `label_columns` columns label its rows; they are
/// repeated in every part when a wide table is split.
struct Table {
  std::string id;  // unique within the explanation, such as "initial"
  std::size_t label_columns = 0;
  std::vector<Cell> header;
  std::vector<std::vector<Cell>> rows;
  int highlighted_row = -1;  // the deciding row, or -1
};

/// Writes `name` through `piece` (for the text between blanks) and
/// `blank` (for each blank): the blanks of a name are shown by
/// `visible_blank` where they would vanish or be confused (at the start or
/// end, two in a row, a name of blanks), and as `plain_blank` elsewhere.
std::string NameWithBlanks(std::string_view name,
                           std::string (*piece)(std::string_view),
                           const std::string& visible_blank,
                           const std::string& plain_blank);

class Markup {
 public:
  virtual ~Markup() = default;

  // --- Inline pieces; each returns the format's text. ---

  /// Plain words of a sentence.
  virtual std::string Plain(std::string_view words) const = 0;
  /// A name, already in the form to display (see DisplayName), so that it
  /// shows as written: escaped, blanks kept, never reflowed.
  virtual std::string Name(std::string_view name) const = 0;
  /// The symbol `symbol` of column `column` (both from 0).
  virtual std::string Symbol(Sym symbol, int column) const = 0;
  /// The distinguished symbol of a column named by the letter `column`,
  /// and the non-distinguished one of a row `row` in it.
  virtual std::string SymbolPattern(char column) const = 0;
  virtual std::string SymbolPattern(char row, char column) const = 0;
  /// A one-letter variable such as the relation r, and one that stands
  /// for a row or column number.
  virtual std::string Variable(char letter) const = 0;
  virtual std::string Index(char letter) const { return Variable(letter); }
  /// A variable with an index, such as the component Rᵢ.
  virtual std::string Indexed(char letter, char index) const = 0;
  /// Text that stands out, such as "Step 3".
  virtual std::string Strong(const std::string& text) const = 0;
  /// Between a dependency's sides, and between a replaced symbol and the
  /// one that replaces it.
  virtual std::string Implies() const = 0;
  virtual std::string Becomes() const = 0;
  /// How a blank within a name is shown where it would vanish, and how
  /// the empty name is shown.
  virtual std::string VisibleBlank() const = 0;
  virtual std::string EmptyName() const = 0;
  /// Between the names of a component or of a side of a dependency.
  virtual std::string NamesSeparator() const = 0;
  /// After a shortened name's start.
  virtual std::string Ellipsis() const = 0;
  /// After a set of attributes, for its closure (X⁺).
  virtual std::string ClosureMark() const { return "\xE2\x81\xBA"; }

  // --- What the format can show. ---

  /// The sentence that says how changed cells are shown.
  virtual Say ChangedCellsNote(bool with_deciding_row) const = 0;
  /// Whether the tableau is shown after each step (within a size bound).
  virtual bool ShowsStepTableaux() const = 0;
  /// Whether `table` is too wide to show in one piece and is split into
  /// column groups.
  virtual bool SplitsTable(const Table& table) const = 0;

  // --- Blocks, written in order. ---

  virtual void Begin(const std::string& title) = 0;
  /// Level 1 for a section, 2 for a part of one; a part ends at the next
  /// heading or at EndPart.
  virtual void Heading(int level, const std::string& text) = 0;
  virtual void EndPart() = 0;
  virtual void Paragraph(const std::string& text) = 0;
  /// A paragraph that begins with a label ending in ": " (a step's),
  /// formatted by `label_width`'s plain width where a format lays lines
  /// out: its further lines hang under the text after the label.
  virtual void LabelledParagraph(const std::string& text,
                                 std::size_t /*label_width*/) {
    Paragraph(text);
  }
  /// Lists nest: an item may be followed by a list of its own.
  virtual void BeginList() = 0;
  virtual void Item(const std::string& text) = 0;
  virtual void EndList() = 0;
  virtual void WriteTable(const Table& table) = 0;
  virtual void End() = 0;

  /// The language of the sentences said through this markup.
  Language language() const { return language_; }
  void set_language(Language language) { language_ = language; }

 private:
  Language language_ = Language::kEnglish;
};

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_MARKUP_H_

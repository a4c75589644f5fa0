/*
 * Turns a finished Explanation into a document by handing headings, paragraphs, lists and tables
 * to a Markup in reading order. WriteDocument sets the markup's language and runs one Outline,
 * whose Write picks the parts to show from the flags of the explanation: the full text, or the
 * short answer key. Words come from the sentence catalogue through SaySentence, and the names,
 * numbers and symbols put into them have already been through the markup. Outline carries a little
 * state between parts: the legend numbers of long names, fixed at construction, and the choice
 * between labels and spelled-out components, which has to be made before the first tableau is
 * built.
 */
#include "document.h"

#include <algorithm>
#include <map>
#include <utility>

#include "analysis_document.h"
#include "escape.h"

namespace lossless {
namespace {

// The legend of long names stops growing past this many bytes of names.
constexpr std::size_t kMaxLegendBytes = 1'000'000;

// The first `bytes` bytes of `text`, or fewer so that no UTF-8 sequence is
// cut in two.
std::string_view Start(std::string_view text, std::size_t bytes) {
  // This early return also makes text[cut] below a valid index, since from here on cut is less
  // than the size.
  if (bytes >= text.size()) return text;
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it stands on a
  // first byte. For "aé" (61 C3 A9) and 2 bytes, text[2] is A9, the cut moves to 1 and the result
  // is "a". Three moves are enough for a four-byte character and bound the loop on malformed text.
  std::size_t cut = bytes;
  for (int k = 0; k < 3 && cut > 0 &&
                  (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U;
       ++k) {
    --cut;
  }
  return text.substr(0, cut);
}

// The last `bytes` bytes of `text`, or fewer, likewise.
std::string_view End(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text;
  // Mirrors Start: the cut moves forward past continuation bytes, so a split character is dropped
  // from the front. For "éa" (C3 A9 61) and 2 bytes, the cut begins at 1 on A9, moves to 2 and
  // leaves "a".
  std::size_t cut = text.size() - bytes;
  for (int k = 0; k < 3 && cut < text.size() &&
                  (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U;
       ++k) {
    ++cut;
  }
  return text.substr(cut);
}

// Zero takes `many`. A caller that wants other words for none has to test for it first, as Sizes
// does for the dependencies.
Say Count(long long n, Say one, Say many) { return n == 1 ? one : many; }

// Distinct names, each counted once.
NameList Counted(const std::vector<std::string>& names) {
  NameList list(names.size());
  std::transform(names.begin(), names.end(), list.begin(),
                 [](const std::string& name) {
                   return NameCount{name, 1};
                 });
  return list;
}

// Writes one document. It holds references to the explanation, the markup and the bounds, and
// views of the explanation's strings, so all three must outlive it. The flags it sets while
// writing are not reset, so a second document needs a new Outline.
class Outline {
 public:
  Outline(const Explanation& e, Markup& m, const DocumentBounds& bounds)
      : e_(e),
        m_(m),
        bounds_(bounds),
        one_letter_names_(OneLetterNames(e.columns)) {
    // Runs before anything is written because NameText and NameWidth look the numbers up; a name
    // numbered later would appear in full in one place and shortened in another.
    NumberLongNames();
  }

  // The notes on omissions and the legend of long names come before the parts that use them. The
  // answer key branches off after these and closes the document itself.
  void Write() {
    m_.Begin(S(Say::title));
    m_.Paragraph(
        S(e_.lossless ? Say::verdict_lossless : Say::verdict_not_lossless));
    // An answer key gives the reason once, at its end.
    if (!e_.uncovered.empty() && !e_.compact)
      m_.Paragraph(Uncovered(Say::uncovered_one, Say::uncovered_many));
    m_.Paragraph(Sizes());
    Omissions();
    LongNames();
    if (e_.compact) {
      Compact();
      if (e_.analysis) WriteAnalysisSections(*e_.analysis, m_, true);
      m_.End();
      return;
    }
    if (e_.within_limits) {
      // Initial has to come before Steps and Final: through ComponentLegend it sets
      // label_components_, which the component cells of every later tableau read.
      Initial();
      m_.Heading(1, S(Say::heading_rule));
      m_.Paragraph(S(Say::rule));
      // Steps may have been recorded without a final tableau, so the two are tested apart; with a
      // final tableau and no steps, the section still says how the chase ended.
      if (e_.has_final || !e_.chase.steps.empty()) Steps();
      if (e_.has_final) Final();
    }
    if (e_.lossless) {
      DecidingRow();
    } else {
      m_.Heading(1, S(Say::heading_stopped));
      m_.Paragraph(S(e_.has_final ? Say::stopped : Say::stopped_fast));
      // An attribute in no component is reason enough by itself, so the counterexample is shown
      // just where there is none.
      if (!e_.uncovered.empty()) {
        m_.Heading(1, S(Say::heading_uncovered));
        m_.Paragraph(
            Uncovered(Say::uncovered_column_one, Say::uncovered_column_many));
      } else if (e_.has_counterexample) {
        Counterexample();
      }
      Repair();
    }
    if (e_.analysis) WriteAnalysisSections(*e_.analysis, m_, false);
    m_.End();
  }

 private:
  // The result is in the format's markup, so it can be a fill of another sentence but must not go
  // through Plain again.
  std::string S(Say key, std::initializer_list<Fill> fills = {}) const {
    return SaySentence(m_, key, fills);
  }
  std::string Number(long long n) const {
    return m_.Plain(Grouped(n, m_.language()));
  }

  // The sentence `one` or `many` on the attributes in no component, named
  // in prose ("C és D").
  std::string Uncovered(Say one, Say many) const {
    // REQUIRES: e_.uncovered is not empty, because the article is taken from its first name. Each
    // caller tests this before calling.
    const NameList names = Counted(e_.uncovered);
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
      // The last name is joined by the "and" of the language and the others by the separator: for
      // three names, k = 1 gets the separator and k = 2 the "and"; for two names, k = 1 is already
      // the last.
      if (k > 0)
        text += k + 1 == names.size() ? S(Say::list_and) : m_.NamesSeparator();
      text += NameText(names[k].name);
    }
    return S(e_.uncovered.size() == 1 ? one : many,
             {{"names", text, ArticleOfName(DisplayName(e_.uncovered[0]))},
              {"r", m_.Variable('r')}});
  }

  // Numbers from 0 as a list counted from 1, with the last joined by "and"
  // and, in Hungarian, each with its article: "az 1., a 2. és a 4.".
  std::string NumberList(const std::vector<int>& numbers) const {
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      if (k > 0) {
        text += k + 1 == numbers.size() ? S(Say::list_and) : m_.Plain(", ");
      }
      // The same numbered form serves the rows of a change and the steps of a proof; both come in
      // counted from 0, hence the + 1.
      text += S(Say::row_number, {{"row", Number(numbers[k] + 1)}});
    }
    return text;
  }

  // A set of names in braces, as in {A, B}.
  std::string SetText(const NameList& names) const {
    return m_.Plain("{") + NamesText(names) + m_.Plain("}");
  }

  std::string Sizes() const {
    auto count = [this](long long n, Say one, Say many) {
      return S(Count(n, one, many), {{"count", Number(n)}});
    };
    // Having no dependencies has its own wording, since Count would send zero to the plural with
    // the figure 0.
    if (e_.dependency_count == 0) {
      return S(Say::sizes,
               {{"components", count(e_.component_count, Say::components_one,
                                     Say::components_many)},
                {"attributes", count(e_.attribute_count, Say::attributes_one,
                                     Say::attributes_many)},
                {"dependencies", S(Say::dependencies_none)}});
    }
    return S(Say::sizes,
             {{"components", count(e_.component_count, Say::components_one,
                                   Say::components_many)},
              {"attributes", count(e_.attribute_count, Say::attributes_one,
                                   Say::attributes_many)},
              {"dependencies", count(e_.dependency_count, Say::dependencies_one,
                                     Say::dependencies_many)}});
  }

  void Omissions() {
    const std::vector<std::string> texts = OmissionTexts(e_, m_);
    if (texts.empty()) return;
    m_.Paragraph(S(Say::left_out));
    m_.BeginList();
    for (const std::string& text : texts) m_.Item(text);
    m_.EndList();
  }

  // --- Names. ---

  // Every long name gets a number, in order of first use, for its legend.
  void NumberLongNames() {
    // The number is worked out before the insertion, so the first long name gets 1 and sits at
    // long_names_[0]; the legend relies on number = index + 1. A name met again fails to insert
    // and gets no second entry. Length is measured in bytes of the name as stored, not as
    // displayed.
    auto add = [this](const std::string& name) {
      if (name.size() > bounds_.long_name &&
          long_number_.emplace(name, long_number_.size() + 1).second) {
        long_names_.push_back(&name);
      }
    };
    // The order of these calls fixes the numbering. Names in components and dependencies are not
    // added here; NameText finds them by their text when they equal a name that is.
    std::for_each(e_.columns.begin(), e_.columns.end(), add);
    std::for_each(e_.repair.begin(), e_.repair.end(), add);
    std::for_each(e_.repair_dropped.begin(), e_.repair_dropped.end(), add);
    std::for_each(e_.uncovered.begin(), e_.uncovered.end(), add);
    std::for_each(e_.row_labels.begin(), e_.row_labels.end(), add);
  }

  // A name as the format shows it: through DisplayName, and shortened to
  // its start and its legend number when it is long.
  std::string NameText(const std::string& name) const {
    // The lookup uses the stored name, while the part shown is cut from its displayed form. With
    // long_name at 40, a longer name numbered 3 appears as its first 20 bytes or slightly fewer,
    // the ellipsis and "[3]".
    const std::string shown = DisplayName(name);
    if (shown.empty()) return m_.EmptyName();
    const auto found = long_number_.find(name);
    if (found == long_number_.end()) return m_.Name(shown);
    return m_.Name(Start(shown, bounds_.long_name / 2)) + m_.Ellipsis() +
           m_.Plain("[" + std::to_string(found->second) + "]");
  }

  // The plain width of NameText(name).
  std::size_t NameWidth(const std::string& name) const {
    // Has to follow the same cases as NameText, or table columns stop lining up. The 3 stands for
    // the two brackets and one place for the ellipsis, so the tail of name 12 counts as 3 + 2 = 5.
    const std::string shown = DisplayName(name);
    const auto found = long_number_.find(name);
    if (found == long_number_.end()) return DisplayWidth(TerminalText(shown));
    return DisplayWidth(TerminalText(Start(shown, bounds_.long_name / 2))) + 3 +
           std::to_string(found->second).size();
  }

  // A list of names as read, a name repeated in it given once with its
  // count.
  std::string NamesText(const NameList& names) const {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (k > 0) text += m_.NamesSeparator();
      const std::string name = NameText(names[k].name);
      text += names[k].count == 1
                  ? name
                  : S(Say::repeated_name,
                      {{"name", name}, {"count", Number(names[k].count)}});
    }
    return text;
  }

  // About the plain width of NamesText(names), or more than
  // bounds_.long_component when it is long.
  std::size_t NamesWidth(const NameList& names) const {
    std::size_t width = 0;
    for (const NameCount& name : names) {
      width += NameWidth(name.name) + 1 +
               (name.count == 1 ? 0 : 10 + std::to_string(name.count).size());
      if (width > bounds_.long_component) break;
    }
    // Each name added one place for a separator after it, and the last has none: A and B count 2 +
    // 2 - 1 = 3. The test keeps an empty list at 0, where the unsigned subtraction would wrap to a
    // huge width.
    return width > 0 ? width - 1 : 0;
  }

  void LongNames() {
    if (long_names_.empty()) return;
    m_.Paragraph(S(Say::long_names));
    m_.BeginList();
    std::size_t bytes = 0;
    // The total is tested before an entry is written, so the entry that crosses the bound is still
    // listed whole. What counts is the size of the text with its markup.
    for (std::size_t k = 0; k < long_names_.size() && bytes < kMaxLegendBytes;
         ++k) {
      const std::string shown = DisplayName(*long_names_[k]);
      std::string text;
      if (shown.size() <= bounds_.max_name) {
        text = m_.Name(shown);
      } else {
        const std::string_view start = Start(shown, bounds_.max_name / 2);
        const std::string_view end = End(shown, bounds_.max_name / 2);
        // The bytes left out are worked out from the pieces as cut, because Start and End may
        // return less than half of max_name to keep characters whole. For 1000 bytes and a
        // max_name of 200, two pieces of 100 leave 800; if the start shrinks to 99, the figure is
        // 801. The name is longer than max_name here, so the subtraction cannot go below zero.
        text = S(Say::name_cut,
                 {{"start", m_.Name(start)},
                  {"left_out", Number(static_cast<long long>(
                                   shown.size() - start.size() - end.size()))},
                  {"end", m_.Name(end)}});
      }
      bytes += text.size();
      // The label is rebuilt from the position, which equals the number NumberLongNames stored for
      // the name.
      m_.Item(S(Say::legend_entry,
                {{"label", m_.Plain("[" + std::to_string(k + 1) + "]")},
                 {"text", text}}));
    }
    m_.EndList();
  }

  // --- Pieces of sentences. ---

  std::string ComponentText(int row) const {
    return NamesText(e_.components[static_cast<std::size_t>(row)]);
  }

  // A dependency as written; an empty left side as ∅; the names of a side
  // run together where every name is one letter (DE → C).
  std::string DependencyText(int k) const {
    const auto at = static_cast<std::size_t>(k);
    const auto side = [this](const NameList& names) {
      if (names.empty()) return m_.Plain("\xE2\x88\x85");
      // Running names together is readable just when each is one letter; with longer names, AB and
      // C could not be told from A and BC.
      if (!one_letter_names_) return NamesText(names);
      // A name repeated on a side is written as often as it was read, so A twice and then B gives
      // "AAB"; NamesText would give a count instead.
      std::string text;
      for (const NameCount& name : names)
        for (long long n = 0; n < name.count; ++n) text += NameText(name.name);
      return text;
    };
    return side(e_.left_sides[at]) + m_.Implies() + side(e_.right_sides[at]);
  }

  std::string ColumnLabel(int column) const {
    std::string label = m_.Plain(std::to_string(column + 1) + " ") +
                        NameText(e_.columns[static_cast<std::size_t>(column)]);
    // Columns from attribute_columns on are not attributes of the schema. With four attributes,
    // the column at index 4 is shown as 5, its name and a star.
    if (column >= e_.attribute_columns) label += m_.Plain("*");
    return label;
  }

  // The width repeats the pieces of ColumnLabel without markup: number, blank, name and star.
  // Column index 11, named AB and beyond the attributes, takes 2 + 1 + 2 + 1 = 6 places. A change
  // to the label needs the same change here.
  Cell ColumnCell(int column) const {
    const std::size_t unknown = column >= e_.attribute_columns ? 1 : 0;
    return {ColumnLabel(column),
            std::to_string(column + 1).size() + 1 +
                NameWidth(e_.columns[static_cast<std::size_t>(column)]) +
                unknown,
            false};
  }

  // The width is that of the plain symbol, since the text from the markup may hold more characters
  // than are seen. A marked cell reserves two further places.
  Cell SymbolCell(Sym symbol, int column, bool marked) const {
    const std::string plain = SymbolText(symbol, column);
    return {m_.Symbol(symbol, column), plain.size() + (marked ? 2 : 0), marked};
  }

  std::string StepText(int s, bool with_pass) const {
    const Step& step = e_.chase.steps[static_cast<std::size_t>(s)];
    const ColumnDependency& dep =
        e_.dependencies[static_cast<std::size_t>(step.dependency)];
    std::string agreed;
    // step.agreed runs parallel to dep.left: entry k is the symbol both rows hold in column
    // dep.left[k], and the two must have the same length.
    for (std::size_t k = 0; k < dep.left.size(); ++k) {
      const int column = dep.left[k];
      if (k > 0) agreed += m_.Plain(", ");
      agreed +=
          S(Say::agreed,
            {{"name", NameText(e_.columns[static_cast<std::size_t>(column)])},
             {"symbol", m_.Symbol(step.agreed[k], column)}});
    }
    // With an empty left side there are no columns to agree on and `agreed` stays empty, so such a
    // step needs a sentence that does not list any.
    const bool empty = dep.left.empty();
    const Say key = with_pass ? (empty ? Say::step_empty_left_with_pass
                                       : Say::step_with_pass)
                              : (empty ? Say::step_empty_left : Say::step);
    return S(key, {{"step",
                    m_.Strong(S(Say::step_label, {{"step", Number(s + 1)}}))},
                   {"pass", Number(step.pass)},
                   {"dependency", DependencyText(step.dependency)},
                   {"row_i", Number(step.row_i + 1)},
                   {"row_j", Number(step.row_j + 1)},
                   {"agreed", agreed}});
  }

  std::string ChangeText(const Change& change) const {
    const auto at = static_cast<std::size_t>(change.column);
    const std::string column =
        S(Say::column_label,
          {{"column", Number(change.column + 1)},
           {"name",
            NameText(e_.columns[at]) +
                m_.Plain(change.column >= e_.attribute_columns ? "*" : "")}});
    // One Change covers one column and all the rows in which the step replaced the same symbol, so
    // the wording turns on the number of rows.
    return S(change.rows.size() == 1 ? Say::change_one : Say::change_many,
             {{"column", column},
              {"from", m_.Symbol(change.from, change.column)},
              {"becomes", m_.Becomes()},
              {"to", m_.Symbol(change.to, change.column)},
              {"rows", NumberList(change.rows)},
              {"cells", Number(static_cast<long long>(change.rows.size()))}});
  }

  // A step and its changes; the step's further lines hang under the text
  // after its label.
  void WriteStep(int s, bool with_pass, const std::vector<int>& changes) {
    const std::string text = StepText(s, with_pass);
    // The indent runs to just after the first colon and blank: a text beginning "Step 3: " would
    // hang by 8. Where a translation has no such colon, the further lines get no indent.
    const std::size_t colon = text.find(": ");
    m_.LabelledParagraph(text, colon == std::string::npos
                                   ? 0
                                   : DisplayWidth(text.substr(0, colon + 2)));
    m_.BeginList();
    for (int id : changes)
      m_.Item(ChangeText(e_.chase.changes[static_cast<std::size_t>(id)]));
    m_.EndList();
  }

  // --- Tableaux. ---

  bool LabelsComponents() const {
    // One long component is enough to switch every row to its label, so the component column reads
    // the same way throughout.
    return std::any_of(e_.components.begin(), e_.components.end(),
                       [this](const NameList& names) {
                         return NamesWidth(names) > bounds_.long_component;
                       });
  }

  std::string LabelText(int row) const {
    return NameText(e_.row_labels[static_cast<std::size_t>(row)]);
  }

  // The row's label, and the component's names after it where they fit.
  Cell ComponentCell(int row) const {
    // Relies on label_components_ having been set by ComponentLegend. When the names are spelled
    // out, the 2 counts the parentheses: R1 with names three places wide takes 2 + 3 + 2 = 7.
    const auto& names = e_.components[static_cast<std::size_t>(row)];
    const std::size_t label =
        NameWidth(e_.row_labels[static_cast<std::size_t>(row)]);
    if (label_components_) return {LabelText(row), label, false};
    return {LabelText(row) + m_.Plain("(") + ComponentText(row) + m_.Plain(")"),
            label + NamesWidth(names) + 2, false};
  }

  // A cell is marked where it differs from `before`, which must have the same rows and columns as
  // `grid`; null marks nothing. A `highlighted` of -1 picks out no row. The two label columns are
  // the row number and the component, ahead of the symbols.
  Table Tableau(const std::string& id, const Grid& grid, const Grid* before,
                int highlighted) const {
    Table table;
    table.id = id;
    table.label_columns = 2;
    table.highlighted_row = highlighted;
    const std::string row_word = S(Say::row_header);
    const std::string component_word = S(Say::component_header);
    // Header widths are measured on the catalogue's text, not on the result of S, which may
    // already contain markup.
    table.header = {
        {row_word, DisplayWidth(SentenceText(Say::row_header, m_.language()))},
        {component_word,
         DisplayWidth(SentenceText(Say::component_header, m_.language()))}};
    for (int c = 0; c < grid.columns(); ++c)
      table.header.push_back(ColumnCell(c));
    for (int r = 0; r < grid.rows(); ++r) {
      std::vector<Cell> row = {
          {Number(r + 1), std::to_string(r + 1).size(), false},
          ComponentCell(r)};
      for (int c = 0; c < grid.columns(); ++c) {
        const bool marked =
            before != nullptr && grid.at(r, c) != before->at(r, c);
        row.push_back(SymbolCell(grid.at(r, c), c, marked));
      }
      table.rows.push_back(std::move(row));
    }
    return table;
  }

  void Show(const Table& table) {
    // The note on how a wide table is split is given once, ahead of the first table that needs it,
    // whichever section that is in.
    if (m_.SplitsTable(table) && !told_groups_) {
      m_.Paragraph(S(Say::column_groups));
      told_groups_ = true;
    }
    m_.WriteTable(table);
  }

  void Initial() {
    m_.Heading(1, S(Say::heading_initial));
    std::string intro =
        S(Say::tableau_intro,
          {{"a", m_.SymbolPattern('j')},
           {"b", m_.SymbolPattern('i', 'j')},
           {"i", m_.Index('i')},
           {"j", m_.Index('j')},
           {"order",
            S(e_.schema_order ? Say::order_schema : Say::order_appearance)}});
    // There are columns past the attributes when dependencies use names that the schema does not
    // have; their star is explained just in that case.
    if (static_cast<int>(e_.columns.size()) > e_.attribute_columns)
      intro += m_.Plain(" ") + S(Say::unknown_columns);
    if (HasHiddenBlanks()) {
      intro += m_.Plain(" ") +
               S(Say::blanks_shown,
                 {{"blank", m_.VisibleBlank()}, {"empty", m_.EmptyName()}});
    }
    m_.Paragraph(intro);
    // Must precede the call to Tableau, whose component cells depend on the choice made here.
    ComponentLegend();
    Show(Tableau("initial", e_.initial, nullptr, -1));
  }

  // Where components are too long for the tableaux, the legend of their
  // labels.
  void ComponentLegend() {
    // Decides for the whole document whether component cells hold labels alone. Both Initial and
    // Compact call this before their first tableau; the legend is written just when the labels
    // have to stand in for the names.
    label_components_ = LabelsComponents();
    if (label_components_) {
      m_.Paragraph(S(Say::component_legend));
      m_.BeginList();
      for (int r = 0; r < static_cast<int>(e_.components.size()); ++r) {
        m_.Item(S(Say::legend_entry,
                  {{"label", LabelText(r)}, {"text", ComponentText(r)}}));
      }
      m_.EndList();
    }
  }

  bool HasHiddenBlanks() const {
    return std::any_of(
        e_.columns.begin(), e_.columns.end(), [](const std::string& name) {
          // Emptiness is tested first because front() and back() are undefined on an empty string.
          // A single blank between words is visible and does not count; one at either end, or two
          // in a row, does.
          return name.empty() || name.front() == ' ' || name.back() == ' ' ||
                 name.find("  ") != std::string::npos;
        });
  }

  void Steps() {
    const StepwiseResult& chase = e_.chase;
    m_.Heading(1, S(Say::heading_steps));
    std::string intro = S(Say::steps_intro);
    // The cast comes first so that the whole product is computed in long long. Ten steps on 4 rows
    // and 5 columns make 200 cells, and this total, not the size of one tableau, is held against
    // max_step_cells.
    const long long cells = static_cast<long long>(chase.steps.size()) *
                            e_.initial.rows() * e_.initial.columns();
    const bool tableaux = m_.ShowsStepTableaux() && !chase.steps.empty();
    const bool within = cells <= bounds_.max_step_cells;
    if (tableaux) {
      intro += m_.Plain(" ") +
               (within ? S(Say::steps_tableaux)
                       : S(Say::steps_no_tableaux,
                           {{"cells", Number(bounds_.max_step_cells)}}));
    }
    m_.Paragraph(intro);
    // The tableaux between the steps are rebuilt by replaying the recorded changes on a copy of
    // the initial one, so the steps have to be visited in order with none skipped.
    Grid grid = e_.initial;
    int pass = 0;
    for (int s = 0; s < static_cast<int>(chase.steps.size()); ++s) {
      const Step& step = chase.steps[static_cast<std::size_t>(s)];
      // Starting from 0 means "no pass yet": a heading is written when the pass number changes,
      // and the part is closed after the loop just when one was opened.
      if (step.pass != pass) {
        pass = step.pass;
        m_.Heading(2, S(Say::pass_heading, {{"pass", Number(pass)}}));
      }
      std::vector<int> ids;
      // Taken before the step's changes are applied, so that the comparison marks exactly what
      // this step altered. Without tableaux to show, an empty Grid avoids a copy for each step.
      const Grid before = tableaux && within ? grid : Grid();
      for (const Change& change : chase.ChangesOf(s)) {
        // The id is the position of the change in chase.changes, found by subtracting addresses.
        // This holds because the loop variable is a reference; a copy of the change would make the
        // subtraction meaningless.
        ids.push_back(static_cast<int>(&change - chase.changes.data()));
        for (int r : change.rows) grid.at(r, change.column) = change.to;
      }
      WriteStep(s, false, ids);
      if (tableaux && within)
        Show(Tableau("step" + std::to_string(s + 1), grid, &before, -1));
    }
    if (pass > 0) m_.EndPart();
    // A chase that was cut short has no final number of passes to report, so the closing sentences
    // are skipped.
    if (!chase.finished) {
      m_.Paragraph(S(Say::steps_stopped, {{"work", Number(chase.work)}}));
      return;
    }
    if (!chase.all_recorded) m_.Paragraph(S(Say::further_steps));
    m_.Paragraph(
        S(Count(chase.passes, Say::chase_ends_one, Say::chase_ends_many),
          {{"passes", Number(chase.passes)}}));
  }

  void Final() {
    m_.Heading(1, S(Say::heading_final));
    const bool deciding = e_.lossless && e_.deciding_row >= 0;
    if (!e_.chase.changes.empty()) {
      // With no recorded changes the note on changed cells is left out. Where the format has a
      // different note for a deciding row, that row still gets its explanation from
      // deciding_green.
      m_.Paragraph(S(m_.ChangedCellsNote(deciding)));
    } else if (deciding &&
               m_.ChangedCellsNote(true) != m_.ChangedCellsNote(false)) {
      m_.Paragraph(S(Say::deciding_green));
    }
    // Compared with the initial tableau, so the marks show everything the whole chase changed and
    // not just the last step.
    Show(Tableau("final", e_.chase.final, &e_.initial,
                 deciding ? e_.deciding_row : -1));
  }

  // --- The verdict's reasons. ---

  void DecidingRow() {
    // The cases run from the least known about the row to the most. Each returns early, and the
    // later ones use fields the earlier tests have ruled in: deciding_change is used as an index
    // just after has_proof is known to hold.
    m_.Heading(1, S(Say::heading_deciding));
    const std::string row = Number(e_.deciding_row + 1);
    if (e_.deciding_by == Deciding::kPaths) {
      m_.Paragraph(S(Say::deciding_by_paths, {{"row", row}}));
      return;
    }
    if (e_.deciding_by != Deciding::kTextbook) {
      m_.Paragraph(S(e_.deciding_lowest ? Say::deciding_in_row_order
                                        : Say::deciding_by_fast_chase,
                     {{"row", row},
                      {"reason", S(e_.deciding_by == Deciding::kStopped
                                       ? Say::reason_stopped
                                       : Say::reason_too_large)}}));
      return;
    }
    const std::string component = LabelText(e_.deciding_row);
    // A negative first_row_change means that no recorded change was needed to complete a row, so
    // there is no step to name.
    if (e_.chase.first_row_change < 0) {
      const std::string& label =
          e_.row_labels[static_cast<std::size_t>(e_.deciding_row)];
      m_.Paragraph(
          S(Say::deciding_from_start,
            {{"row", row},
             {"component", component, ArticleOfName(DisplayName(label))}}));
      return;
    }
    if (!e_.has_proof) {
      // The completing change lies beyond those recorded.
      m_.Paragraph(S(Say::proof_left_out,
                     {{"changes", Number(static_cast<long long>(
                                      e_.limits.stepwise.max_changes))}}));
      return;
    }
    const Change& last =
        e_.chase.changes[static_cast<std::size_t>(e_.deciding_change)];
    const Step& step = e_.chase.steps[static_cast<std::size_t>(last.step)];
    std::string text =
        S(Say::deciding_after_step, {{"row", row},
                                     {"component", component},
                                     {"step", Number(last.step + 1)},
                                     {"pass", Number(step.pass)}});
    // Later steps are mentioned if changes follow the deciding one or some were not recorded. With
    // the deciding change at index 4 of 7, 5 < 7 and the sentence is added; at index 6 it depends
    // on all_recorded.
    if (e_.deciding_change + 1 < static_cast<int>(e_.chase.changes.size()) ||
        !e_.chase.all_recorded) {
      text += m_.Plain(" ") + S(Say::later_steps);
    }
    // The steps of the proof by their numbers alone: they are written out
    // above.
    std::vector<int> steps;
    // The proof lists changes, and several may belong to one step. Changes 0, 1 and 3 from steps
    // 0, 0 and 2 give steps 0 and 2, shown as 1 and 3. Neighbours alone are compared, so the
    // changes of a step must stand together in the proof.
    for (int id : e_.proof) {
      const int s = e_.chase.changes[static_cast<std::size_t>(id)].step;
      if (steps.empty() || steps.back() != s) steps.push_back(s);
    }
    m_.Paragraph(text + m_.Plain(" ") +
                 S(steps.size() == 1 ? Say::proof_one : Say::proof_many,
                   {{"steps", NumberList(steps)}}));
  }

  // Entry k of a tuple belongs to columns[k], which gives both its header and the column its
  // symbol is written for; a tuple must not be longer than `columns`. Nothing is marked and there
  // are no label columns.
  Table Relation(const std::string& id, const std::vector<int>& columns,
                 const std::vector<std::vector<Sym>>& tuples) const {
    Table table;
    table.id = id;
    for (int c : columns) table.header.push_back(ColumnCell(c));
    for (const auto& tuple : tuples) {
      std::vector<Cell> row;
      for (std::size_t k = 0; k < tuple.size(); ++k)
        row.push_back(SymbolCell(tuple[k], columns[k], false));
      table.rows.push_back(std::move(row));
    }
    return table;
  }

  void Counterexample() {
    m_.Heading(1, S(Say::heading_counterexample));
    const std::string r = m_.Variable('r');
    m_.Paragraph(S(Say::counterexample_intro, {{"r", r}}));
    std::vector<int> all(e_.columns.size());
    for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
    const std::vector<std::vector<Sym>> tuples = RelationTuples(e_);
    Show(Relation("relation", all, tuples));
    m_.Paragraph(S(Say::projections_intro));
    // Projection i belongs to component i, so the label and the names are taken from row_labels
    // and components at the same index.
    for (std::size_t i = 0; i < e_.projections.size(); ++i) {
      // The component as the tableau shows it: R1(A, B).
      const std::string& label = e_.row_labels[i];
      m_.Paragraph(S(Say::projection,
                     {{"component",
                       NameText(label) + m_.Plain("(") +
                           ComponentText(static_cast<int>(i)) + m_.Plain(")"),
                       ArticleOfName(DisplayName(label))}}));
      Show(Relation("projection" + std::to_string(i + 1),
                    e_.projections[i].columns, e_.projections[i].tuples));
    }
    m_.Paragraph(S(Say::join_holds));
    // Attributes come first among the columns, so the first attribute_columns indexes are the
    // schema. The extra tuple has the distinguished symbol in each of them: with four attributes
    // and one further column, it has four entries.
    const std::vector<int> attributes(all.begin(),
                                      all.begin() + e_.attribute_columns);
    Show(Relation("extra", attributes,
                  {std::vector<Sym>(attributes.size(), kDistinguished)}));
    m_.Paragraph(S(Say::not_in_relation, {{"r", r}}));
  }

  void Repair() {
    m_.Heading(1, S(Say::heading_repair));
    if (!e_.has_repair) {
      m_.Paragraph(S(Say::repair_left_out));
      return;
    }
    const std::string component = e_.repair.empty()
                                      ? S(Say::repair_no_attributes)
                                      : SetText(Counted(e_.repair));
    // The article of the set is that of its first name ("az" for ∅).
    const std::string_view article =
        e_.repair.empty() ? std::string_view("az")
                          : ArticleOfName(DisplayName(e_.repair[0]));
    using Size = Explanation::RepairSize;
    const std::string sets =
        S(Count(e_.repair_sets_tried, Say::sets_one, Say::sets_many),
          {{"count", Number(e_.repair_sets_tried)}});
    std::string text;
    // A partial search is told first, whatever repair_size says: if 6 of 10 attributes were tried,
    // the text gives both figures and makes no statement about size.
    if (e_.repair_tried < e_.attribute_count) {
      text =
          S(Say::repair_partial, {{"component", component, article},
                                  {"tried", Number(e_.repair_tried)},
                                  {"attributes", Number(e_.attribute_count)}});
    } else if (e_.repair_size == Size::kWholeSchema) {
      text = S(Say::repair_whole_schema, {{"component", component}});
    } else if (e_.repair_size == Size::kSmallest) {
      text = S(Say::repair_smallest,
               {{"component", component, article}, {"sets", sets}});
    } else if (e_.repair_size == Size::kSearched) {
      // This case alone names the attributes that were dropped, beside the number of sets tried.
      text = S(Say::repair_searched,
               {{"component", component, article},
                {"sets", sets},
                {"dropped", SetText(Counted(e_.repair_dropped))}});
    } else {
      text = S(Say::repair, {{"component", component, article}});
    }
    if (e_.repair_is_key) text += m_.Plain(" ") + S(Say::repair_is_key);
    if (!e_.uncovered.empty()) {
      text += m_.Plain(" ") +
              Uncovered(Say::repair_holds_one, Say::repair_holds_many);
    }
    m_.Paragraph(text);
  }

  // --- The answer key (--compact). ---

  void Compact() {
    // Keeps the order of the full text but with each step and its changes in one list item, no
    // tableaux between steps and no introductions. The reason for the verdict closes it, even when
    // the input is too large for tableaux.
    if (e_.within_limits) {
      m_.Heading(1, S(Say::heading_initial));
      ComponentLegend();
      Show(Tableau("initial", e_.initial, nullptr, -1));
      const StepwiseResult& chase = e_.chase;
      // Here steps are shown only if has_steps says so; an empty list would otherwise leave a
      // heading with nothing below it.
      if (e_.has_steps && !chase.steps.empty()) {
        m_.Heading(1, S(Say::heading_steps));
        m_.BeginList();
        for (int s = 0; s < static_cast<int>(chase.steps.size()); ++s) {
          const Step& step = chase.steps[static_cast<std::size_t>(s)];
          std::string changes;
          for (const Change& change : chase.ChangesOf(s)) {
            if (!changes.empty()) changes += m_.Plain("; ");
            changes += ChangeText(change);
          }
          m_.Item(S(Say::compact_step,
                    {{"step",
                      m_.Strong(S(Say::step_label, {{"step", Number(s + 1)}}))},
                     {"dependency", DependencyText(step.dependency)},
                     {"row_i", Number(step.row_i + 1)},
                     {"row_j", Number(step.row_j + 1)},
                     {"changes", changes}}));
        }
        m_.EndList();
      }
      if (e_.has_final) {
        m_.Heading(1, S(Say::heading_final));
        const bool deciding = e_.lossless && e_.deciding_row >= 0;
        Show(Tableau("final", chase.final, &e_.initial,
                     deciding ? e_.deciding_row : -1));
      }
    }
    m_.Paragraph(CompactReason());
  }

  // The verdict's reason in one sentence.
  std::string CompactReason() const {
    if (!e_.lossless) {
      return e_.uncovered.empty()
                 ? S(Say::compact_lossy)
                 : Uncovered(Say::uncovered_one, Say::uncovered_many);
    }
    const std::string row = Number(e_.deciding_row + 1);
    // A component and a step are named when the textbook chase decided and the tableaux are shown.
    // Otherwise, or if no deciding change is known, control falls through to the last sentence,
    // which gives the row alone.
    if (e_.deciding_by == Deciding::kTextbook && e_.within_limits) {
      const std::string component = LabelText(e_.deciding_row);
      if (e_.chase.first_row_change < 0) {
        return S(Say::compact_lossless_start,
                 {{"row", row}, {"component", component}});
      }
      if (e_.deciding_change >= 0) {
        const Change& last =
            e_.chase.changes[static_cast<std::size_t>(e_.deciding_change)];
        return S(Say::compact_lossless_step, {{"row", row},
                                              {"component", component},
                                              {"step", Number(last.step + 1)}});
      }
    }
    return S(Say::compact_lossless, {{"row", row}});
  }

  const Explanation& e_;
  Markup& m_;
  const DocumentBounds& bounds_;
  // From a long name as stored to its legend number, from 1. The keys are views into the strings
  // of e_, as the pointers in long_names_ are, so those strings must not change while the document
  // is written.
  std::map<std::string_view, std::size_t> long_number_;
  std::vector<const std::string*> long_names_;
  // Set by ComponentLegend and read by ComponentCell; until then component cells would spell out
  // every name.
  bool label_components_ = false;
  bool told_groups_ = false;
  // Taken from the columns once, so that every dependency in the document is written in the same
  // style.
  bool one_letter_names_;
};

}  // namespace

// The language has to be set before Write runs, because sentences and the grouping of digits read
// it back from the markup.
void WriteDocument(const Explanation& e, Markup& markup,
                   const DocumentBounds& bounds) {
  markup.set_language(e.language);
  Outline(e, markup, bounds).Write();
}

std::string SaySentence(const Markup& markup, Say key,
                        std::initializer_list<Fill> fills) {
  // The variables of the formulas (X → Y, Z, Rᵢ), as the format sets
  // them, wherever a sentence names one.
  std::vector<Fill> all(fills);
  const std::string_view text = SentenceText(key, markup.language());
  // The prefix is searched for first so that the variables are set just for sentences with such a
  // place. They are added after the caller's own fills.
  if (text.find("{var_") != std::string_view::npos) {
    all.push_back({"var_x", markup.Variable('X')});
    all.push_back({"var_y", markup.Variable('Y')});
    all.push_back({"var_z", markup.Variable('Z')});
    all.push_back({"var_a", markup.Variable('A')});
    all.push_back({"var_ri", markup.Indexed('R', 'i')});
  }
  // The function passed here turns the catalogue's plain words into the format's markup; the fills
  // arrive already converted by the callers.
  return FillPlaces(text, all, [&markup](std::string_view words) {
    return markup.Plain(words);
  });
}

bool OneLetterNames(const std::vector<std::string>& names) {
  // A name counts if one UTF-8 character spans all its bytes; malformed and empty names do not.
  // Any character beyond ASCII is accepted, but within ASCII just letters: setting bit 0x20 maps
  // 'A' (0x41) to 'a' (0x61), while '1' (0x31) stays below 'a'. An empty list of names gives true.
  return std::all_of(names.begin(), names.end(), [](const std::string& name) {
    char32_t code = 0;
    std::size_t length = 0;
    if (name.empty() || !NextUtf8(name, 0, &code, &length) ||
        length != name.size())
      return false;
    return code >= 0x80 || ((code | 0x20U) >= 'a' && (code | 0x20U) <= 'z');
  });
}

std::string Grouped(long long number, Language language) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  // The language decides both the mark and how many digits a number needs before it is grouped.
  // The sign is kept out of `digits`, so it neither counts as a digit nor shifts the groups.
  const LanguageRow& row = RowOf(language);
  if (digits.size() < row.group_from_digits)
    return (number < 0 ? "-" : "") + digits;
  // Working from the right keeps the positions still to come unchanged by the insertions. For
  // 1234567, marks go in at 4 and then at 1, and the loop stops at 1. For 123456 it stops at 3, so
  // no mark lands in front of the first digit.
  for (std::size_t at = digits.size(); at > 3; at -= 3)
    digits.insert(at - 3, row.group_mark);
  return (number < 0 ? "-" : "") + digits;
}

std::vector<std::string> OmissionTexts(const Explanation& e, const Markup& m) {
  auto number = [&m](long long n) { return m.Plain(Grouped(n, m.language())); };
  auto count = [&](long long n, Say one, Say many) {
    return SaySentence(m, Count(n, one, many), {{"count", number(n)}});
  };
  std::vector<std::string> texts;
  // Gives one text per omission, in the order recorded. What `figure` counts depends on the kind:
  // columns for the tableaux, work done for a stopped chase or the repair, and changes for
  // kChanges.
  for (const Omission& o : e.omissions) {
    switch (o.kind) {
      case Omission::kTableaux:
        texts.push_back(SaySentence(
            m, Say::left_out_tableaux,
            {{"components", count(e.component_count, Say::components_one,
                                  Say::components_many)},
             {"columns", number(o.figure)},
             {"dependencies", count(e.dependency_count, Say::dependencies_one,
                                    Say::dependencies_many)},
             {"max_rows", number(e.limits.max_rows)},
             {"max_columns", number(e.limits.max_columns)},
             {"max_dependencies", number(e.limits.max_dependencies)}}));
        break;
      case Omission::kStopped:
        // A stopped chase needs two wordings because the verdict still stands and differs. The
        // count given is of the changes recorded up to then.
        texts.push_back(SaySentence(
            m, e.lossless ? Say::left_out_stopped : Say::left_out_stopped_lossy,
            {{"changes", count(static_cast<long long>(e.chase.changes.size()),
                               Say::changes_one, Say::changes_many)},
             {"work", number(o.figure)}}));
        break;
      case Omission::kChanges:
        texts.push_back(SaySentence(m, Say::left_out_changes,
                                    {{"changes", number(o.figure)}}));
        break;
      case Omission::kRepair:
        texts.push_back(SaySentence(
            m, Say::left_out_repair,
            {{"work", number(o.figure)}, {"max_work", number(o.limit)}}));
        break;
    }
  }
  return texts;
}

}  // namespace lossless

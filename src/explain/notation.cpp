/*
 * Turns parts of a built explanation into one-line texts, using the strings and the name function
 * of a Notation. Rows, columns, steps and dependencies come in as indices from 0 and are printed
 * from 1. Nothing checks these indices, so the explanation must already hold its columns,
 * dependencies and chase. Step texts embed the dependency's text, and change texts embed the
 * column's label.
 */
#include "explain/notation.h"

#include "explain/writers.h"

namespace lossless {

std::string ColumnLabel(const Explanation& e, const Notation& n, int column) {
  std::string label = std::to_string(column + 1);
  label.append(n.label_space)
      .append(n.name(e.columns[static_cast<std::size_t>(column)]));
  // With 3 attribute columns, index 3 is labelled 4 and starred: only dependencies use that name.
  if (column >= e.attribute_columns) label += '*';
  return label;
}

std::string ComponentText(const Explanation& e, const Notation& n, int row) {
  return Join(EscapeAll(e.components[static_cast<std::size_t>(row)], n.name),
              n.names_separator);
}

std::string DependencyText(const Explanation& e, const Notation& n, int k) {
  const auto at = static_cast<std::size_t>(k);
  return Join(EscapeAll(e.left_sides[at], n.name), n.names_separator) +
         n.implies +
         Join(EscapeAll(e.right_sides[at], n.name), n.names_separator);
}

std::string StepText(const Explanation& e, const Notation& n, int step,
                     bool with_pass) {
  const Step& s = e.chase.steps[static_cast<std::size_t>(step)];
  const ColumnDependency& dep =
      e.dependencies[static_cast<std::size_t>(s.dependency)];
  std::string text = n.strong_open;
  text.append("Step ").append(std::to_string(step + 1)).append(n.strong_close);
  if (with_pass) text.append(" (pass ").append(std::to_string(s.pass)) += ')';
  text.append(": ")
      .append(DependencyText(e, n, s.dependency))
      .append(", rows ")
      .append(std::to_string(s.row_i + 1))
      .append(" and ")
      .append(std::to_string(s.row_j + 1));
  // With no left columns there is no symbol to list, so the sentence must end before "agree on".
  if (dep.left.empty())
    return text + " (an empty left side: every pair agrees)";
  text += " agree on ";
  for (std::size_t k = 0; k < dep.left.size(); ++k) {
    // `agreed` runs parallel to `dep.left`: entry k is the symbol both rows share in that column.
    const int column = dep.left[k];
    if (k > 0) text += ", ";
    text.append(n.name(e.columns[static_cast<std::size_t>(column)]))
        .append(" = ")
        .append(SymbolText(s.agreed[k], column, n.symbol));
  }
  return text;
}

std::string ChangeText(const Explanation& e, const Notation& n,
                       const Change& change) {
  std::string text = "column ";
  text.append(ColumnLabel(e, n, change.column))
      .append(": ")
      .append(SymbolText(change.from, change.column, n.symbol))
      .append(n.becomes)
      .append(SymbolText(change.to, change.column, n.symbol))
      .append(change.rows.size() == 1 ? " in row " : " in rows ");
  for (std::size_t k = 0; k < change.rows.size(); ++k) {
    if (k > 0) text += ", ";
    text += std::to_string(change.rows[k] + 1);
  }
  // A change stays within one column, so its rows count its cells: rows 0 and 4 give "in rows 1, 5
  // (2 cells)".
  return text + " (" + std::to_string(change.rows.size()) +
         (change.rows.size() == 1 ? " cell)" : " cells)");
}

}  // namespace lossless

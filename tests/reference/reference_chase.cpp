/*
 * Decides losslessness by rewriting symbol texts until nothing changes. Columns for the
 * components' names are built first, then those for names found only in dependencies, as the
 * passes look up both kinds; the rows are judged last. A first letter of 'a' marks a distinguished
 * symbol, 'b' any other, and all steps work on `result.columns`.
 */
#include "reference_chase.h"

#include <algorithm>

#include "tableau.h"

namespace lossless {
namespace {

using Column = std::vector<std::string>;

// Every cell of `column` that holds `old_symbol` takes `new_symbol`.
// REQUIRES: neither argument refers into `column`, which changes under the
// loop.
void Replace(Column& column, const std::string& old_symbol,
             const std::string& new_symbol) {
  // Rewriting the whole column keeps cells that were equal before equal after.
  for (std::string& cell : column) {
    if (cell == old_symbol) cell = new_symbol;
  }
}

}  // namespace

ReferenceResult ReferenceChase(const dekompozicio& d, const fuggosegek& f) {
  ReferenceResult result;
  auto& tableau = result.columns;
  const int n = d.size();
  int c = 1;
  for (const std::string& name : d.rel()) {
    Column column;
    for (int i = 0; i < n; ++i) {
      // Row 11 of column 1 and row 1 of column 11 both read "b111", which does not matter, as
      // cells are compared only within a column.
      column.push_back(d.e(i, name)
                           ? "a" + IntToString(c)
                           : "b" + IntToString(i + 1) + IntToString(c));
    }
    tableau[name] = column;
    ++c;
  }
  // Names that no component holds: a different non-distinguished symbol in
  // every row.
  auto add_unknown = [&](const std::string& name) {
    if (tableau.count(name) != 0) return;
    Column column;
    for (int i = 0; i < n; ++i) {
      column.push_back("b" + IntToString(i + 1) + "?" + IntToString(c));
    }
    tableau[name] = column;
    ++c;
  };
  for (int k = 0; k < f.db(); ++k) {
    for (int m = 0; m < f.bal_h(k); ++m) add_unknown(f.bal(k, m));
    for (int m = 0; m < f.jobb_h(k); ++m) add_unknown(f.jobb(k, m));
  }

  bool changed = true;
  // Every change removes a symbol from its column for good, so the loop ends; the last pass,
  // without a change, is counted too.
  while (changed) {
    changed = false;
    ++result.passes;
    for (int k = 0; k < f.db(); ++k) {
      for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
          bool agree = true;
          for (int m = 0; m < f.bal_h(k) && agree; ++m) {
            const Column& column = tableau[f.bal(k, m)];
            agree = column[static_cast<std::size_t>(i)] ==
                    column[static_cast<std::size_t>(j)];
          }
          if (!agree) continue;
          for (int m = 0; m < f.jobb_h(k); ++m) {
            Column& column = tableau[f.jobb(k, m)];
            // Copies, because Replace overwrites the cells they come from.
            const std::string x = column[static_cast<std::size_t>(i)];
            const std::string y = column[static_cast<std::size_t>(j)];
            // Between two 'b' symbols the earlier row's wins; an 'a' beats any 'b', so "b12"
            // against "a2" becomes "a2".
            if (x[0] == 'b' && y[0] == 'b') {
              if (x != y) {
                Replace(column, y, x);
                changed = true;
              }
            } else if (x[0] == 'a' && y[0] != 'a') {
              Replace(column, y, x);
              changed = true;
            } else if (y[0] == 'a' && x[0] != 'a') {
              Replace(column, x, y);
              changed = true;
            }
          }
        }
      }
    }
  }

  for (int i = 0; i < n; ++i) {
    const bool all = std::all_of(
        d.rel().begin(), d.rel().end(), [&](const std::string& name) {
          return tableau[name][static_cast<std::size_t>(i)][0] == 'a';
        });
    if (all) result.distinguished_rows.push_back(i);
  }
  result.lossless = !result.distinguished_rows.empty();
  return result;
}

}  // namespace lossless

// One writer per explanation format, and the sentences they share.
#ifndef LOSSLESS_EXPLAIN_WRITERS_H_
#define LOSSLESS_EXPLAIN_WRITERS_H_

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "explain/explanation.h"

namespace lossless {

/// Aligned plain text for a terminal, in UTF-8; names are escaped so that
/// no control byte reaches the terminal.
void WriteText(std::ostream& out, const Explanation& e);

/// One JSON object (see the manual page for its members).
void WriteJson(std::ostream& out, const Explanation& e);

/// A standalone LaTeX document for pdflatex.
void WriteLatex(std::ostream& out, const Explanation& e);

/// One self-contained HTML page: inline style, no script.
void WriteHtml(std::ostream& out, const Explanation& e);

// The sentences every format says alike.
extern const char kRuleText[];
extern const char kStoppedText[];
extern const char kRepairMinimalText[];
extern const char kFoundByFastChaseText[];
extern const char kFromTheStartText[];
extern const char kProofIntroText[];

/// "Row 2 (A,B) is the first row that holds only distinguished symbols in
/// the attribute columns, so the decomposition is lossless."; the
/// component's names, escaped for the format, are `names` (left out when
/// empty).
/// REQUIRES: e.lossless and e.deciding_row >= 0.
std::string DecidingRowText(const Explanation& e, const std::string& names);

/// The proof's changes grouped by their step: (step, changes), in order.
std::vector<std::pair<int, std::vector<int>>> ProofSteps(const Explanation& e);

/// The verdict in English: "lossless" or "not lossless".
const char* VerdictWord(const Explanation& e);

/// "2 components, 3 attributes, 1 dependency".
std::string SizeText(const Explanation& e);

/// 0, 1, ... up to the number of columns.
std::vector<int> AllColumns(const Explanation& e);

/// The counterexample relation: the distinct rows of the final tableau.
std::vector<std::vector<Sym>> RelationTuples(const Explanation& e);

/// Joins `parts` with `separator`.
std::string Join(const std::vector<std::string>& parts, const char* separator);

/// Applies `escape` to every name of `names`.
template <typename Escape>
std::vector<std::string> EscapeAll(const std::vector<std::string>& names,
                                   Escape escape) {
  std::vector<std::string> escaped(names.size());
  std::transform(names.begin(), names.end(), escaped.begin(), escape);
  return escaped;
}

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_WRITERS_H_

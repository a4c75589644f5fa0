// Explanations of a verdict: the tableau, the steps of the chase, the row
// that decides or a counterexample, and a repair, in one of several formats.
#ifndef LOSSLESS_EXPLAIN_EXPLAIN_H_
#define LOSSLESS_EXPLAIN_EXPLAIN_H_

#include <ostream>
#include <string>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "tableau.h"

namespace lossless {

enum class ExplainFormat { kText, kJson, kLatex, kLatexBody, kHtml };

/// Sets `*format` from its name: "text", "json", "latex", "latex-body" (the
/// document's body alone, for \input) or "html".
/// @return false (and leaves `*format` alone) for any other name.
bool ParseExplainFormat(const std::string& name, ExplainFormat* format);

/// Writes the explanation of the run on `d` and `f` to `out` in `format`.
/// `decided` is the tableau of `d` after the fast chase under `f`; its
/// verdict is the one explained.
void WriteExplanation(std::ostream& out, ExplainFormat format,
                      const dekompozicio& d, const fuggosegek& f,
                      const tableau& decided);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_EXPLAIN_H_

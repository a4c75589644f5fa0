// Explanations of a verdict: the tableau, the steps of the chase, the row
// that decides or a counterexample, and a repair, in one of several formats.
#ifndef LOSSLESS_EXPLAIN_EXPLAIN_H_
#define LOSSLESS_EXPLAIN_EXPLAIN_H_

#include <ostream>
#include <string>

#include "analysis_view.h"
#include "charset.h"
#include "dekompozicio.h"
#include "format.h"
#include "fuggosegek.h"
#include "input_layout.h"
#include "language.h"
#include "tableau.h"

namespace lossless {

/// What an explanation is fitted to beyond its format and language.
struct ExplainSettings {
  /// The input's own schema (the columns' order, the components' names),
  /// where its notation gives one; not owned.
  const InputLayout* layout = nullptr;
  /// An answer key: the tableau as built, one line per step, the tableau
  /// after the chase, the verdict and its one-line reason.
  bool compact = false;
  /// The homework sections to add (see analysis_view.h), or none; not
  /// owned.
  const AnalysisRequest* analysis = nullptr;
};

/// Writes the explanation of the run on `d` and `f` to `out` in `format`.
/// `decided` is the tableau of `d` after the fast chase under `f`; its
/// verdict is the one explained. Names are shown read in `charset` (see
/// Charset for kAuto); JSON gives the columns' bytes as read beside them
/// where they differ. Every sentence is in `language`.
/// With `analysis`, the homework sections follow (see analysis_view.h).
/// REQUIRES: `decided` was decided with the written columns kept
/// (WrittenColumns::kKeep).
void WriteExplanation(std::ostream& out, ExplainFormat format,
                      const dekompozicio& d, const fuggosegek& f,
                      const tableau& decided, Charset charset = Charset::kAuto,
                      Language language = Language::kEnglish,
                      const ExplainSettings& settings = ExplainSettings());

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_EXPLAIN_H_

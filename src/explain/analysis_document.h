// The homework sections of an explanation (the two-component rule,
// closures, keys, dependency preservation, the normal forms of R and of the
// components, a minimal cover), said through the catalogue and written
// through any format's Markup. Every dependency of the input is quoted as
// written, with its number; every result with the formula that shows it.
#ifndef LOSSLESS_EXPLAIN_ANALYSIS_DOCUMENT_H_
#define LOSSLESS_EXPLAIN_ANALYSIS_DOCUMENT_H_

#include "analysis_view.h"
#include "markup.h"

namespace lossless {

/// Writes the sections of `view` through `markup`, after the sections of
/// the lossless-join test. Each list shows at most a few hundred entries
/// and says how many it leaves out. `compact` (an answer key) gives each
/// section's results without their derivations: the closures, keys and
/// prime attributes, the lost dependencies, the normal forms and the
/// minimal cover. A --closure value with a name the input lacks is said to
/// be unanswered, its closure not shown.
void WriteAnalysisSections(const AnalysisView& view, Markup& markup,
                           bool compact);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_ANALYSIS_DOCUMENT_H_

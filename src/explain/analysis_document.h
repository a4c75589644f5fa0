// The homework sections of an explanation (two components, closures, keys,
// dependency preservation, normal forms, a minimal cover), said through the
// catalogue and written through any format's Markup.
#ifndef LOSSLESS_EXPLAIN_ANALYSIS_DOCUMENT_H_
#define LOSSLESS_EXPLAIN_ANALYSIS_DOCUMENT_H_

#include "analysis_view.h"
#include "markup.h"

namespace lossless {

/// Writes the sections of `view` through `markup`, after the sections of
/// the lossless-join test. Each list shows at most a few hundred entries
/// and says how many it leaves out. `compact` (an answer key) gives each
/// section's results without their derivations: the closures, keys and
/// prime attributes, the lost dependencies, each component's normal form
/// and the minimal cover.
void WriteAnalysisSections(const AnalysisView& view, Markup& markup,
                           bool compact);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_ANALYSIS_DOCUMENT_H_

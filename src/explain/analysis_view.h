// The homework analyses of an input (src/analysis/) as the explanation
// shows them: the results with the names of their columns, in the
// explanation's column order (the attributes sorted, then the names that
// only dependencies use).
#ifndef LOSSLESS_EXPLAIN_ANALYSIS_VIEW_H_
#define LOSSLESS_EXPLAIN_ANALYSIS_VIEW_H_

#include <functional>
#include <string>
#include <vector>

#include "analysis.h"
#include "charset.h"
#include "dekompozicio.h"
#include "input_layout.h"
#include "input_notation.h"
#include "resolve.h"

namespace lossless {

/// What --analyze and --closure ask for.
struct AnalysisRequest {
  /// Each --closure value as written, its names in `notation`.
  std::vector<std::string> closures;
  Notation notation = Notation::kStrict;
};

struct AnalysisView {
  AnalysisSchema schema;
  Analysis analysis;
  std::vector<std::string> names;            // per column, as shown (decoded)
  std::vector<std::string> component_names;  // R1, R2, ... in input order
  /// Per --closure value, the names that no column has.
  std::vector<std::vector<std::string>> unknown;
};

/// Runs the analyses of `d` and the dependencies that `r` resolved, its
/// columns in the explanation's order (ShownOrder() under `layout`, which
/// may be null; the components' names from it too), and the
/// closures `request` asks for. `columns`, when not empty, is the explanation's
/// columns as shown; otherwise the names are read in `charset`.
AnalysisView BuildAnalysisView(const dekompozicio& d, const Resolution& r,
                               const InputLayout* layout,
                               const std::vector<std::string>& columns,
                               Charset charset, const AnalysisRequest& request);

/// The names of one --closure value: separated by ',' (and in the textbook
/// notation also by ';' and blanks, braces dropped, and a run of letters
/// read as one-letter names where no name is the run itself but each
/// letter is, by `known`).
std::vector<std::string> SplitClosureNames(
    const std::string& value, Notation notation,
    const std::function<bool(const std::string&)>& known);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_ANALYSIS_VIEW_H_

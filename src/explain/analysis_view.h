// The homework analyses of an input (src/analysis/) as the explanation
// shows them: the results with the names of their columns, in the
// explanation's column order (the attributes sorted, then the names that
// only dependencies use).
#ifndef LOSSLESS_EXPLAIN_ANALYSIS_VIEW_H_
#define LOSSLESS_EXPLAIN_ANALYSIS_VIEW_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis.h"
#include "charset.h"
#include "dekompozicio.h"
#include "fuggosegek.h"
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

/// An input dependency by columns as the input writes it: each side in the
/// order written, each name once, the right side with any names of the
/// left (which the analyses leave out: X -> Y holds as X -> Y − X).
struct QuotedDependency {
  std::vector<std::uint32_t> left;
  std::vector<std::uint32_t> right;
};

struct AnalysisView {
  AnalysisSchema schema;
  Analysis analysis;
  std::vector<std::string> names;            // per column, as shown (decoded)
  std::vector<std::string> component_names;  // R1, R2, ... in input order
  /// Per component, its columns in the order written, each once (as the
  /// tableau shows it; schema.components holds them as sets).
  std::vector<std::vector<std::uint32_t>> written_components;
  std::string schema_name;  // R, or the input's own name
  /// Per input dependency, as written (schema.dependencies holds them as
  /// the analyses read them).
  std::vector<QuotedDependency> written;
  /// Per --closure value, its names as typed, and those that no column
  /// has; a value with any of those is not answered (its closure in
  /// `analysis` is of the known names alone, which is not what was asked).
  std::vector<std::vector<std::string>> asked;
  std::vector<std::vector<std::string>> unknown;
};

/// Runs the analyses of `d` and the dependencies `f` that `r` resolved, its
/// columns in the explanation's order (ShownOrder() under `layout`, which
/// may be null; the components' and the schema's names from it too), and
/// the closures `request` asks for. `columns`, when not empty, is the
/// explanation's columns as shown; otherwise the names are read in
/// `charset`. REQUIRES: `r` kept the written columns
/// (WrittenColumns::kKeep).
AnalysisView BuildAnalysisView(const dekompozicio& d, const fuggosegek& f,
                               const Resolution& r, const InputLayout* layout,
                               const std::vector<std::string>& columns,
                               Charset charset, const AnalysisRequest& request);

/// The names of one --closure value: separated by ',' (and in the textbook
/// notation also by ';' and blanks, braces dropped, and a run of letters
/// read as one-letter names where no name is the run itself but each
/// letter is, by `known`). "∅" (in UTF-8), where no name is that, is the
/// empty set, as in a dependency's side: it adds no name.
std::vector<std::string> SplitClosureNames(
    const std::string& value, Notation notation,
    const std::function<bool(const std::string&)>& known);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_ANALYSIS_VIEW_H_

// The homework analyses as members of the explanation's JSON object.
#ifndef LOSSLESS_EXPLAIN_ANALYSIS_JSON_H_
#define LOSSLESS_EXPLAIN_ANALYSIS_JSON_H_

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis_view.h"
#include "language.h"

namespace lossless {

/// Adds two_components (for exactly two components), closures,
/// preservation (with its tests), keys, schema_normal_form, normal_forms
/// and minimal_cover to `json` (see the manual page); names as in
/// "columns". A closure asked with a name the input lacks has closure null. A
/// list cut to keep the output bounded makes its member's "complete" false, and
/// adds a sentence in `language` to `omitted`.
void PutAnalysisJson(nlohmann::ordered_json& json, const AnalysisView& view,
                     Language language, std::vector<std::string>* omitted);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_ANALYSIS_JSON_H_

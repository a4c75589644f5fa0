// Every analysis of a schema that the explanation's homework sections
// show, run once: the two-component rule, the closures asked for, the keys
// of R, dependency preservation, the normal forms of R and of the
// components, and a minimal cover.
#ifndef LOSSLESS_ANALYSIS_ANALYSIS_H_
#define LOSSLESS_ANALYSIS_ANALYSIS_H_

#include <cstddef>
#include <vector>

#include "closure.h"
#include "cover.h"
#include "keys.h"
#include "normal_form.h"
#include "preservation.h"
#include "schema.h"

namespace lossless {

/// R1 ∩ R2 -> R1 − R2 or R1 ∩ R2 -> R2 − R1, for exactly two components.
struct TwoComponents {
  AttributeSet common;   // R1 ∩ R2
  AttributeSet closure;  // (R1 ∩ R2)+
  bool first = false;    // the closure holds R1 − R2
  bool second = false;   // the closure holds R2 − R1
  bool covers = true;    // R1 ∪ R2 holds all of R
  bool lossless = false;
};

struct Analysis {
  bool has_two_components = false;
  TwoComponents two_components;
  std::vector<Closure> closures;  // of the sets asked for, in order
  KeysResult keys;
  std::vector<Closure> key_closures;  // of the first keys, for their proof
  PreservationResult preservation;
  NormalFormResult schema_normal_form;  // of R itself
  std::vector<NormalFormResult> normal_forms;
  MinimalCover cover;
};

/// The most keys whose closure Analyze() derives for the explanation.
constexpr std::size_t kKeyClosuresShown = 10;

/// Runs every analysis of `schema`, each within a budget of its own in
/// proportion to the size of `schema` (BudgetFor()), and the closure of
/// each set of `closure_of` (each in time linear in the input).
Analysis Analyze(const AnalysisSchema& schema,
                 const std::vector<AttributeSet>& closure_of);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_ANALYSIS_H_

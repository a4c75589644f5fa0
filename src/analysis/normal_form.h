// The normal form of a component under the projection of the dependencies
// onto it (F+ restricted to its attributes Ri): the highest of BCNF, 3NF,
// 2NF and 1NF that holds, and a dependency of the projection that keeps it
// from the next one up.
#ifndef LOSSLESS_ANALYSIS_NORMAL_FORM_H_
#define LOSSLESS_ANALYSIS_NORMAL_FORM_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "closure.h"
#include "schema.h"

namespace lossless {

enum class NormalForm { kUnknown, k1NF, k2NF, k3NF, kBCNF };

/// The form's name as the course writes it ("BCNF", "3NF", ...); nullptr
/// for kUnknown.
const char* NormalFormName(NormalForm form);

/// A dependency X -> A of the projection (A in X+ ∩ Ri, not in X) that
/// breaks the next form up:
///  - BCNF: X is not a superkey of Ri;
///  - 3NF: moreover A is not prime (in no key of Ri);
///  - 2NF: moreover X is a proper part of the key `key`.
struct Violation {
  AttributeSet left;        // X
  std::uint32_t right = 0;  // A
  AttributeSet closure;     // X+ ∩ Ri
  AttributeSet key;         // for 2NF: the key that X is a proper part of
  // X -> A is a part of the input's dependency `dependency` (X its left
  // side, A of its right side).
  bool from_input = false;
  std::size_t dependency = 0;
};

struct NormalFormResult {
  std::size_t component = 0;  // of FindNormalForms(); 0 for FindNormalForm()
  NormalForm form = NormalForm::kUnknown;  // kUnknown: not decided
  bool has_violation = false;              // of the form above `form`
  Violation violation;
  std::vector<AttributeSet> keys;  // of Ri, by size (when decided)
  AttributeSet prime;
  bool complete = false;
};

/// The normal form of the projection onto `target` (the schema's own for
/// target R) under `dependencies` (for which `closures` is an engine),
/// within `budget`; undecided (complete = false) when the budget runs out
/// or `target` has more than kMaxSubsetAttributes attributes and holds a
/// dependency of the projection. The violation is chosen as for
/// FindNormalForms().
NormalFormResult FindNormalForm(
    const AttributeSet& target,
    const std::vector<FunctionalDependency>& dependencies,
    ClosureEngine& closures, Budget& budget);

/// The normal form of every component of `schema`, in component order;
/// the components are worked on from the smallest, within `budget`, and
/// those it does not reach, or of more than kMaxSubsetAttributes
/// attributes that hold a dependency of the projection, are left
/// undecided (complete = false). The violation shown is, where one is, the
/// first input dependency X -> Y within the component (and of Y its first
/// attribute) that breaks the next form up, as a model answer quotes one;
/// otherwise one with the fewest attributes on its left side, the first in
/// column order.
std::vector<NormalFormResult> FindNormalForms(const AnalysisSchema& schema,
                                              ClosureEngine& closures,
                                              Budget& budget);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_NORMAL_FORM_H_

// The candidate keys of a set of attributes T: the minimal K ⊆ T with
// K+ ⊇ T. Lucchesi and Osborn's algorithm finds them in time polynomial in
// the input and the number of keys; where a dependency that T+ reaches has
// a left side outside T (a name that only dependencies use), that
// algorithm may miss keys, and the subsets of a small T are searched in
// order of size instead; so are those of a T of at most 12 attributes
// always.
#ifndef LOSSLESS_ANALYSIS_KEYS_H_
#define LOSSLESS_ANALYSIS_KEYS_H_

#include <cstddef>
#include <vector>

#include "closure.h"
#include "schema.h"

namespace lossless {

struct KeysResult {
  std::vector<AttributeSet> keys;  // in the order found
  AttributeSet prime;              // the attributes of the keys
  bool complete = true;            // every key was found
};

/// The keys of `target` under `dependencies` (for which `closures` is an
/// engine with every dependency active), within `budget`, and at most
/// `max_names` attribute names over all keys. Incomplete when either runs
/// out, or when T is large (over 20 attributes) and a dependency that T+
/// reaches has a left side outside T.
KeysResult FindKeys(const AttributeSet& target,
                    const std::vector<FunctionalDependency>& dependencies,
                    ClosureEngine& closures, Budget& budget,
                    std::size_t max_names = 100'000);

/// Leaves attributes out of *superkey, one at a time in order, while its
/// closure still holds every attribute of `target`, which `wanted` marks
/// (per column): *superkey becomes a key of `target`. False when the budget
/// ran out first (*superkey is then a superkey, not necessarily a key).
/// REQUIRES: superkey+ ⊇ target.
bool MinimizeKey(AttributeSet* superkey, const AttributeSet& target,
                 const std::vector<char>& wanted, ClosureEngine& closures,
                 Budget& budget);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_KEYS_H_

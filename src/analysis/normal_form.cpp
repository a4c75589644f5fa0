/*
 * Settles the normal form of a set of attributes in two stages. A cheap pass asks, attribute by
 * attribute, whether the rest reaches it; if none is reached, the answer is BCNF at any size.
 * Otherwise a small enough target gets a table of the closures of all its subsets, from which
 * keys, prime attributes and violations are read as bit masks and turned back into columns at the
 * end. All stages draw on one budget, and a result stays undecided unless a stage finishes.
 */
#include "normal_form.h"

#include <algorithm>
#include <numeric>

#include "subsets.h"

namespace lossless {
namespace {

// Whether the projection onto `target` holds no dependency but the trivial
// ones: no attribute follows from the others. False when unsure (the
// budget ran out).
bool OnlyTrivial(const AttributeSet& target, ClosureEngine& closures,
                 Budget& budget, bool* sure) {
  *sure = true;
  // One closure per attribute is enough: if some X -> A holds with A not in X, then X lies within
  // the target without A, so that larger set reaches A too. With target {1, 2, 3} and 1 -> 3, the
  // test of {1, 2} against 3 finds it.
  for (std::size_t k = 0; k < target.size(); ++k) {
    AttributeSet rest = target;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    // An overrun here is noticed by the next Spend, as the balance stays negative.
    budget.Spend(static_cast<long long>(target.size()));
    const long long before = closures.work();
    const bool follows = closures.Reaches(rest, target[k]);
    if (!budget.Spend(closures.work() - before + 1)) {
      *sure = false;
      return false;
    }
    // *sure stays true here, which tells the caller that a dependency was really found.
    if (follows) return false;
  }
  return true;
}

// The first violation in order of left-side size, then mask, for which
// `breaks(x, a)` (masks over the table's target) holds.
template <typename Breaks>
bool FirstViolation(const SubsetTable& table, Breaks breaks,
                    std::uint32_t* left, std::uint32_t* right) {
  bool found = false;
  // The full set is left out, since nothing can be added to it.
  for (std::size_t size = 0; size < table.target.size() && !found; ++size) {
    ForEachMaskOfSize(table.target.size(), size, [&](std::uint32_t x) {
      const std::uint32_t added = table.closed[x] & ~x;
      for (std::uint32_t rest = added; rest != 0; rest &= rest - 1) {
        // The lowest set bit, so the attributes come in column order: rest = 0110 gives a = 0010,
        // then rest becomes 0100.
        const std::uint32_t a = rest & (~rest + 1);
        if (breaks(x, a)) {
          *left = x;
          *right = a;
          found = true;
          return false;
        }
      }
      return true;
    });
  }
  return found;
}

// The position of a single set bit: 0100 gives 2. The bit must not be zero, or the loop would find
// no end.
std::uint32_t Index(std::uint32_t bit) {
  std::uint32_t k = 0;
  while ((bit >> k) != 1) ++k;
  return k;
}

// The mask over the table's target of `set`, or false where `set` is not
// within the target.
bool MaskOf(const SubsetTable& table, const AttributeSet& set,
            std::uint32_t* mask) {
  *mask = 0;
  // An empty set gives mask 0 and true, so a dependency with an empty left side is still examined.
  return std::all_of(set.begin(), set.end(), [&](std::uint32_t column) {
    const auto at =
        std::lower_bound(table.target.begin(), table.target.end(), column);
    if (at == table.target.end() || *at != column) return false;
    *mask |= std::uint32_t{1}
             << static_cast<std::uint32_t>(at - table.target.begin());
    return true;
  });
}

// The first input dependency X -> Y within the target, and A of Y, for
// which `breaks(x, a)` holds.
template <typename Breaks>
bool FirstInputViolation(const SubsetTable& table,
                         const std::vector<FunctionalDependency>& dependencies,
                         Breaks breaks, std::uint32_t* left,
                         std::uint32_t* right, std::size_t* dependency) {
  for (std::size_t d = 0; d < dependencies.size(); ++d) {
    std::uint32_t x = 0;
    if (!MaskOf(table, dependencies[d].left, &x)) continue;
    for (std::uint32_t column : dependencies[d].right) {
      std::uint32_t a = 0;
      // Attributes of Y are judged one by one: those outside the target or already in X are passed
      // over, and the others still count.
      if (!MaskOf(table, {column}, &a) || (a & x) != 0 || !breaks(x, a))
        continue;
      *left = x;
      *right = a;
      *dependency = d;
      return true;
    }
  }
  return false;
}

void Decide(const SubsetTable& table,
            const std::vector<FunctionalDependency>& dependencies,
            NormalFormResult* result) {
  std::vector<std::uint32_t> keys;
  std::uint32_t prime = 0;
  for (std::size_t size = 0; size <= table.target.size(); ++size) {
    ForEachMaskOfSize(table.target.size(), size, [&](std::uint32_t mask) {
      if (table.IsKey(mask)) {
        keys.push_back(mask);
        prime |= mask;
      }
      return true;
    });
  }
  for (std::uint32_t key : keys) result->keys.push_back(table.Attributes(key));
  result->prime = table.Attributes(prime);
  auto superkey = [&](std::uint32_t x) { return table.IsSuperkey(x); };
  auto part_of_key = [&](std::uint32_t x, std::uint32_t* key) {
    const auto found =
        std::find_if(keys.begin(), keys.end(),
                     [x](std::uint32_t k) { return (x & k) == x && x != k; });
    if (found == keys.end()) return false;
    *key = *found;
    return true;
  };
  // The three tests are nested: a proper part of a key is never a superkey, so what breaks 2NF
  // breaks 3NF, and what breaks 3NF breaks BCNF. They must therefore be tried from 2NF up. With
  // columns A, B, C as bits 0 to 2, AB -> C and B -> C, the only key is 011; B -> C has x = 010
  // and a = 100, not prime, so the form is 1NF.
  std::uint32_t key = 0;
  const auto breaks_2nf = [&](std::uint32_t x, std::uint32_t a) {
    return (a & prime) == 0 && part_of_key(x, &key);
  };
  const auto breaks_3nf = [&](std::uint32_t x, std::uint32_t a) {
    return (a & prime) == 0 && !superkey(x);
  };
  const auto breaks_bcnf = [&](std::uint32_t x, std::uint32_t) {
    return !superkey(x);
  };
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  // The first input dependency that breaks the form, else any.
  const auto violation = [&](auto breaks) {
    if (FirstInputViolation(table, dependencies, breaks, &left, &right,
                            &result->violation.dependency)) {
      result->violation.from_input = true;
      return true;
    }
    // A violation may only be implied: A -> D and D -> B give A -> B on {A, B, C}, though neither
    // input dependency lies within it.
    return FirstViolation(table, breaks, &left, &right);
  };
  if (violation(breaks_2nf)) {
    result->form = NormalForm::k1NF;
    part_of_key(left, &key);
  } else if (violation(breaks_3nf)) {
    result->form = NormalForm::k2NF;
  } else if (violation(breaks_bcnf)) {
    result->form = NormalForm::k3NF;
  } else {
    result->form = NormalForm::kBCNF;
    result->complete = true;
    return;
  }
  result->has_violation = true;
  result->violation.left = table.Attributes(left);
  result->violation.right = table.target[Index(right)];
  result->violation.closure = table.Attributes(table.closed[left]);
  if (result->form == NormalForm::k1NF)
    result->violation.key = table.Attributes(key);
  result->complete = true;
}

}  // namespace

const char* NormalFormName(NormalForm form) {
  switch (form) {
    case NormalForm::kBCNF:
      return "BCNF";
    case NormalForm::k3NF:
      return "3NF";
    case NormalForm::k2NF:
      return "2NF";
    case NormalForm::k1NF:
      return "1NF";
    case NormalForm::kUnknown:
      break;
  }
  return nullptr;
}

NormalFormResult FindNormalForm(
    const AttributeSet& target,
    const std::vector<FunctionalDependency>& dependencies,
    ClosureEngine& closures, Budget& budget) {
  NormalFormResult result;
  if (budget.Exhausted()) return result;
  bool sure = false;
  if (OnlyTrivial(target, closures, budget, &sure)) {
    result.form = NormalForm::kBCNF;
    // With no attribute following from the others, the whole target is its only key.
    result.keys = {target};
    result.prime = target;
    result.complete = true;
    return result;
  }
  // After a sure answer, the size limit matters because the table has an entry per subset,
  // 1,048,576 of them for 20 attributes.
  if (!sure || target.size() > kMaxSubsetAttributes) return result;
  const SubsetTable table = BuildSubsetTable(target, closures, budget);
  if (table.complete) Decide(table, dependencies, &result);
  return result;
}

std::vector<NormalFormResult> FindNormalForms(const AnalysisSchema& schema,
                                              ClosureEngine& closures,
                                              Budget& budget) {
  std::vector<NormalFormResult> results(schema.components.size());
  std::vector<std::size_t> order(schema.components.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(
      order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return schema.components[a].size() < schema.components[b].size();
      });
  // Sizes 5, 2, 3 are worked on as components 1, 2, 0, while results[i] keeps the component order.
  for (std::size_t i : order) {
    results[i] = FindNormalForm(schema.components[i], schema.dependencies,
                                closures, budget);
    results[i].component = i;
  }
  return results;
}

}  // namespace lossless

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
  for (std::size_t k = 0; k < target.size(); ++k) {
    AttributeSet rest = target;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    budget.Spend(static_cast<long long>(target.size()));
    const long long before = closures.work();
    const bool follows = closures.Reaches(rest, target[k]);
    if (!budget.Spend(closures.work() - before + 1)) {
      *sure = false;
      return false;
    }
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
  for (std::size_t size = 0; size < table.target.size() && !found; ++size) {
    ForEachMaskOfSize(table.target.size(), size, [&](std::uint32_t x) {
      const std::uint32_t added = table.closed[x] & ~x;
      for (std::uint32_t rest = added; rest != 0; rest &= rest - 1) {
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

std::uint32_t Index(std::uint32_t bit) {
  std::uint32_t k = 0;
  while ((bit >> k) != 1) ++k;
  return k;
}

void Decide(const SubsetTable& table, NormalFormResult* result) {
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
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  std::uint32_t key = 0;
  if (FirstViolation(
          table,
          [&](std::uint32_t x, std::uint32_t a) {
            return (a & prime) == 0 && part_of_key(x, &key);
          },
          &left, &right)) {
    result->form = NormalForm::k1NF;
    part_of_key(left, &key);
  } else if (FirstViolation(
                 table,
                 [&](std::uint32_t x, std::uint32_t a) {
                   return (a & prime) == 0 && !superkey(x);
                 },
                 &left, &right)) {
    result->form = NormalForm::k2NF;
  } else if (FirstViolation(
                 table,
                 [&](std::uint32_t x, std::uint32_t) { return !superkey(x); },
                 &left, &right)) {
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

NormalFormResult FindNormalForm(const AttributeSet& target,
                                ClosureEngine& closures, Budget& budget) {
  NormalFormResult result;
  if (budget.Exhausted()) return result;
  bool sure = false;
  if (OnlyTrivial(target, closures, budget, &sure)) {
    result.form = NormalForm::kBCNF;
    result.keys = {target};
    result.prime = target;
    result.complete = true;
    return result;
  }
  if (!sure || target.size() > kMaxSubsetAttributes) return result;
  const SubsetTable table = BuildSubsetTable(target, closures, budget);
  if (table.complete) Decide(table, &result);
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
  for (std::size_t i : order) {
    results[i] = FindNormalForm(schema.components[i], closures, budget);
    results[i].component = i;
  }
  return results;
}

}  // namespace lossless

// The analyses of a schema beyond the lossless-join test (closures,
// dependency preservation, keys, normal forms, a minimal cover) work on
// attributes as numbers: the columns of the explanation, the schema's
// attributes first and then the names that only dependencies use. A set of
// attributes is a sorted vector of column numbers without repeats.
#ifndef LOSSLESS_ANALYSIS_SCHEMA_H_
#define LOSSLESS_ANALYSIS_SCHEMA_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

/// Sorted column numbers, each once.
using AttributeSet = std::vector<std::uint32_t>;

/// X -> Y by columns; either side may be empty.
struct FunctionalDependency {
  AttributeSet left;
  AttributeSet right;
};

/// What the analyses read: every name is a column below `columns`.
struct AnalysisSchema {
  std::uint32_t columns = 0;  // every name, those of the dependencies too
  AttributeSet relation;      // R: the schema's attributes
  std::vector<AttributeSet> components;
  std::vector<FunctionalDependency> dependencies;  // in input order

  /// The total size of the input: columns, and every name of every
  /// component and dependency; the budgets are multiples of it.
  long long Size() const;
};

/// Work that an analysis may still do, in units of about one memory access
/// each; an analysis that runs out says so (complete = false) and keeps
/// what it found.
class Budget {
 public:
  explicit Budget(long long units) : left_(units) {}
  /// Takes `units`; false once the budget is spent.
  bool Spend(long long units) {
    left_ -= units;
    return left_ >= 0;
  }
  bool Exhausted() const { return left_ < 0; }
  long long left() const { return left_; }

 private:
  long long left_;
};

/// The budget of one analysis of `schema`: `per_unit` units per unit of
/// its size, and at least `floor` units (which every input of textbook
/// size, up to 12 attributes and 20 dependencies, stays far within).
Budget BudgetFor(const AnalysisSchema& schema, long long per_unit = 8,
                 long long floor = 4'000'000);

/// a ∪ b, a ∩ b, a − b of sorted sets; whether a ⊆ b.
AttributeSet Union(const AttributeSet& a, const AttributeSet& b);
AttributeSet Intersection(const AttributeSet& a, const AttributeSet& b);
AttributeSet Difference(const AttributeSet& a, const AttributeSet& b);
bool IsSubset(const AttributeSet& a, const AttributeSet& b);

}  // namespace lossless

#endif  // LOSSLESS_ANALYSIS_SCHEMA_H_

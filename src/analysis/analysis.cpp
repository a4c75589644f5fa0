/*
 * Gathers the results of several analyses of one schema in an Analysis. One ClosureEngine, built
 * from the schema's dependencies, serves them all, and FindMinimalCover, which runs last, needs
 * every dependency still active in it. The analyses that can grow costly each get a fresh Budget,
 * so one that runs out takes nothing from the next.
 */
#include "analysis.h"

namespace lossless {
namespace {

Closure Derive(ClosureEngine& closures, const AttributeSet& x) {
  Closure closure;
  closure.of = x;
  closure.closure = closures.Of(x, &closure.steps);
  return closure;
}

TwoComponents TwoComponentRule(const AnalysisSchema& schema,
                               ClosureEngine& closures) {
  const AttributeSet& r1 = schema.components[0];
  const AttributeSet& r2 = schema.components[1];
  TwoComponents two;
  two.common = Intersection(r1, r2);
  two.closure = closures.Of(two.common);
  // The closure already holds the common columns, so testing the difference tests the whole
  // component. With R1 = {0,1}, R2 = {1,2} and 1 -> 2, the closure of {1} is {1,2}: it lacks 0 but
  // holds 2, so `second` is true.
  two.first = IsSubset(Difference(r1, r2), two.closure);
  two.second = IsSubset(Difference(r2, r1), two.closure);
  two.covers = IsSubset(schema.relation, Union(r1, r2));
  two.lossless = two.covers && (two.first || two.second);
  return two;
}

}  // namespace

Analysis Analyze(const AnalysisSchema& schema,
                 const std::vector<AttributeSet>& closure_of) {
  Analysis analysis;
  ClosureEngine closures(schema.dependencies, schema.columns);
  if (schema.components.size() == 2) {
    analysis.has_two_components = true;
    analysis.two_components = TwoComponentRule(schema, closures);
  }
  for (const AttributeSet& x : closure_of)
    analysis.closures.push_back(Derive(closures, x));
  {
    Budget budget = BudgetFor(schema);
    analysis.keys =
        FindKeys(schema.relation, schema.dependencies, closures, budget);
    // No budget is charged for these derivations; the cap on k bounds them instead.
    for (std::size_t k = 0;
         k < analysis.keys.keys.size() && k < kKeyClosuresShown; ++k)
      analysis.key_closures.push_back(Derive(closures, analysis.keys.keys[k]));
  }
  {
    Budget budget = BudgetFor(schema);
    analysis.preservation = TestPreservation(schema, closures, budget);
  }
  {
    Budget budget = BudgetFor(schema);
    analysis.schema_normal_form =
        FindNormalForm(schema.relation, schema.dependencies, closures, budget);
  }
  {
    Budget budget = BudgetFor(schema);
    analysis.normal_forms = FindNormalForms(schema, closures, budget);
  }
  {
    Budget budget = BudgetFor(schema);
    analysis.cover = FindMinimalCover(schema, closures, budget);
  }
  return analysis;
}

}  // namespace lossless

// Inputs aimed at each homework analysis (--analyze), each at a size that
// doubles with `scale`: the analysis benchmark runs them at four sizes and
// prints how the time grows per doubling.
#ifndef LOSSLESS_BENCH_ANALYSIS_SHAPES_H_
#define LOSSLESS_BENCH_ANALYSIS_SHAPES_H_

#include <string>
#include <vector>

namespace lossless_bench {

inline std::string Attribute(const char* prefix, int i) {
  return prefix + std::to_string(i);
}

// Many keys: pairs A(i) <-> B(i) in one component, 2^n keys.
inline std::string ManyKeys(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += (i ? "," : "") + Attribute("A", i) + "," + Attribute("B", i);
  text += "\n\n";
  for (int i = 0; i < n; ++i) {
    text += Attribute("A", i) + "->" + Attribute("B", i) + "\n";
    text += Attribute("B", i) + "->" + Attribute("A", i) + "\n";
  }
  return text;
}

// A wide projection: one component of n attributes under the chain
// A(i) -> A(i+1), whose projection holds a dependency, beside the pairs
// of the chain as components.
inline std::string WideProjection(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + Attribute("A", i);
  text += "\n";
  for (int i = 0; i + 1 < n; ++i)
    text += Attribute("A", i) + "," + Attribute("A", i + 1) + "\n";
  text += "\n";
  for (int i = 0; i + 1 < n; ++i)
    text += Attribute("A", i) + "->" + Attribute("A", i + 1) + "\n";
  return text;
}

// A long closure chain: A(i) -> A(i+1), the dependencies and the
// components (the chain's pairs) in reverse order, so that each test of
// preservation grows Z by one attribute a round.
inline std::string ClosureChain(int n) {
  std::string text;
  for (int i = n - 2; i >= 0; --i)
    text += Attribute("A", i) + "," + Attribute("A", i + 1) + "\n";
  text += "\n";
  for (int i = n - 2; i >= 0; --i)
    text += Attribute("A", i) + "->" + Attribute("A", i + 1) + "\n";
  return text;
}

// A cover with long left sides: A(0..i) -> A(i+1), every left attribute
// but the last extraneous.
inline std::string LongLeftSides(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + Attribute("A", i);
  text += "\n\n";
  for (int i = 0; i + 1 < n; ++i) {
    for (int k = 0; k <= i; ++k) text += (k ? "," : "") + Attribute("A", k);
    text += "->" + Attribute("A", i + 1) + "\n";
  }
  return text;
}

struct AnalysisShape {
  const char* name;
  std::string (*generate)(int);
  int smallest;  // the scale of the first of four doublings
};

inline const std::vector<AnalysisShape>& AnalysisShapes() {
  static const std::vector<AnalysisShape> shapes = {
      {"manykeys", ManyKeys, 12},
      {"wideproj", WideProjection, 8'000},
      {"chain", ClosureChain, 8'000},
      {"longleft", LongLeftSides, 60},
  };
  return shapes;
}

}  // namespace lossless_bench

#endif  // LOSSLESS_BENCH_ANALYSIS_SHAPES_H_

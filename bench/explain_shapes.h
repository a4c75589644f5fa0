// Inputs that push an explanation to its bounds: each shape is one that
// once made an explanation slow, huge or unreadable. Shared by the
// explanation benchmark and the tests that compile its LaTeX.
#ifndef LOSSLESS_BENCH_EXPLAIN_SHAPES_H_
#define LOSSLESS_BENCH_EXPLAIN_SHAPES_H_

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace lossless_bench {

inline std::string Numbered(const char* prefix, int i) {
  return prefix + std::to_string(i);
}

// `count` copies of `name` joined by commas.
inline std::string Repeated(const std::string& name, int count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * (name.size() + 1));
  for (int k = 0; k < count; ++k) (k > 0 ? text += "," : text) += name;
  return text;
}

// Rows K,A(i) for i < 995 and K->A0..A994: lossless after one step.
inline std::string Star() {
  std::string text;
  std::string right;
  for (int i = 0; i < 995; ++i) {
    text += "K," + Numbered("A", i) + "\n";
    right += (i > 0 ? "," : "") + Numbered("A", i);
  }
  return text + "\nK->" + right + "\n";
}

// The chain A0,A1 ... A815,A816 without its middle dependency: lossy,
// and about 816 * 816 / 4 cells change.
inline std::string GapChain() {
  const int m = 816;
  std::string text;
  for (int i = 0; i < m; ++i)
    text += Numbered("A", i) + "," + Numbered("A", i + 1) + "\n";
  text += "\n";
  for (int i = m - 1; i >= 0; --i) {
    if (i != m / 2)
      text += Numbered("A", i) + "->" + Numbered("A", i + 1) + "\n";
  }
  return text;
}

// A dependency line of 1 MB that repeats one name 500,000 times.
inline std::string DependencyLine() {
  return "A,B\nB,C\n\n" + Repeated("K", 500'000) + ",B->C\nB->C\n";
}

// Component lines of 1 MB that repeat one name.
inline std::string ComponentLines() {
  return Repeated("A", 250'000) + ",B\n" + Repeated("C", 250'000) +
         ",B\n\nB->C\n";
}

// 200 rows of 200 columns that all agree on C0, under 2,500 copies of
// C0->C1..C199.
inline std::string WideRightSides() {
  std::string text = "C0\n";
  std::string right;
  for (int i = 1; i < 200; ++i) {
    text += "C0," + Numbered("C", i) + "\n";
    right += (i > 1 ? "," : "") + Numbered("C", i);
  }
  text += "\n";
  for (int k = 0; k < 2'500; ++k) text += "C0->" + right + "\n";
  return text;
}

// A name of 3 million characters in two components and a dependency.
inline std::string LongName() {
  const std::string name(3'000'000, 'N');
  return "A," + name + "\n" + name + ",B\n\n" + name + "->B\n";
}

// 400,000 components of five names out of 3,000, and 3,000 dependencies
// of two names on each side: about 12 MB.
inline std::string Dense() {
  std::mt19937 rng(15);
  std::uniform_int_distribution<int> pick(0, 2'999);
  std::string text;
  text.reserve(13'000'000);
  for (int i = 0; i < 400'000; ++i) {
    for (int k = 0; k < 5; ++k)
      text += (k > 0 ? "," : "") + Numbered("N", pick(rng));
    text += "\n";
  }
  text += "\n";
  for (int d = 0; d < 3'000; ++d) {
    text += Numbered("N", pick(rng)) + "," + Numbered("N", pick(rng)) + "->" +
            Numbered("N", pick(rng)) + "," + Numbered("N", pick(rng)) + "\n";
  }
  return text;
}

// A real schema's width: 44 attributes with long names in 8 components.
inline std::string WideSchema() {
  std::vector<std::string> names;
  const char* const words[] = {"customer", "invoice",   "shipping", "billing",
                               "product",  "warehouse", "supplier", "payment",
                               "discount", "currency",  "region"};
  const char* const parts[] = {"identifier", "address_line", "postal_code",
                               "created_at"};
  for (const char* word : words) {
    std::transform(
        std::begin(parts), std::end(parts), std::back_inserter(names),
        [word](const char* part) { return std::string(word) + "_" + part; });
  }
  std::string text;
  for (int c = 0; c < 8; ++c) {
    std::string line;
    for (std::size_t k = static_cast<std::size_t>(c) * 5;
         k < names.size() && k < static_cast<std::size_t>(c) * 5 + 9; ++k) {
      line += (line.empty() ? "" : ",") + names[k];
    }
    text += line + "\n";
  }
  text += "\n";
  for (std::size_t k = 0; k + 5 < names.size(); k += 5)
    text += names[k] + "->" + names[k + 5] + "," + names[k + 1] + "\n";
  return text;
}

struct Shape {
  const char* name;
  std::string (*generate)();
};

inline const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"star", Star},
      {"gapchain", GapChain},
      {"depline", DependencyLine},
      {"complines", ComponentLines},
      {"wideright", WideRightSides},
      {"longname", LongName},
      {"dense", Dense},
      {"wideschema", WideSchema},
  };
  return shapes;
}

}  // namespace lossless_bench

#endif  // LOSSLESS_BENCH_EXPLAIN_SHAPES_H_

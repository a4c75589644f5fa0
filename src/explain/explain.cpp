#include "explain/explain.h"

#include "explain/explanation.h"
#include "explain/writers.h"

namespace lossless {

const char kRuleText[] =
    "When two rows agree on the left side of a dependency, their cells in "
    "each right-side column are made equal: a symbol that is replaced is "
    "replaced in its whole column; the distinguished symbol wins; between "
    "two non-distinguished symbols the earlier row's wins. The verdict does "
    "not depend on the order in which the dependencies are applied.";

const char kStoppedText[] =
    "The chase stopped because its last pass changed nothing: wherever two "
    "rows agree on the left side of a dependency they already agree on its "
    "right side, so no dependency can change anything, and no row holds "
    "only distinguished symbols.";

const char kRepairMinimalText[] =
    "No attribute can be left out of this set (it is minimal in that "
    "sense), but a smaller set may exist.";

const char* VerdictWord(const Explanation& e) {
  return e.lossless ? "lossless" : "not lossless";
}

std::string SizeText(const Explanation& e) {
  auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return count(e.component_count, "component", "components") + ", " +
         count(e.attribute_count, "attribute", "attributes") + ", " +
         count(e.dependency_count, "dependency", "dependencies");
}

std::string Join(const std::vector<std::string>& parts,
                 const char* separator) {
  std::string joined;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) joined += separator;
    joined += parts[k];
  }
  return joined;
}

bool ParseExplainFormat(const std::string& name, ExplainFormat* format) {
  static const struct {
    const char* name;
    ExplainFormat format;
  } kFormats[] = {{"text", ExplainFormat::kText},
                  {"json", ExplainFormat::kJson},
                  {"latex", ExplainFormat::kLatex},
                  {"html", ExplainFormat::kHtml}};
  for (const auto& entry : kFormats) {
    if (name == entry.name) {
      *format = entry.format;
      return true;
    }
  }
  return false;
}

void WriteExplanation(std::ostream& out, ExplainFormat format,
                      const dekompozicio& d, const fuggosegek& f,
                      const tableau& decided) {
  const Explanation e = BuildExplanation(d, f, decided);
  switch (format) {
    case ExplainFormat::kText:
      WriteText(out, e);
      break;
    case ExplainFormat::kJson:
      WriteJson(out, e);
      break;
    case ExplainFormat::kLatex:
      WriteLatex(out, e);
      break;
    case ExplainFormat::kHtml:
      WriteHtml(out, e);
      break;
  }
}

}  // namespace lossless

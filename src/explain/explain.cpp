#include "explain/explain.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "explain/explanation.h"
#include "explain/writers.h"

namespace lossless {

bool ParseExplainFormat(const std::string& name, ExplainFormat* format) {
  static const std::pair<const char*, ExplainFormat> kFormats[] = {
      {"text", ExplainFormat::kText},
      {"json", ExplainFormat::kJson},
      {"latex", ExplainFormat::kLatex},
      {"latex-body", ExplainFormat::kLatexBody},
      {"html", ExplainFormat::kHtml}};
  const auto* entry =
      std::find_if(std::begin(kFormats), std::end(kFormats),
                   [&name](const auto& known) { return name == known.first; });
  if (entry == std::end(kFormats)) return false;
  *format = entry->second;
  return true;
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
    case ExplainFormat::kLatexBody:
      WriteLatex(out, e, format == ExplainFormat::kLatexBody);
      break;
    case ExplainFormat::kHtml:
      WriteHtml(out, e);
      break;
  }
}

}  // namespace lossless

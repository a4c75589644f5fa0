#include "explain/explain.h"

namespace lossless {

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
  // The writers are not built yet.
  static_cast<void>(out);
  static_cast<void>(format);
  static_cast<void>(d);
  static_cast<void>(f);
  static_cast<void>(decided);
}

}  // namespace lossless

#include "explain.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "explanation.h"
#include "writers.h"

namespace lossless {

namespace {

// Every name of `e` read in `charset` (kAuto: UTF-8 where all the names
// are, Windows-1250 otherwise), as UTF-8; the columns as read are kept in
// e->column_bytes.
void DecodeNames(Explanation* e, Charset charset) {
  const auto utf8 = [](const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), IsUtf8Text);
  };
  // The driver settles the run's code page; a caller that leaves it to the
  // explanation gets the same rule on the names shown.
  charset = SettledCharset(
      charset, utf8(e->columns) && utf8(e->repair) && utf8(e->row_labels));
  if (charset == Charset::kUtf8) return;
  const auto decode = [charset](std::vector<std::string>& names) {
    for (std::string& name : names) name = DecodeName(name, charset);
  };
  e->column_bytes = e->columns;
  e->repair_bytes = e->repair;
  decode(e->columns);
  decode(e->repair);
  decode(e->repair_dropped);
  decode(e->uncovered);
  decode(e->row_labels);
  for (auto* lists : {&e->components, &e->left_sides, &e->right_sides}) {
    for (NameList& names : *lists) {
      for (NameCount& name : names) name.name = DecodeName(name.name, charset);
    }
  }
}

}  // namespace

void WriteExplanation(std::ostream& out, ExplainFormat format,
                      const dekompozicio& d, const fuggosegek& f,
                      const tableau& decided, Charset charset,
                      Language language, const ExplainSettings& settings) {
  const AnalysisRequest* analysis = settings.analysis;
  Explanation e =
      BuildExplanation(d, f, decided, ExplainLimits(), settings.layout);
  e.language = language;
  e.compact = settings.compact;
  DecodeNames(&e, charset);
  if (analysis != nullptr) {
    e.analysis = std::make_shared<const AnalysisView>(
        BuildAnalysisView(d, f, decided.resolution(), settings.layout,
                          e.columns, charset, *analysis));
  }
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

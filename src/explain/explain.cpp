#include "explain/explain.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "explain/explanation.h"
#include "explain/writers.h"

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
  charset = SettledCharset(charset, utf8(e->columns) && utf8(e->repair));
  if (charset == Charset::kUtf8) return;
  const auto decode = [charset](std::vector<std::string>& names) {
    for (std::string& name : names) name = DecodeName(name, charset);
  };
  e->column_bytes = e->columns;
  decode(e->columns);
  decode(e->repair);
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
                      Language language) {
  Explanation e = BuildExplanation(d, f, decided);
  e.language = language;
  DecodeNames(&e, charset);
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

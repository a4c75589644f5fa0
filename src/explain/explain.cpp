#include "explain/explain.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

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

const char kFoundByFastChaseText[] =
    "The fast chase found a row of distinguished symbols.";

const char kFromTheStartText[] =
    "It holds them from the start: the component holds every attribute.";

const char kProofIntroText[] =
    "Its cells became distinguished by these steps, each of which relies "
    "only on the ones before it:";

std::string DecidingRowText(const Explanation& e, const std::string& names) {
  std::string text = "Row " + std::to_string(e.deciding_row + 1);
  if (!names.empty()) text += " (" + names + ")";
  // Beyond the limits the row is the one the fast chase met first.
  text += e.within_limits ? " is the first row that holds" : " holds";
  return text +
         " only distinguished symbols in the attribute columns, so the "
         "decomposition is lossless.";
}

std::vector<std::pair<int, std::vector<int>>> ProofSteps(const Explanation& e) {
  std::vector<std::pair<int, std::vector<int>>> steps;
  for (int id : e.proof) {
    const int step = e.chase.changes[static_cast<std::size_t>(id)].step;
    if (steps.empty() || steps.back().first != step)
      steps.push_back({step, {}});
    steps.back().second.push_back(id);
  }
  return steps;
}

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

std::vector<int> AllColumns(const Explanation& e) {
  std::vector<int> columns(e.columns.size());
  std::iota(columns.begin(), columns.end(), 0);
  return columns;
}

std::vector<std::vector<Sym>> RelationTuples(const Explanation& e) {
  std::vector<std::vector<Sym>> tuples;
  tuples.reserve(e.relation_rows.size());
  for (int r : e.relation_rows) {
    std::vector<Sym> tuple(static_cast<std::size_t>(e.chase.final.columns()));
    for (int c = 0; c < e.chase.final.columns(); ++c)
      tuple[static_cast<std::size_t>(c)] = e.chase.final.at(r, c);
    tuples.push_back(std::move(tuple));
  }
  return tuples;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) joined += separator;
    joined += parts[k];
  }
  return joined;
}

bool ParseExplainFormat(const std::string& name, ExplainFormat* format) {
  static const std::pair<const char*, ExplainFormat> kFormats[] = {
      {"text", ExplainFormat::kText},
      {"json", ExplainFormat::kJson},
      {"latex", ExplainFormat::kLatex},
      {"html", ExplainFormat::kHtml}};
  const auto* entry =
      std::find_if(std::begin(kFormats), std::end(kFormats),
                   [&name](const auto& known) { return name == known.first; });
  if (entry == std::end(kFormats)) return false;
  *format = entry->second;
  return true;
}

namespace {

// Every name of `e` read in `charset` (kAuto: UTF-8 where all the names
// are, Windows-1250 otherwise), as UTF-8; the columns as read are kept in
// e->column_bytes.
void DecodeNames(Explanation* e, Charset charset) {
  const auto utf8 = [](const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), IsUtf8Text);
  };
  if (charset == Charset::kAuto) {
    charset =
        utf8(e->columns) && utf8(e->repair) ? Charset::kUtf8 : Charset::kCp1250;
  }
  if (charset == Charset::kUtf8) return;
  const auto decode = [charset](std::vector<std::string>& names) {
    for (std::string& name : names) name = DecodeName(name, charset);
  };
  e->column_bytes = e->columns;
  decode(e->columns);
  decode(e->repair);
  for (auto* lists : {&e->components, &e->left_sides, &e->right_sides}) {
    for (std::vector<std::string>& names : *lists) decode(names);
  }
}

}  // namespace

void WriteExplanation(std::ostream& out, ExplainFormat format,
                      const dekompozicio& d, const fuggosegek& f,
                      const tableau& decided, Charset charset) {
  Explanation e = BuildExplanation(d, f, decided);
  DecodeNames(&e, charset);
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

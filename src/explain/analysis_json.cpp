/*
 * Turns the finished analyses of an AnalysisView into members of one JSON object; it computes none
 * of them itself. PutAnalysisJson goes through the results section by section and hands sets of
 * column numbers to a single Writer, which looks up their names in the view and counts how much
 * has been written. That count is shared state: a section calls Reset() to start a fresh allowance
 * and Fits() before it adds an entry, and stops at the first entry that does not fit. Cuts in
 * different sections meet in one flag, which adds at most one sentence to `omitted` at the end.
 */
#include "analysis_json.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "document.h"
#include "escape.h"
#include "writers.h"

namespace lossless {
namespace {

using Json = nlohmann::ordered_json;

// Each list of the analyses gives at most this many names (or indexes),
// and then says it was cut: the JSON stays within a bound whatever the
// input.
constexpr std::size_t kMaxListNames = 10'000;
// ... and the normal forms of at most this many components.
constexpr std::size_t kMaxComponents = 2'000;
// The longest part of a name, in bytes, that is taken for output; the cut comes before the
// conversion, so a huge name is not converted whole.
constexpr std::size_t kMaxName = 65'536;

class Writer {
 public:
  explicit Writer(const AnalysisView& view) : view_(view) {}

  // Gives the names in the set's own order. Each column must be an index into view_.names, as
  // there is no range check. The text is converted first because the JSON library's dump by
  // default throws on a string that is not valid UTF-8.
  Json Names(const AttributeSet& set) const {
    Json names = Json::array();
    for (std::uint32_t column : set) {
      const std::string& name = view_.names[column];
      names.push_back(Utf8OrLatin1(
          DisplayName(std::string_view(name).substr(0, kMaxName))));
    }
    return names;
  }

  // A closure with its steps; complete unless the steps were cut.
  Json Closure(const lossless::Closure& closure, bool* cut) {
    Json steps = Json::array();
    bool complete = true;
    for (const ClosureStep& step : closure.steps) {
      // The extra 1 pays for the step itself, so steps that add few names still use up the
      // allowance. Only the steps are counted and cut; "of" and "closure" are written in full.
      if (!Fits(step.added.size() + 1)) {
        *cut = true;
        complete = false;
        break;
      }
      steps.push_back(
          {{"dependency", step.dependency}, {"added", Names(step.added)}});
    }
    return {{"of", Names(closure.of)},
            {"closure", Names(closure.closure)},
            {"steps", steps},
            {"complete", complete}};
  }

  // Whether `more` names still fit in the lists' bound.
  bool Fits(std::size_t more) {
    // The count grows even when the answer is no, so after a refusal later calls are refused too,
    // until Reset(). Callers therefore stop at the first refusal instead of trying smaller
    // entries.
    used_ += more;
    return used_ <= kMaxListNames;
  }
  void Reset() { used_ = 0; }

 private:
  // Held by reference: the view must outlive the Writer.
  const AnalysisView& view_;
  std::size_t used_ = 0;
};

}  // namespace

void PutAnalysisJson(Json& json, const AnalysisView& view, Language language,
                     std::vector<std::string>* omitted) {
  const Analysis& a = view.analysis;
  Writer w(view);
  bool cut = false;
  if (a.has_two_components) {
    const TwoComponents& two = a.two_components;
    json["two_components"] = {{"common", w.Names(two.common)},
                              {"closure", w.Names(two.closure)},
                              {"lossless", two.lossless},
                              {"covers", two.covers},
                              {"first", two.first},
                              {"second", two.second},
                              {"complete", true}};
  }
  Json closures = Json::array();
  for (std::size_t k = 0; k < a.closures.size(); ++k) {
    // Each closure gets its own allowance, so a long one does not shorten the next.
    w.Reset();
    Json closure = w.Closure(a.closures[k], &cut);
    // `unknown` is read by the index of the closure, so it needs an entry for each closure, in the
    // same order. "of" keeps the names that were found.
    if (!view.unknown[k].empty()) {
      // Not what was asked: no closure, and no steps.
      closure["closure"] = nullptr;
      closure["steps"] = Json::array();
      Json unknown = Json::array();
      std::transform(view.unknown[k].begin(), view.unknown[k].end(),
                     std::back_inserter(unknown), [](const std::string& name) {
                       return Json(Utf8OrLatin1(DisplayName(name)));
                     });
      closure["unknown"] = unknown;
    }
    closures.push_back(std::move(closure));
  }
  json["closures"] = closures;

  const PreservationResult& p = a.preservation;
  Json lost = Json::array();
  // Starts from the analysis's own flag: the list is complete only if the analysis finished and
  // nothing was cut here.
  bool lost_complete = p.complete;
  w.Reset();
  for (std::size_t d : p.lost) {
    if (!w.Fits(1)) {
      lost_complete = false;
      cut = true;
      break;
    }
    lost.push_back(d);
  }
  // Each test shown (the first ones) with its final Z and the growth of
  // Z, within a bound of their own.
  Json tests = Json::array();
  w.Reset();
  for (const DependencyTest& test : p.tests) {
    // The cost of a test is its Z plus 1, and for each growth its added names plus 2 for the
    // component and round. A Z of 4 names with growths of 1 and 2 names costs 5 + 3 + 4 = 12. A
    // test is written whole or not at all.
    const std::size_t names = std::accumulate(
        test.growth.begin(), test.growth.end(), test.z.size() + 1,
        [](std::size_t sum, const Growth& g) {
          return sum + g.added.size() + 2;
        });
    if (!w.Fits(names)) {
      cut = true;
      break;
    }
    Json growth = Json::array();
    std::transform(test.growth.begin(), test.growth.end(),
                   std::back_inserter(growth), [&w](const Growth& g) {
                     return Json{{"component", g.component},
                                 {"round", g.round},
                                 {"added", w.Names(g.added)}};
                   });
    tests.push_back({{"dependency", test.dependency},
                     {"preserved", test.preserved},
                     {"z", w.Names(test.z)},
                     {"growth", growth},
                     {"rounds", test.rounds}});
  }
  // Three answers: one lost dependency settles it as false even if the analysis stopped early;
  // true needs a finished analysis with none lost; otherwise it is null, for undecided. The test
  // reads p.lost, not the list that may have been cut.
  json["preservation"] = {{"preserved", !p.lost.empty() ? Json(false)
                                        : p.complete    ? Json(true)
                                                        : Json()},
                          {"lost", lost},
                          {"complete", lost_complete},
                          {"tests", tests}};

  Json keys = Json::array();
  bool keys_complete = a.keys.complete;
  w.Reset();
  for (const AttributeSet& key : a.keys.keys) {
    // A key is written whole or left out, since part of a key would read as a different key.
    if (!w.Fits(key.size())) {
      keys_complete = false;
      cut = true;
      break;
    }
    keys.push_back(w.Names(key));
  }
  json["keys"] = {{"keys", keys},
                  {"prime", w.Names(a.keys.prime)},
                  {"complete", keys_complete}};

  // Shared by the whole schema and the components. A default Json is null, so "form" is null when
  // there is no name for it, "violation" when none was found, and "dependency" when the violating
  // dependency is not one of the input's.
  const auto normal_form = [&w](const NormalFormResult& nf) {
    const char* form = NormalFormName(nf.form);
    Json violation;
    if (nf.has_violation) {
      violation = {
          {"left", w.Names(nf.violation.left)},
          {"right", w.Names({nf.violation.right})},
          {"dependency",
           nf.violation.from_input ? Json(nf.violation.dependency) : Json()}};
    }
    return Json{{"form", form != nullptr ? Json(form) : Json()},
                {"violation", violation},
                {"complete", nf.complete}};
  };
  Json forms = Json::array();
  for (const NormalFormResult& nf : a.normal_forms) {
    // Bounded by the number of entries, not by names, so Fits() has no part here.
    if (forms.size() == kMaxComponents) {
      cut = true;
      break;
    }
    Json entry = {{"component", nf.component}};
    entry.update(normal_form(nf));
    forms.push_back(std::move(entry));
  }
  json["schema_normal_form"] = normal_form(a.schema_normal_form);
  json["normal_forms"] = forms;

  Json cover = Json::array();
  bool cover_complete = a.cover.complete;
  w.Reset();
  // `kept` holds indexes into both `reduced` and `split_from`; the number written is that of the
  // input dependency, which several split ones may share.
  for (std::size_t d : a.cover.kept) {
    const FunctionalDependency& fd = a.cover.reduced[d];
    if (!w.Fits(fd.left.size() + fd.right.size())) {
      cover_complete = false;
      cut = true;
      break;
    }
    cover.push_back({{"left", w.Names(fd.left)},
                     {"right", w.Names(fd.right)},
                     {"dependency", a.cover.split_from[d]}});
  }
  // The steps, each on the split dependency it reduced (by the input
  // dependency it comes from and its right side).
  Json steps = Json::array();
  // There is no Reset() here: the steps share the allowance of the cover above. If the cover used
  // 9,990, a step with 1 name on the right and 9 in its closure costs 11, reaches 10,001 and is
  // cut.
  for (const CoverStep& step : a.cover.steps) {
    const FunctionalDependency& fd = a.cover.reduced[step.dependency];
    if (!w.Fits(fd.right.size() + step.closure.size() + 1)) {
      cover_complete = false;
      cut = true;
      break;
    }
    Json entry = {{"kind", step.kind == CoverStep::kExtraneous ? "extraneous"
                                                               : "redundant"},
                  {"dependency", a.cover.split_from[step.dependency]},
                  {"right", w.Names(fd.right)}};
    // Only this kind of step has an attribute to name; for the other kind the member is absent,
    // not null.
    if (step.kind == CoverStep::kExtraneous)
      entry["attribute"] = w.Names({step.attribute});
    entry["closure"] = w.Names(step.closure);
    steps.push_back(std::move(entry));
  }
  json["minimal_cover"] = {
      {"dependencies", cover}, {"steps", steps}, {"complete", cover_complete}};
  if (cut && omitted != nullptr) {
    omitted->push_back(PlainSentence(
        language, Say::analysis_json_cut,
        {{"count", Grouped(static_cast<long long>(kMaxListNames), language)},
         {"components",
          Grouped(static_cast<long long>(kMaxComponents), language)}}));
  }
}

}  // namespace lossless

/*
 * Writes the analysis of a decomposition into a Markup as headed sections of paragraphs and lists.
 * A Sections object runs the section methods in a fixed order; each appends to the shared markup,
 * while the const helpers only return marked-up fragments that become the fills of a sentence. The
 * compact flag leaves out introductions and derivations and keeps the results. Long names, sets
 * and lists are cut, with an ellipsis or the number left out in their place.
 */
#include "analysis_document.h"

#include <algorithm>

#include "document.h"
#include "escape.h"

namespace lossless {
namespace {

// Each list shows at most this many entries.
constexpr std::size_t kMaxItems = 200;
// A name longer than this many bytes shows its start and an ellipsis.
constexpr std::size_t kLongName = 48;
// A set of more names than this shows the first ones and how many more.
constexpr std::size_t kMaxSetNames = 60;

class Sections {
 public:
  Sections(const AnalysisView& view, Markup& m, bool compact)
      : view_(view), a_(view.analysis), m_(m), compact_(compact) {}

  // The two-component section indexes components 0 and 1 directly, so it depends on this flag.
  // Without closures their heading is left out as well; the other four sections always write one.
  void Write() {
    if (a_.has_two_components) TwoComponentRule();
    if (!a_.closures.empty()) Closures();
    Keys();
    Preservation();
    NormalForms();
    Cover();
  }

 private:
  // The fills that this class passes are already built by the helpers below or by m_, so a raw
  // column name goes through DisplayName and m_.Name first.
  std::string S(Say key, std::initializer_list<Fill> fills = {}) const {
    return SaySentence(m_, key, fills);
  }
  std::string Number(long long n) const {
    return m_.Plain(Grouped(n, m_.language()));
  }

  // Lengths are measured on the display form, in bytes. A name of 48 bytes is shown whole, one of
  // 49 is cut to at most 24.
  std::string Name(std::uint32_t column) const {
    const std::string shown = DisplayName(view_.names[column]);
    if (shown.empty()) return m_.EmptyName();
    if (shown.size() <= kLongName) return m_.Name(shown);
    std::size_t cut = kLongName / 2;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the start of
    // one. If a two-byte character fills bytes 23 and 24, the cut goes from 24 to 23 and drops the
    // character whole rather than leaving half of it.
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
      --cut;
    return m_.Name(shown.substr(0, cut)) + m_.Ellipsis();
  }

  // {A, B, C}; the empty set as {}.
  std::string Set(const AttributeSet& set) const {
    std::string text = m_.Plain("{");
    for (std::size_t k = 0; k < set.size() && k < kMaxSetNames; ++k) {
      if (k > 0) text += m_.NamesSeparator();
      text += Name(set[k]);
    }
    // A set of 63 names shows 60 and then the count 3.
    if (set.size() > kMaxSetNames) {
      text += m_.NamesSeparator() +
              S(Say::analysis_more_names,
                {{"count",
                  Number(static_cast<long long>(set.size() - kMaxSetNames))}});
    }
    return text + m_.Plain("}");
  }
  // Gives only the notation, the set followed by the closure mark; the attributes of the closure
  // itself are passed separately, from the analysis.
  std::string ClosureOf(const AttributeSet& set) const {
    return Set(set) + m_.ClosureMark();
  }
  // One side of a dependency, without braces. The empty side still needs {}, or nothing would
  // stand before or after the arrow. A cut side ends in an ellipsis, without the count that Set
  // gives.
  std::string Side(const AttributeSet& set) const {
    if (set.empty()) return m_.Plain("{}");
    std::string text;
    for (std::size_t k = 0; k < set.size() && k < kMaxSetNames; ++k) {
      if (k > 0) text += m_.NamesSeparator();
      text += Name(set[k]);
    }
    if (set.size() > kMaxSetNames) text += m_.NamesSeparator() + m_.Ellipsis();
    return text;
  }
  std::string Dependency(const FunctionalDependency& fd) const {
    return Side(fd.left) + m_.Implies() + Side(fd.right);
  }
  // An input dependency with its number, such as "(3) A -> C".
  std::string InputDependency(std::size_t d) const {
    // Dependencies are indexed from 0 but numbered from 1 for the reader: index 2 is shown as (3).
    return m_.Plain("(" + std::to_string(d + 1) + ") ") +
           Dependency(view_.schema.dependencies[d]);
  }
  std::string Component(std::size_t i) const {
    return m_.Plain(view_.component_names[i]) + m_.Plain(" ") +
           Set(view_.schema.components[i]);
  }
  std::string ComponentLabel(std::size_t i) const {
    return m_.Plain(view_.component_names[i]);
  }
  // Adds an item, so it must be called before the list is ended. With 250 entries of which 200
  // were shown it reports 50; when all were shown it writes nothing.
  void More(std::size_t shown, std::size_t all) {
    if (all > shown)
      m_.Item(S(Say::analysis_more_items,
                {{"count", Number(static_cast<long long>(all - shown))}}));
  }

  // Needs at least two components. With R1 = {A, B}, R2 = {B, C} and B -> C, the common set is {B}
  // and its closure {B, C}; if only two.second is set, the sentence names {C} as the rest and the
  // second component.
  void TwoComponentRule() {
    const TwoComponents& two = a_.two_components;
    const AttributeSet& r1 = view_.schema.components[0];
    const AttributeSet& r2 = view_.schema.components[1];
    m_.Heading(1, S(Say::heading_two_components));
    if (!compact_)
      m_.Paragraph(S(Say::two_rule, {{"first", ComponentLabel(0)},
                                     {"second", ComponentLabel(1)}}));
    m_.Paragraph(S(Say::two_common, {{"common", Set(two.common)},
                                     {"closure_of", ClosureOf(two.common)},
                                     {"closure", Set(two.closure)}}));
    // Coverage is tested first: when an attribute lies in neither component, the closure of the
    // common attributes cannot settle the matter, so only the missing attributes are named.
    if (!two.covers) {
      m_.Paragraph(S(Say::two_not_covering,
                     {{"missing", Set(Difference(view_.schema.relation,
                                                 Union(r1, r2)))}}));
    } else if (two.first || two.second) {
      // If both directions hold, only the first is reported, since one is enough.
      const std::size_t which = two.first ? 0 : 1;
      m_.Paragraph(S(
          Say::two_holds,
          {{"rest", Set(which == 0 ? Difference(r1, r2) : Difference(r2, r1))},
           {"component", ComponentLabel(which)}}));
    } else {
      m_.Paragraph(
          S(Say::two_neither, {{"first_rest", Set(Difference(r1, r2))},
                               {"second_rest", Set(Difference(r2, r1))},
                               {"first", ComponentLabel(0)},
                               {"second", ComponentLabel(1)}}));
    }
  }

  // Replays the closure from its starting set: each item names the dependency applied and the
  // attributes it added, in the order of closure.steps.
  void Derivation(const Closure& closure) {
    m_.BeginList();
    m_.Item(S(Say::closure_start, {{"set", Set(closure.of)}}));
    const std::size_t shown = std::min(closure.steps.size(), kMaxItems);
    for (std::size_t k = 0; k < shown; ++k) {
      const ClosureStep& step = closure.steps[k];
      m_.Item(S(Say::closure_step,
                {{"dependency", InputDependency(step.dependency)},
                 {"added", Set(step.added)}}));
    }
    More(shown, closure.steps.size());
    m_.EndList();
  }

  void Closures() {
    m_.Heading(1, S(Say::heading_closures));
    if (!compact_) m_.Paragraph(S(Say::closure_intro));
    for (std::size_t k = 0; k < a_.closures.size(); ++k) {
      const Closure& closure = a_.closures[k];
      // view_.unknown runs parallel to a_.closures, so it must have an entry, possibly empty, for
      // each closure.
      if (!view_.unknown[k].empty()) {
        std::string names;
        for (const std::string& name : view_.unknown[k]) {
          if (!names.empty()) names += m_.NamesSeparator();
          names += m_.Name(DisplayName(name));
        }
        m_.Paragraph(S(Say::closure_unknown, {{"names", names}}));
      }
      m_.Paragraph(S(compact_ ? Say::closure_result : Say::closure_line,
                     {{"closure_of", ClosureOf(closure.of)},
                      {"closure", Set(closure.closure)}}));
      if (!compact_) Derivation(closure);
    }
  }

  void Keys() {
    const KeysResult& keys = a_.keys;
    m_.Heading(1, S(Say::heading_keys));
    if (!compact_)
      m_.Paragraph(
          S(Say::keys_intro, {{"schema", Set(view_.schema.relation)}}));
    // The singular sentence is for exactly one key; a count of zero takes the plural one.
    m_.Paragraph(
        S(keys.keys.size() == 1 ? Say::keys_one : Say::keys_many,
          {{"count", Number(static_cast<long long>(keys.keys.size()))}}));
    m_.BeginList();
    const std::size_t shown = std::min(keys.keys.size(), kMaxItems);
    for (std::size_t k = 0; k < shown; ++k) {
      // key_closures may be shorter than the list of keys; the keys past its end are listed
      // without a closure instead of reading out of range.
      if (!compact_ && k < a_.key_closures.size()) {
        m_.Item(S(Say::key_with_closure,
                  {{"key", Set(keys.keys[k])},
                   {"closure_of", ClosureOf(keys.keys[k])},
                   {"closure", Set(a_.key_closures[k].closure)}}));
      } else {
        m_.Item(Set(keys.keys[k]));
      }
    }
    More(shown, keys.keys.size());
    m_.EndList();
    if (!compact_) m_.Paragraph(S(Say::keys_minimal));
    // The nonprime attributes are not stored but derived: for the relation {A, B, C} with prime
    // {A, B} the sentence gives {C}.
    m_.Paragraph(
        S(Say::keys_prime,
          {{"prime", Set(keys.prime)},
           {"nonprime", Set(Difference(view_.schema.relation, keys.prime))}}));
    if (!keys.complete) m_.Paragraph(S(Say::keys_incomplete));
  }

  // A lost dependency settles the answer even if the check is incomplete, so both sentences can
  // appear. The positive answer needs both an empty lost list and a complete check; an incomplete
  // check that found nothing lost gets only the incomplete sentence.
  void Preservation() {
    const PreservationResult& p = a_.preservation;
    m_.Heading(1, S(Say::heading_preservation));
    if (!compact_) PreservationTests();
    if (!p.complete) {
      m_.Paragraph(S(Say::preservation_incomplete));
    }
    if (!p.lost.empty()) {
      std::string lost;
      const std::size_t shown = std::min(p.lost.size(), kMaxItems);
      for (std::size_t k = 0; k < shown; ++k) {
        if (k > 0) lost += m_.Plain("; ");
        lost += InputDependency(p.lost[k]);
      }
      if (shown < p.lost.size()) lost += m_.Plain("; ") + m_.Ellipsis();
      m_.Paragraph(S(compact_ ? Say::preservation_no_key : Say::preservation_no,
                     {{"lost", lost}}));
    } else if (p.complete) {
      m_.Paragraph(
          S(compact_ ? Say::preservation_yes_key : Say::preservation_yes));
    }
  }

  // Each dependency's test, with the growth of Z.
  void PreservationTests() {
    const PreservationResult& p = a_.preservation;
    m_.Paragraph(S(Say::preservation_intro));
    m_.BeginList();
    for (const DependencyTest& test : p.tests) {
      const FunctionalDependency& fd =
          view_.schema.dependencies[test.dependency];
      // The missing part is the right side less the final Z: for A -> B, C with Z = {A, B} it is
      // {C}.
      m_.Item(test.preserved
                  ? S(Say::preservation_kept,
                      {{"dependency", InputDependency(test.dependency)},
                       {"z", Set(test.z)}})
                  : S(Say::preservation_lost,
                      {{"dependency", InputDependency(test.dependency)},
                       {"z", Set(test.z)},
                       {"missing", Set(Difference(fd.right, test.z))}}));
      // Leaves out the nested list when Z never grew, as it would have no items.
      if (test.growth.empty()) continue;
      m_.BeginList();
      const std::size_t shown = std::min(test.growth.size(), kMaxItems);
      for (std::size_t k = 0; k < shown; ++k)
        m_.Item(S(Say::preservation_growth,
                  {{"component", ComponentLabel(test.growth[k].component)},
                   {"added", Set(test.growth[k].added)}}));
      More(shown, test.growth.size());
      m_.EndList();
    }
    // Counts the dependencies that have no test listed, such as 50 for 200 tests of 250. If the
    // check is incomplete the count is left out, and Preservation writes its own sentence after
    // this list.
    if (p.tests.size() < view_.schema.dependencies.size() && p.complete)
      More(p.tests.size(), view_.schema.dependencies.size());
    m_.EndList();
  }

  void NormalForms() {
    m_.Heading(1, S(Say::heading_normal_forms));
    if (!compact_) m_.Paragraph(S(Say::normal_forms_intro));
    m_.BeginList();
    const std::size_t shown = std::min(a_.normal_forms.size(), kMaxItems);
    // The index serves both lists: normal_forms[i] must be the result for component i.
    for (std::size_t i = 0; i < shown; ++i) {
      const NormalFormResult& nf = a_.normal_forms[i];
      // An undecided component gets its own sentence, with no form, keys or violation.
      if (nf.form == NormalForm::kUnknown) {
        m_.Item(S(Say::normal_form_undecided, {{"component", Component(i)}}));
        continue;
      }
      std::string keys;
      // The keys stand in a single sentence, so they are cut at the smaller limit for sets, not at
      // kMaxItems.
      for (std::size_t k = 0; k < nf.keys.size() && k < kMaxSetNames; ++k) {
        if (k > 0) keys += m_.Plain(", ");
        keys += Set(nf.keys[k]);
      }
      if (nf.keys.size() > kMaxSetNames) keys += m_.Plain(", ") + m_.Ellipsis();
      const char* form = NormalFormName(nf.form);
      m_.Item(S(Say::normal_form,
                {{"component", Component(i)},
                 {"form", m_.Strong(form != nullptr ? form : "?")},
                 {"keys", keys}}));
      if (compact_ || !nf.has_violation) continue;
      const Violation& v = nf.violation;
      // A violation has a single column on its right, wrapped in a set here so that Dependency can
      // write it.
      const std::string dependency = Dependency({v.left, {v.right}});
      m_.BeginList();
      // The violation explains why the next higher form fails: a component in 3NF shows what
      // breaks BCNF, one in 2NF what breaks 3NF, and any other form here what breaks 2NF.
      const Say why = nf.form == NormalForm::k3NF   ? Say::violation_bcnf
                      : nf.form == NormalForm::k2NF ? Say::violation_3nf
                                                    : Say::violation_2nf;
      m_.Item(S(why, {{"dependency", dependency},
                      {"left", Set(v.left)},
                      {"closure_of", ClosureOf(v.left)},
                      {"closure", Set(v.closure)},
                      {"right", Name(v.right)},
                      {"key", Set(v.key)}}));
      m_.EndList();
    }
    More(shown, a_.normal_forms.size());
    m_.EndList();
  }

  void Cover() {
    const MinimalCover& cover = a_.cover;
    m_.Heading(1, S(Say::heading_cover));
    if (!compact_) CoverSteps();
    if (!cover.complete) m_.Paragraph(S(Say::cover_incomplete));
    m_.Paragraph(S(Say::cover_result));
    // kept holds indices into reduced, not dependencies: with kept = {0, 2} the cover is
    // reduced[0] and reduced[2]. An empty cover gets its own sentence instead of the default one.
    ListOf(
        cover.kept.size(),
        [&](std::size_t k) { return Dependency(cover.reduced[cover.kept[k]]); },
        Say::cover_empty);
  }

  // The cover's derivation: the dependencies split, the extraneous
  // attributes and the redundant dependencies.
  void CoverSteps() {
    const MinimalCover& cover = a_.cover;
    m_.Paragraph(S(Say::cover_intro));
    m_.Paragraph(S(Say::cover_split));
    // Split and reduced share one numbering, so the size of reduced is also the number of split
    // dependencies. Split gives dependency d as it enters the derivation, reduced[d] as it is
    // after the attribute step.
    ListOf(cover.reduced.size(), [&](std::size_t d) {
      return Dependency(cover.Split(view_.schema, d));
    });
    // The steps are sorted into two lists by kind, each keeping its order, because they are shown
    // under separate paragraphs. The pointers refer to elements of cover.steps, which is not
    // changed while they are in use.
    std::vector<const CoverStep*> extraneous;
    std::vector<const CoverStep*> redundant;
    for (const CoverStep& step : cover.steps)
      (step.kind == CoverStep::kExtraneous ? extraneous : redundant)
          .push_back(&step);
    m_.Paragraph(S(Say::cover_extraneous));
    ListOf(extraneous.size(), [&](std::size_t k) {
      const CoverStep& step = *extraneous[k];
      const FunctionalDependency fd =
          cover.Split(view_.schema, step.dependency);
      // Takes the only attribute on the right of a split dependency, so that side must not be
      // empty.
      return S(Say::cover_extraneous_item, {{"attribute", Name(step.attribute)},
                                            {"dependency", Dependency(fd)},
                                            {"right", Name(fd.right[0])}});
    });
    m_.Paragraph(S(Say::cover_redundant));
    // Redundant dependencies are shown from reduced, with the extraneous attributes already gone
    // from their left sides.
    ListOf(redundant.size(), [&](std::size_t k) {
      return S(Say::cover_redundant_item,
               {{"dependency",
                 Dependency(cover.reduced[redundant[k]->dependency])}});
    });
  }

  // The `count` items that `text` gives, or the sentence `none` alone.
  template <typename Text>
  void ListOf(std::size_t count, Text text, Say none = Say::cover_none) {
    // text is called only for the indices shown, so items past kMaxItems cost nothing to build.
    // With a count of 0 the list holds just the none sentence, and More adds nothing.
    m_.BeginList();
    if (count == 0) m_.Item(S(none));
    const std::size_t shown = std::min(count, kMaxItems);
    for (std::size_t k = 0; k < shown; ++k) m_.Item(text(k));
    More(shown, count);
    m_.EndList();
  }

  // References, not copies: the view, its analysis and the markup must outlive this object.
  const AnalysisView& view_;
  const Analysis& a_;
  Markup& m_;
  bool compact_;
};

}  // namespace

void WriteAnalysisSections(const AnalysisView& view, Markup& markup,
                           bool compact) {
  // The temporary lives until the end of this statement, within the lifetime of both arguments it
  // refers to.
  Sections(view, markup, compact).Write();
}

}  // namespace lossless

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
      : view_(view),
        a_(view.analysis),
        m_(m),
        compact_(compact),
        one_letter_names_(OneLetterNames(view.names)) {}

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

  // The Hungarian article of a list of names (that of its first name) and
  // of a label; "az" for the empty set, read "üres halmaz".
  std::string_view ArticleOfNames(
      const std::vector<std::uint32_t>& columns) const {
    return columns.empty() ? std::string_view("az")
                           : ArticleOfName(view_.names[columns[0]]);
  }

  // The names of `columns` (in that order) separated as the format
  // separates them, the first kMaxSetNames of them.
  std::string Names(const std::vector<std::uint32_t>& columns) const {
    std::string text;
    for (std::size_t k = 0; k < columns.size() && k < kMaxSetNames; ++k) {
      if (k > 0) text += m_.NamesSeparator();
      text += Name(columns[k]);
    }
    if (columns.size() > kMaxSetNames) {
      text +=
          m_.NamesSeparator() +
          S(Say::analysis_more_names,
            {{"count",
              Number(static_cast<long long>(columns.size() - kMaxSetNames))}});
    }
    return text;
  }

  // "C", "C and D", "B, C and D": names in prose.
  std::string NamesInProse(const AttributeSet& set) const {
    if (set.size() < 2 || set.size() > kMaxSetNames) return Names(set);
    const AttributeSet first(set.begin(), set.end() - 1);
    return Names(first) + S(Say::list_and) + Name(set.back());
  }

  // {A, B, C}; the empty set as ∅.
  std::string Set(const std::vector<std::uint32_t>& set) const {
    if (set.empty()) return m_.Plain("\xE2\x88\x85");
    return m_.Plain("{") + Names(set) + m_.Plain("}");
  }
  std::string ClosureOf(const AttributeSet& set) const {
    return Set(set) + m_.ClosureMark();
  }
  // A side of a dependency: its names without braces, run together where
  // every name is one letter (DE); ∅ when empty.
  std::string Side(const std::vector<std::uint32_t>& columns) const {
    if (columns.empty()) return m_.Plain("\xE2\x88\x85");
    if (!one_letter_names_ || columns.size() > kMaxSetNames)
      return Names(columns);
    std::string text;
    for (std::uint32_t column : columns) text += Name(column);
    return text;
  }
  std::string Dependency(const std::vector<std::uint32_t>& left,
                         const std::vector<std::uint32_t>& right) const {
    return Side(left) + m_.Implies() + Side(right);
  }
  std::string InputNumber(std::size_t d) const {
    return m_.Plain("(" + std::to_string(d + 1) + ") ");
  }
  // An input dependency with its number, as written: "(3) A → C".
  std::string InputDependency(std::size_t d) const {
    const QuotedDependency& fd = view_.written[d];
    return InputNumber(d) + Dependency(fd.left, fd.right);
  }
  // The left side `left` (a set) in the order that input dependency `d`
  // writes its left side.
  std::vector<std::uint32_t> AsWritten(std::size_t d,
                                       const AttributeSet& left) const {
    std::vector<std::uint32_t> ordered;
    for (std::uint32_t column : view_.written[d].left)
      if (std::binary_search(left.begin(), left.end(), column))
        ordered.push_back(column);
    return ordered;
  }
  // A dependency of the cover from input dependency `d`, with that number
  // (in a derivation) and its left side in the order written.
  std::string CoverDependency(std::size_t d, const AttributeSet& left,
                              const AttributeSet& right, bool numbered) const {
    return (numbered ? InputNumber(d) : std::string()) +
           Dependency(AsWritten(d, left), right);
  }
  // Entry `k` of the cover's reduced dependencies.
  std::string CoverEntry(std::size_t k, bool numbered) const {
    const MinimalCover& cover = a_.cover;
    return CoverDependency(cover.split_from[k], cover.reduced[k].left,
                           cover.reduced[k].right, numbered);
  }
  // R1(A, B, C): a component as the tableau shows it, its names in the
  // order written.
  std::string Component(std::size_t i) const {
    return ComponentLabel(i) + m_.Plain("(") +
           Names(view_.written_components[i]) + m_.Plain(")");
  }
  // Labels are names: shown as written, whatever their characters.
  std::string ComponentLabel(std::size_t i) const {
    return m_.Name(DisplayName(view_.component_names[i]));
  }
  std::string SchemaLabel() const {
    return m_.Name(DisplayName(view_.schema_name));
  }
  // R(A, B, C, D): the schema.
  std::string Schema() const {
    return SchemaLabel() + m_.Plain("(") + Names(view_.schema.relation) +
           m_.Plain(")");
  }
  void More(std::size_t shown, std::size_t all) {
    if (all > shown)
      m_.Item(S(Say::analysis_more_items,
                {{"count", Number(static_cast<long long>(all - shown))}}));
  }

  // --- The two-component rule. ---

  void TwoComponentRule() {
    const TwoComponents& two = a_.two_components;
    const AttributeSet& r1 = view_.schema.components[0];
    const AttributeSet& r2 = view_.schema.components[1];
    const std::string first = ComponentLabel(0);
    const std::string second = ComponentLabel(1);
    m_.Heading(1, S(Say::heading_two_components));
    if (!compact_) {
      m_.Paragraph(
          S(Say::two_rule,
            {{"first", first}, {"second", second}, {"schema", SchemaLabel()}}));
    }
    std::string text;
    if (two.covers) {
      text =
          S(Say::two_union_holds,
            {{"first", first}, {"second", second}, {"schema", SchemaLabel()}}) +
          m_.Plain(" ");
    }
    text += S(Say::two_common, {{"first", first},
                                {"second", second},
                                {"common", Set(two.common)},
                                {"closure_of", ClosureOf(two.common)},
                                {"closure", Set(two.closure)}});
    if (two.first || two.second) {
      const std::size_t which = two.first ? 0 : 1;
      const AttributeSet rest =
          which == 0 ? Difference(r1, r2) : Difference(r2, r1);
      const Say say = rest.empty()
                          ? (two.lossless ? Say::two_closure_empty_lossless
                                          : Say::two_closure_empty)
                      : two.lossless ? Say::two_closure_holds_lossless
                                     : Say::two_closure_holds;
      text += m_.Plain(" ") +
              S(say, {{"first", first},
                      {"second", second},
                      {"component", which == 0 ? first : second,
                       ArticleOfName(view_.component_names[which])},
                      {"other", which == 0 ? second : first,
                       ArticleOfName(view_.component_names[1 - which])},
                      {"closure_of", ClosureOf(two.common)},
                      {"rest", Set(rest)}});
    } else {
      text += m_.Plain(" ") + S(Say::two_closure_fails,
                                {{"first", first},
                                 {"second", second},
                                 {"closure_of", ClosureOf(two.common)},
                                 {"first_rest", Set(Difference(r1, r2))},
                                 {"second_rest", Set(Difference(r2, r1))}});
    }
    if (!two.covers) {
      const AttributeSet missing =
          Difference(view_.schema.relation, Union(r1, r2));
      text += m_.Plain(" ") +
              S(missing.size() == 1 ? Say::two_not_covering_one
                                    : Say::two_not_covering_many,
                {{"first", first},
                 {"second", second},
                 {"schema", SchemaLabel()},
                 {"missing", NamesInProse(missing), ArticleOfNames(missing)}});
    }
    if (!two.lossless) text += m_.Plain(" ") + S(Say::two_lossy);
    m_.Paragraph(text);
  }

  // --- Closures. ---

  void Derivation(const Closure& closure) {
    m_.BeginList();
    m_.Item(S(Say::closure_start, {{"set", Set(closure.of)}}));
    const std::size_t shown = std::min(closure.steps.size(), kMaxItems);
    AttributeSet set = closure.of;
    for (std::size_t k = 0; k < shown; ++k) {
      const ClosureStep& step = closure.steps[k];
      AttributeSet after = Union(set, step.added);
      m_.Item(S(Say::closure_step,
                {{"dependency", InputDependency(step.dependency)},
                 {"before", Set(set)},
                 {"added", Set(step.added)},
                 {"after", Set(after)}}));
      set = std::move(after);
    }
    More(shown, closure.steps.size());
    m_.EndList();
  }

  // A --closure value whose names are not all in the input: what was
  // asked, as typed, and the names that are not there.
  void Unanswered(const std::vector<std::string>& asked,
                  const std::vector<std::string>& unknown) {
    std::string set;
    for (const std::string& name : asked) {
      if (!set.empty()) set += m_.NamesSeparator();
      set += m_.Name(DisplayName(name));
    }
    set = m_.Plain("{") + set + m_.Plain("}") + m_.ClosureMark();
    std::string names;
    for (std::size_t k = 0; k < unknown.size(); ++k) {
      if (k > 0)
        names +=
            k + 1 == unknown.size() ? S(Say::list_and) : m_.NamesSeparator();
      names += m_.Name(DisplayName(unknown[k]));
    }
    m_.Paragraph(
        S(unknown.size() == 1 ? Say::closure_unknown_one
                              : Say::closure_unknown_many,
          {{"asked", set}, {"names", names, ArticleOfName(unknown[0])}}));
  }

  void Closures() {
    m_.Heading(1, S(Say::heading_closures));
    if (!compact_) m_.Paragraph(S(Say::closure_intro));
    for (std::size_t k = 0; k < a_.closures.size(); ++k) {
      const Closure& closure = a_.closures[k];
      if (!view_.unknown[k].empty()) {
        Unanswered(view_.asked[k], view_.unknown[k]);
        continue;
      }
      m_.Paragraph(S(compact_ ? Say::closure_result : Say::closure_line,
                     {{"closure_of", ClosureOf(closure.of)},
                      {"closure", Set(closure.closure)}}));
      if (!compact_) Derivation(closure);
    }
  }

  // --- Keys. ---

  void Keys() {
    const KeysResult& keys = a_.keys;
    m_.Heading(1, S(Say::heading_keys));
    if (!compact_) {
      m_.Paragraph(S(Say::keys_intro,
                     {{"schema", Schema(), ArticleOfName(view_.schema_name)}}));
    }
    const std::size_t shown = std::min(keys.keys.size(), kMaxItems);
    const bool only_empty_key =
        keys.complete && keys.keys.size() == 1 && keys.keys[0].empty();
    if (compact_) {
      std::string list;
      for (std::size_t k = 0; k < shown; ++k) {
        if (k > 0) list += m_.Plain(", ");
        list += Set(keys.keys[k]);
      }
      if (shown < keys.keys.size()) list += m_.Plain(", ") + m_.Ellipsis();
      m_.Paragraph(S(keys.keys.size() == 1 ? Say::keys_compact_one
                                           : Say::keys_compact_many,
                     {{"keys", list}}));
    } else {
      m_.Paragraph(
          S(keys.keys.size() == 1 ? Say::keys_one : Say::keys_many,
            {{"count", Number(static_cast<long long>(keys.keys.size()))}}));
      m_.BeginList();
      for (std::size_t k = 0; k < shown; ++k) {
        if (k < a_.key_closures.size()) {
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
      // Nothing can be left out of the empty key.
      if (!only_empty_key)
        m_.Paragraph(S(keys.keys.size() == 1 ? Say::keys_minimal_one
                                             : Say::keys_minimal));
    }
    const AttributeSet nonprime = Difference(view_.schema.relation, keys.prime);
    const Say prime = nonprime.empty() ? Say::keys_prime_all
                      : only_empty_key ? Say::keys_prime_none
                                       : Say::keys_prime;
    m_.Paragraph(
        S(prime, {{"prime", Set(keys.prime)}, {"nonprime", Set(nonprime)}}));
    if (!keys.complete) m_.Paragraph(S(Say::keys_incomplete));
  }

  // --- Dependency preservation. ---

  void Preservation() {
    const PreservationResult& p = a_.preservation;
    m_.Heading(1, S(Say::heading_preservation));
    if (view_.schema.dependencies.empty()) {
      m_.Paragraph(S(Say::preservation_none));
      return;
    }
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
      const bool one = p.lost.size() == 1;
      m_.Paragraph(S(
          compact_
              ? (one ? Say::preservation_no_key_one : Say::preservation_no_key)
              : (one ? Say::preservation_no_one : Say::preservation_no),
          {{"lost", lost}}));
    } else if (p.complete) {
      m_.Paragraph(
          S(compact_ ? Say::preservation_yes_key : Say::preservation_yes));
    }
  }

  // Each dependency's test: its verdict with the final Z, then how Z grew,
  // each growth with the closure that gave it.
  void PreservationTests() {
    const PreservationResult& p = a_.preservation;
    m_.Paragraph(S(Say::preservation_intro));
    m_.BeginList();
    for (const DependencyTest& test : p.tests) {
      const FunctionalDependency& fd =
          view_.schema.dependencies[test.dependency];
      const std::string dependency = InputDependency(test.dependency);
      if (fd.right.empty()) {
        m_.Item(S(Say::preservation_trivial, {{"dependency", dependency}}));
        continue;
      }
      m_.Item(test.preserved
                  ? S(Say::preservation_kept,
                      {{"dependency", dependency},
                       {"right", Set(view_.written[test.dependency].right)},
                       {"z", Set(test.z)}})
                  : S(Say::preservation_lost,
                      {{"dependency", dependency},
                       {"z", Set(test.z)},
                       {"missing", Names(Difference(fd.right, test.z))}}));
      ZGrowth(fd.left, test);
    }
    if (p.tests.size() < view_.schema.dependencies.size() && p.complete)
      More(p.tests.size(), view_.schema.dependencies.size());
    m_.EndList();
  }

  // How Z grew from X in `test`, each line with its round: per growth,
  // (Z ∩ Ri)+ ∩ Ri and the new Z; for a lost dependency every visit, those
  // where Z did not grow too; and the round that changed nothing.
  void ZGrowth(const AttributeSet& x, const DependencyTest& test) {
    const std::vector<Growth>& lines =
        test.preserved ? test.growth : test.visits;
    if (test.rounds == 0) return;
    AttributeSet z = x;
    m_.BeginList();
    const std::size_t shown = std::min(lines.size(), kMaxItems);
    for (std::size_t k = 0; k < shown; ++k) {
      const Growth& growth = lines[k];
      const AttributeSet part =
          Intersection(z, view_.schema.components[growth.component]);
      z = Union(z, growth.added);
      m_.Item(S(growth.added.empty() ? Say::preservation_visit_round
                                     : Say::preservation_growth_round,
                {{"round", Number(static_cast<long long>(growth.round))},
                 {"component", ComponentLabel(growth.component)},
                 {"part", ClosureOf(part)},
                 {"gained", Set(Union(part, growth.added))},
                 {"z", Set(z)}}));
    }
    const std::size_t all = test.preserved
                                ? test.growth.size()
                                : test.rounds * view_.schema.components.size();
    More(shown, all);
    if (shown == all) {
      m_.Item(S(test.rounds == 1 ? Say::preservation_first_round_ends
                                 : Say::preservation_round_ends,
                {{"round", Number(static_cast<long long>(test.rounds))}}));
    }
    m_.EndList();
  }

  // --- Normal forms. ---

  void NormalForms() {
    m_.Heading(1, S(Say::heading_normal_forms));
    if (!compact_) m_.Paragraph(S(Say::normal_forms_intro));
    m_.BeginList();
    NormalFormItem(a_.schema_normal_form, Schema(), SchemaLabel(), true);
    const std::size_t shown = std::min(a_.normal_forms.size(), kMaxItems);
    for (std::size_t i = 0; i < shown; ++i)
      NormalFormItem(a_.normal_forms[i], Component(i), ComponentLabel(i),
                     false);
    More(shown, a_.normal_forms.size());
    m_.EndList();
  }

  // One schema's or component's normal form, shown as `shown` (R1(A, B))
  // and named `label` (R1) in the violation.
  void NormalFormItem(const NormalFormResult& nf, const std::string& shown,
                      const std::string& label, bool schema) {
    if (nf.form == NormalForm::kUnknown) {
      m_.Item(S(Say::normal_form_undecided, {{"component", shown}}));
      return;
    }
    std::string keys;
    for (std::size_t k = 0; k < nf.keys.size() && k < kMaxSetNames; ++k) {
      if (k > 0) keys += m_.Plain(", ");
      keys += Set(nf.keys[k]);
    }
    if (nf.keys.size() > kMaxSetNames) keys += m_.Plain(", ") + m_.Ellipsis();
    const char* form = NormalFormName(nf.form);
    m_.Item(S(schema ? Say::normal_form_schema : Say::normal_form,
              {{"component", shown},
               {"form", m_.Strong(form != nullptr ? form : "?")},
               {"keys", S(nf.keys.size() == 1 ? Say::normal_form_keys_one
                                              : Say::normal_form_keys_many,
                          {{"keys", keys}})}}));
    if (compact_ || !nf.has_violation) return;
    const Violation& v = nf.violation;
    m_.BeginList();
    const Say why = nf.form == NormalForm::k3NF   ? Say::violation_bcnf
                    : nf.form == NormalForm::k2NF ? Say::violation_3nf
                                                  : Say::violation_2nf;
    const std::string dependency =
        v.from_input ? CoverDependency(v.dependency, v.left, {v.right}, true)
                     : Dependency(v.left, {v.right});
    m_.Item(S(why, {{"dependency", dependency},
                    {"left", Set(v.left)},
                    {"closure_of", ClosureOf(v.left)},
                    {"closure", Set(v.closure)},
                    {"component", label},
                    {"right", Name(v.right)},
                    {"key", Set(v.key), ArticleOfNames(v.key)}}));
    m_.EndList();
  }

  // --- The minimal cover. ---

  void Cover() {
    const MinimalCover& cover = a_.cover;
    m_.Heading(1, S(Say::heading_cover));
    if (view_.schema.dependencies.empty()) {
      m_.Paragraph(S(Say::cover_no_dependencies));
      return;
    }
    if (!compact_) CoverSteps();
    if (!cover.complete) m_.Paragraph(S(Say::cover_incomplete));
    m_.Paragraph(S(Say::cover_result));
    ListOf(
        cover.kept.size(),
        [&](std::size_t k) { return CoverEntry(cover.kept[k], !compact_); },
        Say::cover_empty);
  }

  // The split of the right sides, in the order of the cover's entries
  // (per input dependency, its right side in column order), with each
  // trivial part (A of X -> A with A in X) said to be left out.
  void CoverSplit() {
    m_.Paragraph(S(Say::cover_split));
    std::vector<std::string> items;
    for (std::size_t d = 0;
         d < view_.written.size() && items.size() <= kMaxItems; ++d) {
      const AttributeSet& left = view_.schema.dependencies[d].left;
      AttributeSet right(view_.written[d].right);
      std::sort(right.begin(), right.end());
      for (std::uint32_t a : right) {
        const bool trivial = std::binary_search(left.begin(), left.end(), a);
        const std::string split = CoverDependency(d, left, {a}, true);
        items.push_back(trivial ? S(Say::cover_trivial, {{"dependency", split}})
                                : split);
      }
    }
    ListOf(items.size(), [&](std::size_t k) { return items[k]; });
  }

  // The cover's derivation: the dependencies split, the extraneous
  // attributes with the list they leave, and the redundant dependencies,
  // each step with the closure that shows it.
  void CoverSteps() {
    const MinimalCover& cover = a_.cover;
    m_.Paragraph(S(Say::cover_intro));
    if (cover.split) {
      CoverSplit();
    } else {
      // The split did not fit in the budget: the input as it is.
      m_.Paragraph(S(Say::cover_split));
      ListOf(cover.reduced.size(),
             [&](std::size_t d) { return InputDependency(d); });
    }
    std::vector<const CoverStep*> extraneous;
    std::vector<const CoverStep*> redundant;
    for (const CoverStep& step : cover.steps) {
      if (step.kind == CoverStep::kExtraneous) {
        extraneous.push_back(&step);
      } else {
        redundant.push_back(&step);
      }
    }
    m_.Paragraph(S(Say::cover_extraneous));
    // Each left side as it was before the step, as steps on one dependency
    // follow one another.
    std::vector<AttributeSet> left(cover.reduced.size());
    for (std::size_t d = 0; d < cover.reduced.size(); ++d)
      left[d] = view_.schema.dependencies[cover.split_from[d]].left;
    ListOf(extraneous.size(), [&](std::size_t k) {
      const CoverStep& step = *extraneous[k];
      const std::size_t d = step.dependency;
      const std::uint32_t a = cover.reduced[d].right[0];
      std::string text =
          S(Say::cover_extraneous_item,
            {{"dependency",
              CoverDependency(cover.split_from[d], left[d], {a}, true)},
             {"attribute", Name(step.attribute)},
             {"closure_of", ClosureOf(Difference(left[d], {step.attribute}))},
             {"closure", Set(step.closure)},
             {"right", Name(a)}});
      left[d] = Difference(left[d], {step.attribute});
      return text;
    });
    if (!extraneous.empty()) {
      m_.Paragraph(S(Say::cover_after_extraneous));
      ListOf(cover.reduced.size(),
             [&](std::size_t d) { return CoverEntry(d, true); });
    }
    m_.Paragraph(S(Say::cover_redundant));
    ListOf(redundant.size(), [&](std::size_t k) {
      const CoverStep& step = *redundant[k];
      const FunctionalDependency& fd = cover.reduced[step.dependency];
      return S(Say::cover_redundant_item,
               {{"dependency", CoverEntry(step.dependency, true)},
                {"closure_of", ClosureOf(fd.left)},
                {"closure", Set(step.closure)},
                {"right", Name(fd.right[0])}});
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

  const AnalysisView& view_;
  const Analysis& a_;
  Markup& m_;
  bool compact_;
  bool one_letter_names_;
};

}  // namespace

void WriteAnalysisSections(const AnalysisView& view, Markup& markup,
                           bool compact) {
  // The temporary lives until the end of this statement, within the lifetime of both arguments it
  // refers to.
  Sections(view, markup, compact).Write();
}

}  // namespace lossless

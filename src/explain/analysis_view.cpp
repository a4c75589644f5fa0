/*
 * Brings the input, its resolved names and the requested closures into one numbering of columns,
 * the order in which the explanation shows them, and runs the analyses on the result.
 * BuildAnalysisView first computes the table `shown`, from resolved column to shown column, and
 * passes it to the helpers that convert names, components and dependencies. Many parts are kept
 * twice: as sorted sets for Analyze and in written order for quoting. Requested closures are split
 * into names, looked up and mapped the same way, and Analyze comes last, once the schema and the
 * sets asked for are filled.
 */
#include "analysis_view.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "explanation.h"

namespace lossless {
namespace {

// Per resolved column, its column in the explanation: the attributes in
// ShownOrder(), then the names that no component holds as they are.
std::vector<std::uint32_t> DisplayColumns(const dekompozicio& d,
                                          const Resolution& r,
                                          const InputLayout* layout) {
  // ShownOrder() gives the resolved column at each shown place, and the loop inverts it. An order
  // of 2, 0, 1 gives shown[2] = 0, shown[0] = 1 and shown[1] = 2. The order must hold each
  // attribute column once, or some entries would stay 0.
  const std::vector<std::uint32_t> order = ShownOrder(d, r, layout);
  std::vector<std::uint32_t> shown(r.columns);
  for (std::uint32_t c = 0; c < order.size(); ++c) shown[order[c]] = c;
  for (std::uint32_t c = r.attribute_columns; c < r.columns; ++c) shown[c] = c;
  return shown;
}

// The names by shown column. Under kAuto one charset is chosen for the whole list: a single name
// that is not UTF-8 text makes them all be read as Windows-1250, unlike Decoded(), which decides
// for each label.
std::vector<std::string> ShownNames(const Resolution& r,
                                    const std::vector<std::uint32_t>& shown,
                                    Charset charset) {
  std::vector<std::string> names(r.columns);
  for (std::uint32_t c = 0; c < r.attribute_columns; ++c)
    names[shown[c]] = std::string(r.names->name(c));
  for (const auto& [name, k] : r.unknown) names[r.attribute_columns + k] = name;
  if (charset == Charset::kAuto)
    charset = std::all_of(names.begin(), names.end(), IsUtf8Text)
                  ? Charset::kUtf8
                  : Charset::kCp1250;
  if (charset != Charset::kUtf8)
    for (std::string& name : names) name = DecodeName(name, charset);
  return names;
}

// Sorting comes after the mapping because shown columns need not rise with resolved ones, and
// std::unique removes only neighbours. With shown = 1, 2, 0 the columns 0, 2, 0 become 1, 0, 1 and
// end as the set 0, 1.
AttributeSet Mapped(const std::uint32_t* first, const std::uint32_t* last,
                    const std::vector<std::uint32_t>& shown) {
  AttributeSet set;
  for (const std::uint32_t* at = first; at != last; ++at)
    set.push_back(shown[*at]);
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  return set;
}

// A label of the input read in `charset`; under kAuto, as UTF-8 where it
// is UTF-8 text and as Windows-1250 otherwise.
std::string Decoded(const std::string& label, Charset charset) {
  if (charset == Charset::kAuto)
    charset = IsUtf8Text(label) ? Charset::kUtf8 : Charset::kCp1250;
  return charset == Charset::kUtf8 ? label : DecodeName(label, charset);
}

// Blank text gives an empty string; past that check a last non-blank character must exist, so the
// length is at least 1.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Each dependency of `f` as written, by the columns of `shown`; a name
// written twice in a side is kept at its first place.
std::vector<QuotedDependency> Written(const fuggosegek& f, const Resolution& r,
                                      const std::vector<std::uint32_t>& shown) {
  std::vector<QuotedDependency> written;
  if (f.db() == 0) return written;
  const auto side = [&](const std::string_view* first,
                        const std::string_view* last) {
    std::vector<std::uint32_t> columns;
    for (const std::string_view* name = first; name != last; ++name) {
      // r.written is indexed by a name's distance from the first name of the first dependency.
      // This relies on the left and right sides of the dependencies lying in one array, with
      // r.written in the same order.
      const std::uint32_t column =
          shown[r.written[static_cast<std::size_t>(name - f.left_begin(0))]];
      if (std::find(columns.begin(), columns.end(), column) == columns.end())
        columns.push_back(column);
    }
    return columns;
  };
  for (int k = 0; k < f.db(); ++k) {
    written.push_back({side(f.left_begin(k), f.left_end(k)),
                       side(f.right_begin(k), f.right_end(k))});
  }
  return written;
}

}  // namespace

// Splits one requested value into names. Textbook notation drops braces and also splits at
// semicolons and blanks; otherwise only commas separate and blanks stay part of a name.
std::vector<std::string> SplitClosureNames(
    const std::string& value, Notation notation,
    const std::function<bool(const std::string&)>& known) {
  std::vector<std::string> names;
  const bool textbook = notation == Notation::kTextbook;
  std::string text = value;
  if (textbook) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == '{' || c == '}'; }),
               text.end());
  }
  const std::string separators = textbook ? ",; \t" : ",";
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find_first_of(separators, at);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(at, end - at);
    at = end + 1;
    if (textbook) name = Trimmed(name);
    // Textbook notation skips empty pieces. Otherwise only an empty last piece is skipped: "A,"
    // gives A, while "A,,B" gives A, an empty name and B, and the empty one is then looked up like
    // the others.
    if (name.empty() && (textbook || end == text.size())) continue;
    // Dropped unless the input has an attribute of just this name; written alone, it therefore
    // asks for the closure of the empty set.
    if (name == "\xE2\x88\x85" && !known(name)) continue;
    // Attributes written together: "ABC" becomes A, B, C if the three are known and "ABC" itself
    // is not. If one letter is unknown the piece stays whole, so it is reported as the user wrote
    // it. The test goes byte by byte, so only one-byte names can be joined like this.
    if (textbook && !known(name) && name.size() > 1 &&
        std::all_of(name.begin(), name.end(),
                    [&](char c) { return known(std::string(1, c)); })) {
      std::transform(name.begin(), name.end(), std::back_inserter(names),
                     [](char c) { return std::string(1, c); });
    } else {
      names.push_back(name);
    }
  }
  return names;
}

AnalysisView BuildAnalysisView(const dekompozicio& d, const fuggosegek& f,
                               const Resolution& r, const InputLayout* layout,
                               const std::vector<std::string>& columns,
                               Charset charset,
                               const AnalysisRequest& request) {
  AnalysisView view;
  const std::vector<std::uint32_t> shown = DisplayColumns(d, r, layout);
  // Names given by the caller are used as they are, and must already be in shown order; a list of
  // another length is ignored.
  view.names =
      columns.size() == r.columns ? columns : ShownNames(r, shown, charset);
  AnalysisSchema& schema = view.schema;
  schema.columns = r.columns;
  schema.relation.resize(r.attribute_columns);
  // The relation is simply 0, 1, 2 and so on, because shown numbers put the attributes first and
  // names found in no component after them.
  std::iota(schema.relation.begin(), schema.relation.end(), 0U);
  for (int i = 0; i < d.size(); ++i) {
    schema.components.push_back(Mapped(d.ids_begin(i), d.ids_end(i), shown));
    // The same columns as the set above but in the order written, with repeats dropped: shown
    // columns 1, 0, 1 give 1, 0 here and 0, 1 in the set.
    std::vector<std::uint32_t> written;
    for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id)
      if (std::find(written.begin(), written.end(), shown[*id]) ==
          written.end())
        written.push_back(shown[*id]);
    view.written_components.push_back(std::move(written));
    // The layout may be absent, have fewer names than there are components, or hold an empty name;
    // the component is then called by its place, R1 for i = 0.
    const bool named =
        layout != nullptr &&
        static_cast<std::size_t>(i) < layout->component_names.size() &&
        !layout->component_names[static_cast<std::size_t>(i)].empty();
    view.component_names.push_back(
        named ? Decoded(layout->component_names[static_cast<std::size_t>(i)],
                        charset)
              : "R" + std::to_string(i + 1));
  }
  view.schema_name = layout != nullptr && !layout->schema_name.empty()
                         ? Decoded(layout->schema_name, charset)
                         : std::string("R");
  view.written = Written(f, r, shown);
  for (const Resolution::Dependency dependency : r.dependencies) {
    schema.dependencies.push_back(
        {Mapped(dependency.left.begin(), dependency.left.end(), shown),
         Mapped(dependency.right.begin(), dependency.right.end(), shown)});
  }
  std::vector<AttributeSet> asked;
  for (const std::string& value : request.closures) {
    std::vector<std::string> unknown;
    std::vector<std::uint32_t> resolved;
    const auto known = [&r](const std::string& name) {
      return r.ColumnOf(name) != Resolution::kMissing;
    };
    std::vector<std::string> names =
        SplitClosureNames(value, request.notation, known);
    for (const std::string& name : names) {
      const std::uint32_t column = r.ColumnOf(name);
      if (column == Resolution::kMissing) {
        unknown.push_back(name);
      } else {
        resolved.push_back(column);
      }
    }
    // Unknown names are left out of the set, but an entry is still added, even an empty one. That
    // keeps `asked`, view.unknown and view.asked in step with the requests, which PutAnalysisJson
    // relies on when it reads `unknown` by closure index.
    asked.push_back(
        Mapped(resolved.data(), resolved.data() + resolved.size(), shown));
    view.unknown.push_back(std::move(unknown));
    view.asked.push_back(std::move(names));
  }
  view.analysis = Analyze(schema, asked);
  return view;
}

}  // namespace lossless

// The explanation as one JSON object, for programs. Indices count from 0.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "analysis_json.h"
#include "document.h"
#include "escape.h"
#include "writers.h"

namespace lossless {
namespace {

using Json = nlohmann::ordered_json;

// A name longer than this is given as its start alone, and the
// explanation says that names were cut.
constexpr std::size_t kMaxName = 65'536;
// The dependencies' names are given while they take at most about this
// many bytes; the dependencies after that are null.
constexpr std::size_t kMaxDependencyBytes = std::size_t{512} * 1024;

std::string_view Cut(const std::string& name) {
  return std::string_view(name).substr(0, kMaxName);
}

bool IsCut(const std::string& name) { return name.size() > kMaxName; }

// The names of `list`, each once, in order of first mention.
std::vector<std::string> Distinct(const NameList& list) {
  std::vector<std::string> distinct(list.size());
  std::transform(list.begin(), list.end(), distinct.begin(),
                 [](const NameCount& name) { return name.name; });
  return distinct;
}

Json Names(const std::vector<std::string>& names) {
  std::vector<std::string> texts(names.size());
  std::transform(names.begin(), names.end(), texts.begin(),
                 [](const std::string& name) {
                   return Utf8OrLatin1(DisplayName(Cut(name)));
                 });
  return texts;
}

bool AnyNotUtf8(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return Utf8OrLatin1(Cut(name)) != Cut(name);
  });
}

std::string HexBytes(const std::string& name) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (char c : Cut(name)) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// The bytes of each name in hex, or null for a name that is valid UTF-8
// (its text says it exactly).
Json Bytes(const std::vector<std::string>& names) {
  std::vector<Json> bytes(names.size());
  std::transform(
      names.begin(), names.end(), bytes.begin(), [](const std::string& name) {
        return Utf8OrLatin1(Cut(name)) != Cut(name) ? Json(HexBytes(name))
                                                    : Json();
      });
  return bytes;
}

// For each name as shown, its bytes as read in hex where the two differ
// (a name read in another code page, or not valid UTF-8), otherwise null;
// or nothing (null) when no name differs.
Json BytesAsRead(const std::vector<std::string>& shown,
                 const std::vector<std::string>& read) {
  std::vector<Json> bytes(shown.size());
  bool any = false;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (Utf8OrLatin1(Cut(shown[k])) == Cut(read[k])) continue;
    bytes[k] = HexBytes(read[k]);
    any = true;
  }
  return any ? Json(bytes) : Json();
}

// `json[key]` = the names, and `json[key + "_bytes"]` = their bytes when
// any of them is not valid UTF-8.
void PutNames(Json& json, const std::string& key,
              const std::vector<std::string>& names) {
  json[key] = Names(names);
  if (AnyNotUtf8(names)) json[key + "_bytes"] = Bytes(names);
}

Json Rows(const Grid& grid) {
  Json rows = Json::array();
  for (int r = 0; r < grid.rows(); ++r) {
    Json row = Json::array();
    for (int c = 0; c < grid.columns(); ++c)
      row.push_back(SymbolText(grid.at(r, c), c));
    rows.push_back(std::move(row));
  }
  return rows;
}

Json Steps(const Explanation& e) {
  Json steps = Json::array();
  for (const Change& change : e.chase.changes) {
    const Step& step = e.chase.steps[static_cast<std::size_t>(change.step)];
    steps.push_back({{"pass", step.pass},
                     {"dependency", step.dependency},
                     {"rows", {step.row_i, step.row_j}},
                     {"column", change.column},
                     {"from", SymbolText(change.from, change.column)},
                     {"to", SymbolText(change.to, change.column)},
                     {"cells", change.rows.size()},
                     {"changed_rows", change.rows}});
  }
  return steps;
}

Json Tuples(const std::vector<int>& columns,
            const std::vector<std::vector<Sym>>& tuples) {
  Json rows = Json::array();
  for (const auto& tuple : tuples) {
    Json row = Json::array();
    for (std::size_t k = 0; k < tuple.size(); ++k)
      row.push_back(SymbolText(tuple[k], columns[k]));
    rows.push_back(std::move(row));
  }
  return rows;
}

Json Counterexample(const Explanation& e) {
  std::vector<Json> projections(e.projections.size());
  std::transform(e.projections.begin(), e.projections.end(),
                 projections.begin(), [](const Explanation::Projection& p) {
                   return Json{{"columns", p.columns},
                               {"tuples", Tuples(p.columns, p.tuples)}};
                 });
  std::vector<int> all(e.columns.size());
  for (std::size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
  const std::vector<int> attributes(all.begin(),
                                    all.begin() + e.attribute_columns);
  return {{"relation", Tuples(all, RelationTuples(e))},
          {"projections", projections},
          {"extra_tuple",
           Tuples(attributes,
                  {std::vector<Sym>(attributes.size(), kDistinguished)})[0]}};
}

}  // namespace

void WriteJson(std::ostream& out, const Explanation& e) {
  Json json;
  json["format"] = 1;
  json["verdict"] = e.lossless ? "lossless" : "not lossless";
  json["lang"] = LanguageCode(e.language);  // of the sentences in "omitted"
  json["component_count"] = e.component_count;
  json["attribute_count"] = e.attribute_count;
  json["dependency_count"] = e.dependency_count;
  PutNames(json, "uncovered", e.uncovered);
  int dependencies_left_out = 0;
  if (e.within_limits) {
    json["columns"] = Names(e.columns);
    // Two names that differ as bytes can read alike once a name is read
    // in another code page (or, not being UTF-8, as Latin-1); then every
    // column's bytes as read are given.
    const std::vector<std::string>& read =
        e.column_bytes.empty() ? e.columns : e.column_bytes;
    if (!std::equal(e.columns.begin(), e.columns.end(), read.begin(),
                    [](const std::string& shown, const std::string& bytes) {
                      return Utf8OrLatin1(Cut(shown)) == Cut(bytes);
                    })) {
      std::vector<std::string> bytes(read.size());
      std::transform(read.begin(), read.end(), bytes.begin(), HexBytes);
      json["column_bytes"] = bytes;
    }
    json["attribute_columns"] = e.attribute_columns;
    PutNames(json, "row_labels", e.row_labels);
    Json components = Json::array();
    Json component_bytes = Json::array();
    bool any_bytes = false;
    for (const auto& names : e.components) {
      const std::vector<std::string> distinct = Distinct(names);
      components.push_back(Names(distinct));
      component_bytes.push_back(Bytes(distinct));
      any_bytes = any_bytes || AnyNotUtf8(distinct);
    }
    json["components"] = components;
    if (any_bytes) json["component_bytes"] = component_bytes;
    Json dependencies = Json::array();
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < e.left_sides.size(); ++k) {
      if (bytes > kMaxDependencyBytes) {
        dependencies.push_back(Json());
        ++dependencies_left_out;
        continue;
      }
      Json dependency;
      PutNames(dependency, "left", Distinct(e.left_sides[k]));
      PutNames(dependency, "right", Distinct(e.right_sides[k]));
      bytes += dependency.dump().size();
      dependencies.push_back(std::move(dependency));
    }
    json["dependencies"] = dependencies;
    json["initial"] = Rows(e.initial);
    json["steps"] = Steps(e);
  }
  if (e.has_final) {
    json["final"] = Rows(e.chase.final);
    json["passes"] = e.chase.passes;
  }
  json["deciding_row"] =
      e.lossless && e.deciding_row >= 0 ? Json(e.deciding_row) : Json();
  json["deciding_step"] =
      e.lossless && e.deciding_change >= 0 ? Json(e.deciding_change) : Json();
  json["deciding_row_order"] =
      !e.lossless                            ? "none"
      : e.deciding_by == Deciding::kTextbook ? "textbook"
      : e.deciding_by == Deciding::kPaths    ? "single-name paths"
      : e.deciding_lowest                    ? "row order"
                                             : "fast chase";
  // An answer key (--compact) leaves out the proof, the counterexample
  // and the repair.
  if (e.has_proof && !e.compact) {
    json["proof"] = e.proof;
  }
  if (!e.compact) {
    json["counterexample"] = e.has_counterexample ? Counterexample(e) : Json();
    if (e.has_repair) {
      json["repair"] = Names(e.repair);
      const Json bytes = BytesAsRead(
          e.repair, e.repair_bytes.empty() ? e.repair : e.repair_bytes);
      if (!bytes.is_null()) json["repair_bytes"] = bytes;
      using Size = Explanation::RepairSize;
      json["repair_kind"] = e.repair_tried < e.attribute_count ? "partial"
                            : e.repair_size == Size::kWholeSchema
                                ? "whole schema"
                            : e.repair_size == Size::kUnknown ? "minimal"
                                                              : "smallest";
      json["repair_sets_tried"] = e.repair_sets_tried;
      json["repair_is_key"] = e.repair_is_key;
    } else {
      json["repair"] = Json();
    }
  }
  const bool cut = std::any_of(e.columns.begin(), e.columns.end(), IsCut) ||
                   std::any_of(e.repair.begin(), e.repair.end(), IsCut);
  std::vector<std::string> omitted = PlainOmissions(e);
  if (dependencies_left_out > 0) {
    omitted.push_back(PlainSentence(
        e.language, Say::left_out_json_dependencies,
        {{"count", Grouped(dependencies_left_out, e.language)},
         {"bytes",
          Grouped(static_cast<long long>(kMaxDependencyBytes), e.language)}}));
  }
  if (cut) {
    omitted.push_back(PlainSentence(
        e.language, Say::left_out_json_names,
        {{"bytes", Grouped(static_cast<long long>(kMaxName), e.language)}}));
  }
  if (e.analysis) PutAnalysisJson(json, *e.analysis, e.language, &omitted);
  json["truncated"] = !omitted.empty();
  if (!omitted.empty()) json["omitted"] = omitted;
  // ASCII only: no byte of a name reaches a terminal that shows the file.
  out << json.dump(-1, ' ', true) << '\n';
}

}  // namespace lossless

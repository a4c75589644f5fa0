// The explanation as one JSON object, for programs. Indices count from 0.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "explain/escape.h"
#include "explain/writers.h"

namespace lossless {
namespace {

using Json = nlohmann::ordered_json;

Json Names(const std::vector<std::string>& names) {
  std::vector<std::string> texts(names.size());
  std::transform(names.begin(), names.end(), texts.begin(),
                 [](const std::string& name) { return Utf8OrLatin1(name); });
  return texts;
}

std::string HexBytes(const std::string& name) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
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
  const std::vector<int> all = AllColumns(e);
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
  json["verdict"] = VerdictWord(e);
  json["component_count"] = e.component_count;
  json["attribute_count"] = e.attribute_count;
  json["dependency_count"] = e.dependency_count;
  if (e.within_limits) {
    json["columns"] = Names(e.columns);
    // Two names that differ as bytes can read alike once a name is read
    // in another code page (or, not being UTF-8, as Latin-1); then every
    // column's bytes as read are given.
    const std::vector<std::string>& read =
        e.column_bytes.empty() ? e.columns : e.column_bytes;
    if (!std::equal(e.columns.begin(), e.columns.end(), read.begin(),
                    [](const std::string& shown, const std::string& bytes) {
                      return Utf8OrLatin1(shown) == bytes;
                    })) {
      std::vector<std::string> bytes(read.size());
      std::transform(read.begin(), read.end(), bytes.begin(), HexBytes);
      json["column_bytes"] = bytes;
    }
    json["attribute_columns"] = e.attribute_columns;
    std::vector<Json> components(e.components.size());
    std::transform(e.components.begin(), e.components.end(), components.begin(),
                   Names);
    json["components"] = components;
    Json dependencies = Json::array();
    for (std::size_t k = 0; k < e.left_sides.size(); ++k) {
      dependencies.push_back({{"left", Names(e.left_sides[k])},
                              {"right", Names(e.right_sides[k])}});
    }
    json["dependencies"] = dependencies;
    json["initial"] = Rows(e.initial);
  }
  if (e.has_final) {
    json["final"] = Rows(e.chase.final);
    json["passes"] = e.chase.passes;
    json["steps"] = Steps(e);
  }
  json["deciding_row"] =
      e.lossless && e.deciding_row >= 0 ? Json(e.deciding_row) : Json();
  if (e.has_proof) {
    json["proof"] = e.proof;
  }
  json["counterexample"] = e.has_counterexample ? Counterexample(e) : Json();
  json["repair"] = e.has_repair ? Names(e.repair) : Json();
  json["truncated"] = !e.omissions.empty();
  if (!e.omissions.empty()) json["omitted"] = e.omissions;
  // ASCII only: no byte of a name reaches a terminal that shows the file.
  out << json.dump(-1, ' ', true) << '\n';
}

}  // namespace lossless

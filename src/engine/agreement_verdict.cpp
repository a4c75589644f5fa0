#include "agreement_verdict.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {
namespace {

using Index = std::uint32_t;
constexpr Index kNone = UINT32_MAX;

}  // namespace

std::vector<Index> HolderCounts(const ComponentList& components,
                                Index attributes) {
  std::vector<Index> holders(attributes, 0);
  std::vector<Index> last_row(attributes, kNone);
  const std::size_t rows = components.begins.size() - 1;
  for (std::size_t row = 0; row < rows; ++row) {
    for (Index k = components.begins[row]; k < components.begins[row + 1];
         ++k) {
      const Index c = components.ids[k];
      if (last_row[c] == row) continue;
      last_row[c] = static_cast<Index>(row);
      ++holders[c];
    }
  }
  return holders;
}

bool EveryRowEndsAllDistinguished(const ComponentList& components,
                                  const Resolution& r) {
  const auto rows = static_cast<Index>(components.begins.size() - 1);
  if (rows == 0) return false;
  const Index attributes = r.attribute_columns;
  const std::vector<Index> holders = HolderCounts(components, attributes);
  if (std::find(holders.begin(), holders.end(), Index{0}) != holders.end())
    return false;  // an attribute that no row can take
  // The columns on which every row agrees, those to go on from, and per
  // dependency its left-side columns not agreed on yet.
  std::vector<char> agreed(r.columns, 0);
  std::vector<Index> queue;
  for (Index c = 0; c < r.columns; ++c) {
    if (rows == 1 || (c < attributes && holders[c] == rows)) {
      agreed[c] = 1;
      queue.push_back(c);
    }
  }
  const std::size_t count = r.dependencies.size();
  std::vector<Index> missing(count, 0);
  // The dependencies of each left-side column, in compressed rows.
  std::vector<Index> begin(std::size_t{r.columns} + 1, 0);
  for (std::size_t d = 0; d < count; ++d) {
    for (const Index c : r.dependencies[d].left) ++begin[c + 1];
  }
  for (Index c = 0; c < r.columns; ++c) begin[c + 1] += begin[c];
  std::vector<Index> users(begin.back());
  std::vector<Index> place(begin.begin(), begin.end() - 1);
  auto agree = [&agreed, &queue](Index c) {
    if (agreed[c] != 0) return;
    agreed[c] = 1;
    queue.push_back(c);
  };
  for (std::size_t d = 0; d < count; ++d) {
    const Resolution::Dependency dep = r.dependencies[d];
    for (const Index c : dep.left) users[place[c]++] = static_cast<Index>(d);
    missing[d] = static_cast<Index>(dep.left.size());
  }
  // A column agreed from the start still counts off its dependencies below;
  // an empty left side holds at once.
  for (std::size_t d = 0; d < count; ++d) {
    if (missing[d] != 0) continue;
    for (const Index c : r.dependencies[d].right) agree(c);
  }
  // Each agreed column counts off its dependencies once, in any order.
  while (!queue.empty()) {
    const Index c = queue.back();
    queue.pop_back();
    for (Index k = begin[c]; k < begin[c + 1]; ++k) {
      const Index d = users[k];
      if (--missing[d] != 0) continue;
      for (const Index b : r.dependencies[d].right) agree(b);
    }
  }
  return std::all_of(agreed.begin(),
                     agreed.begin() + static_cast<std::ptrdiff_t>(attributes),
                     [](char a) { return a != 0; });
}

}  // namespace lossless

#include "component_links.h"

#include <cstddef>

namespace lossless {
namespace {

// A name's holders: none yet, the one component (its number + 1), or more.
constexpr std::uint32_t kUnseen = 0;
constexpr std::uint32_t kShared = UINT32_MAX;

// True when component `i` holds every one of the `count` names of `d`,
// whose marks in `seen` are below `stamp`; marks those it holds with it.
bool HoldsEvery(const dekompozicio& d, int i, std::size_t count,
                std::uint32_t stamp, std::vector<std::uint32_t>& seen) {
  std::size_t distinct = 0;
  for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id) {
    if (seen[*id] == stamp) continue;
    seen[*id] = stamp;
    ++distinct;
  }
  return distinct == count;
}

}  // namespace

ComponentLinks LinkComponents(const dekompozicio& d,
                              const Resolution& resolution) {
  ComponentLinks links;
  const int components = d.size();
  if (components < 2) return links;
  const std::size_t names = d.names()->size();
  std::vector<std::uint32_t> holder(names, kUnseen);
  for (int i = 0; i < components; ++i) {
    const auto own = static_cast<std::uint32_t>(i) + 1;
    for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id) {
      std::uint32_t& h = holder[*id];
      h = h == kUnseen || h == own ? own : kShared;
    }
  }
  for (const Resolution::Dependency dependency : resolution.dependencies) {
    for (const Resolution::Columns side : {dependency.left, dependency.right}) {
      for (const std::uint32_t column : side) {
        if (!resolution.IsUnknown(column)) holder[column] = kShared;
      }
    }
  }
  for (int i = 0; i < components; ++i) {
    const auto own = static_cast<std::uint32_t>(i) + 1;
    bool alone = d.ids_begin(i) != d.ids_end(i);
    for (const std::uint32_t* id = d.ids_begin(i); alone && id != d.ids_end(i);
         ++id) {
      alone = holder[*id] == own;
    }
    if (alone) links.unlinked.push_back(static_cast<std::uint32_t>(i));
  }
  // A component that holds every name has at least as many names as there
  // are; the dependencies may name no other.
  if (!resolution.unknown.empty()) return links;
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < components; ++i) {
    if (static_cast<std::size_t>(d.ids_end(i) - d.ids_begin(i)) < names) {
      continue;
    }
    if (seen.empty()) seen.assign(names, 0);
    if (HoldsEvery(d, i, names, static_cast<std::uint32_t>(i) + 1, seen)) {
      links.covering = static_cast<std::uint32_t>(i);
      break;
    }
  }
  return links;
}

}  // namespace lossless

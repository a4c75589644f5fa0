#include "component_links.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace lossless {
namespace {

// One bit per name.
class NameBits {
 public:
  explicit NameBits(std::size_t names) : words_((names + 63) / 64, 0) {}
  void Set(std::uint32_t id) {
    words_[id / 64] |= std::uint64_t{1} << (id % 64);
  }
  bool Test(std::uint32_t id) const {
    return (words_[id / 64] >> (id % 64) & 1U) != 0;
  }

 private:
  std::vector<std::uint64_t> words_;
};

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

// The unlinked components of `list` (`rows` of them) by a word of memory
// per name: a name seen in a second component links both.
std::vector<std::uint32_t> UnlinkedByHolder(const ComponentList& list,
                                            std::uint32_t rows,
                                            std::size_t names,
                                            const NameBits& named) {
  constexpr std::uint32_t kUnseen = 0;
  constexpr std::uint32_t kShared = UINT32_MAX;
  const std::uint32_t* ids = list.ids.data();
  const std::uint32_t* begins = list.begins.data();
  std::vector<std::uint32_t> holder(names, kUnseen);
  std::vector<char> linked(rows, 0);
  for (std::uint32_t i = 0; i < rows; ++i) {
    for (std::uint32_t k = begins[i]; k < begins[i + 1]; ++k) {
      std::uint32_t& h = holder[ids[k]];
      if (h == kUnseen || h == i + 1) {
        h = i + 1;
        continue;
      }
      if (h != kShared) linked[h - 1] = 1;
      linked[i] = 1;
      h = kShared;
    }
  }
  std::vector<std::uint32_t> unlinked;
  for (std::uint32_t i = 0; i < rows; ++i) {
    if (linked[i] != 0 || begins[i] == begins[i + 1]) continue;
    bool alone = true;
    for (std::uint32_t k = begins[i]; alone && k < begins[i + 1]; ++k) {
      alone = !named.Test(ids[k]);
    }
    if (alone) unlinked.push_back(i);
  }
  return unlinked;
}

// The unlinked components of `list` (`rows` of them, `names` names), the
// names being numbered in the order they were first read: a component that
// read all its names first is unlinked when none of them stands again in a
// later component or in a dependency (`named`, where `any_named`).
std::vector<std::uint32_t> UnlinkedByOrder(const ComponentList& list,
                                           std::uint32_t rows,
                                           std::size_t names,
                                           const NameBits& named,
                                           bool any_named) {
  const std::uint32_t* ids = list.ids.data();
  const std::uint32_t* begins = list.begins.data();
  std::vector<std::uint32_t> unlinked;
  // The names that stand in a component after one that holds them already:
  // the names that components before component i hold are those below the
  // count of names read before it, `start`. A byte per name, stored
  // without a load: most names stand again. A new name marks the last
  // byte instead, which no name has, and the flags and counts are numbers,
  // so that no branch in the loop depends on the names (a new name comes
  // about once in four, in no order: 0.7 ms less on the 13 MB input).
  std::vector<std::uint8_t> again(names + 1, 0);
  const auto sink = static_cast<std::uint32_t>(names);
  std::vector<std::uint32_t> fresh;  // components that read all names first
  fresh.reserve(rows);
  bool any_again = false;  // a name that stands in two components
  std::uint32_t read = 0;  // the names read so far
  bool in_order = true;    // otherwise names were numbered another way
  // The components' names follow one another: each component starts where
  // the one before it ends.
  const std::uint32_t* id = ids + begins[0];
  for (std::uint32_t i = 0; i < rows; ++i) {
    const std::uint32_t start = read;
    const std::uint32_t* const end = ids + begins[i + 1];
    const bool holds = id != end;
    std::uint32_t seen_before = 0;
    std::uint32_t out_of_order = 0;
    for (; id != end; ++id) {
      const std::uint32_t name = *id;
      const std::uint32_t old = name < start ? 1U : 0U;
      const std::uint32_t mask = 0U - old;
      again[(name & mask) | (sink & ~mask)] = 1;
      seen_before |= old;
      out_of_order |= name > read ? 1U : 0U;
      read += name == read ? 1U : 0U;
    }
    if (out_of_order != 0) {
      in_order = false;
      break;
    }
    const bool all_new = holds && seen_before == 0;
    if (all_new) fresh.push_back(i);
    any_again = any_again || (holds && !all_new);
  }
  if (!in_order) {
    unlinked = UnlinkedByHolder(list, rows, names, named);
  } else if (!any_again && !any_named) {
    unlinked = std::move(fresh);  // no name ties any two together
  } else {
    // A component that read all its names first is unlinked when none of
    // them stands again later or in a dependency.
    for (const std::uint32_t i : fresh) {
      bool alone = true;
      for (std::uint32_t k = begins[i]; alone && k < begins[i + 1]; ++k) {
        alone = again[ids[k]] == 0 && !named.Test(ids[k]);
      }
      if (alone) unlinked.push_back(i);
    }
  }
  return unlinked;
}

// The unlinked components of `list` (`rows` of them) by the first and the
// last place of each name that the reader kept: a component is unlinked
// when each of its names stands there alone, from its first place to its
// last, and no dependency names it (`named`, where `any_named`). Most
// components that are not are told by their first name.
std::vector<std::uint32_t> UnlinkedByPlaces(const ComponentList& list,
                                            std::uint32_t rows,
                                            const NameBits& named,
                                            bool any_named) {
  const std::uint32_t* ids = list.ids.data();
  const std::uint32_t* begins = list.begins.data();
  const std::uint32_t* first = list.places.first.data();
  const std::uint32_t* last = list.places.last.data();
  std::vector<std::uint32_t> unlinked;
  for (std::uint32_t i = 0; i < rows; ++i) {
    const std::uint32_t begin = begins[i];
    const std::uint32_t end = begins[i + 1];
    bool alone = begin != end;
    for (std::uint32_t k = begin; alone && k < end; ++k) {
      const std::uint32_t id = ids[k];
      alone = first[id] >= begin && last[id] < end &&
              !(any_named && named.Test(id));
    }
    if (alone) unlinked.push_back(i);
  }
  return unlinked;
}

}  // namespace

ComponentLinks LinkComponents(const dekompozicio& d,
                              const Resolution& resolution) {
  ComponentLinks links;
  const int components = d.size();
  if (components < 2) return links;
  const std::size_t names = d.names()->size();
  const std::shared_ptr<const ComponentList> list = d.components();
  const std::uint32_t* begins = list->begins.data();
  const auto rows = static_cast<std::uint32_t>(components);
  // The names that a dependency holds.
  NameBits named(names);
  bool any_named = false;
  const auto name_all = [&]() {
    for (const std::uint32_t column : resolution.dependencies.columns()) {
      if (resolution.IsUnknown(column)) continue;
      named.Set(column);
      any_named = true;
    }
  };
  const bool by_places = list->ids.size() == names ||
                         (list->placed && list->places.first.size() == names);
  if (by_places) {
    // The components that no other ties to them first, then those of them
    // that no dependency names (most inputs have few such components).
    std::vector<std::uint32_t> alone;
    if (list->ids.size() == names) {
      // No name stands twice: every component with a name.
      for (std::uint32_t i = 0; i < rows; ++i) {
        if (begins[i] != begins[i + 1]) alone.push_back(i);
      }
    } else {
      alone = UnlinkedByPlaces(*list, rows, named, false);
    }
    if (!alone.empty()) name_all();
    if (!any_named) alone.swap(links.unlinked);
    for (const std::uint32_t i : alone) {
      bool unnamed = true;
      for (std::uint32_t k = begins[i]; unnamed && k < begins[i + 1]; ++k) {
        unnamed = !named.Test(list->ids[k]);
      }
      if (unnamed) links.unlinked.push_back(i);
    }
  } else {
    name_all();
    links.unlinked = UnlinkedByOrder(*list, rows, names, named, any_named);
  }
  // A component that holds every name has at least as many names as there
  // are; the dependencies may name no other.
  // Where no name stands twice, such a component holds every place, and
  // the others none: not so where the first and the last both hold one.
  if (!resolution.unknown.empty()) return links;
  if (list->ids.size() == names && begins[1] != 0 &&
      begins[rows - 1] != list->ids.size()) {
    return links;
  }
  std::vector<std::uint32_t> seen;
  for (std::uint32_t i = 0; i < rows; ++i) {
    if (begins[i + 1] - begins[i] < names) continue;
    if (seen.empty()) seen.assign(names, 0);
    if (HoldsEvery(d, static_cast<int>(i), names, i + 1, seen)) {
      links.covering = i;
      break;
    }
  }
  return links;
}

}  // namespace lossless

/*
 * Turns the names of all dependencies into column numbers in one batch, then cuts the flat result
 * back into sides. Resolve() takes a known name's number as its column and gives other names
 * columns after those, then stores each side as a sorted set. ColumnOf() later answers for single
 * names from the same two sources, the index first and then the map of unknown names.
 */
#include "resolve.h"

#include <algorithm>
#include <utility>

namespace lossless {
namespace {

void SortUnique(std::vector<std::uint32_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

std::uint32_t Resolution::ColumnOf(std::string_view name) const {
  const std::uint32_t id =
      names == nullptr ? NameIndex::kMissing : names->Find(name);
  if (id != NameIndex::kMissing) return id;
  const auto found = unknown.find(std::string(name));
  return found == unknown.end() ? kMissing : attribute_columns + found->second;
}

Resolution Resolve(const dekompozicio& d, const fuggosegek& f,
                   WrittenColumns written) {
  return Resolve(d.names(), f, written);
}

Resolution Resolve(std::shared_ptr<const NameIndex> names, const fuggosegek& f,
                   WrittenColumns written) {
  Resolution r;
  r.names = std::move(names);
  r.attribute_columns = static_cast<std::uint32_t>(r.names->size());
  r.columns = r.attribute_columns;
  // The names of all sides are looked up together; a name of no column
  // gets a new one, in the order of the names.
  const std::size_t count =
      f.db() == 0
          ? 0
          : static_cast<std::size_t>(f.right_end(f.db() - 1) - f.left_begin(0));
  std::vector<std::uint32_t> resolved(count);
  if (count != 0) r.names->FindAll(f.left_begin(0), count, resolved.data());
  for (std::size_t k = 0; k < count; ++k) {
    if (resolved[k] != NameIndex::kMissing) continue;
    // A repeated unknown name keeps its first entry, as emplace() changes nothing then. With 5
    // attribute columns, the first unknown name is stored as 0 and gets column 5, the next new one
    // column 6.
    const auto [at, added] = r.unknown.emplace(std::string(f.left_begin(0)[k]),
                                               r.columns - r.attribute_columns);
    if (added) ++r.columns;
    resolved[k] = r.attribute_columns + at->second;
  }
  // Relies on the names of all sides lying in one array, so that offsets match `resolved`.
  auto column_of = [&](const std::string_view* name) {
    return resolved.data() + (name - f.left_begin(0));
  };
  std::vector<std::uint32_t>& all = r.dependencies.columns_;
  std::vector<std::uint32_t>& begins = r.dependencies.begins_;
  all.reserve(count);
  begins.reserve(2 * static_cast<std::size_t>(f.db()) + 1);
  std::vector<std::uint32_t> left;
  std::vector<std::uint32_t> right;
  for (int d = 0; d < f.db(); ++d) {
    left.assign(column_of(f.left_begin(d)), column_of(f.left_end(d)));
    right.assign(column_of(f.right_begin(d)), column_of(f.right_end(d)));
    SortUnique(left);
    SortUnique(right);
    // The binary search needs `left` sorted already. Left 3 1 3 and right 2 1 become 1 3 and 2.
    right.erase(std::remove_if(right.begin(), right.end(),
                               [&left](std::uint32_t c) {
                                 return std::binary_search(left.begin(),
                                                           left.end(), c);
                               }),
                right.end());
    all.insert(all.end(), left.begin(), left.end());
    // Each end is also the next side's start; that example, coming first, gives begins 0, 2, 3.
    begins.push_back(static_cast<std::uint32_t>(all.size()));
    all.insert(all.end(), right.begin(), right.end());
    begins.push_back(static_cast<std::uint32_t>(all.size()));
  }
  // Moved only now, as the loop above reads from `resolved`.
  if (written == WrittenColumns::kKeep) r.written = std::move(resolved);
  return r;
}

}  // namespace lossless

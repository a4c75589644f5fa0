// How the components of a decomposition are tied to one another and to the
// dependencies, for the warnings about a line that may not be data: a
// component that nothing ties to the rest, and one that holds every name.
#ifndef LOSSLESS_COMPONENT_LINKS_H_
#define LOSSLESS_COMPONENT_LINKS_H_

#include <cstdint>
#include <vector>

#include "dekompozicio.h"
#include "resolve.h"

namespace lossless {

struct ComponentLinks {
  static constexpr std::uint32_t kNone = UINT32_MAX;

  /// The components, in input order, none of whose names another
  /// component or a dependency holds.
  std::vector<std::uint32_t> unlinked;
  /// The first component that holds every name of the decomposition and
  /// of the dependencies, or kNone.
  std::uint32_t covering = kNone;
};

/// The links of the components of `d` under the dependencies that
/// `resolution` (Resolve(d, f)) gives, for a decomposition of two or more
/// components; for fewer, none are unlinked and none covers. Costs time in
/// proportion to the names of the components and the dependencies' columns,
/// and a word of memory for each of d's distinct names.
ComponentLinks LinkComponents(const dekompozicio& d,
                              const Resolution& resolution);

}  // namespace lossless

#endif  // LOSSLESS_COMPONENT_LINKS_H_

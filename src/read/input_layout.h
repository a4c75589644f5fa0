// What an input says of its own schema beyond the components and the
// dependencies: the schema line's attributes in the order written, and the
// names given to the components. The explanations show the student's own
// schema from it; the verdict and OUTPUT never depend on it.
#ifndef LOSSLESS_INPUT_LAYOUT_H_
#define LOSSLESS_INPUT_LAYOUT_H_

#include <string>
#include <vector>

namespace lossless {

struct InputLayout {
  /// The schema's name ("R") where a schema line names it; empty otherwise.
  std::string schema_name;
  /// The schema line's attributes in the order written, each once; empty
  /// when the input declares no schema.
  std::vector<std::string> schema;
  /// One entry per component, in the order read: the name the input gives
  /// it ("R1", "EMP"), or an empty string where it gives none. Empty when
  /// no component is named.
  std::vector<std::string> component_names;
};

}  // namespace lossless

#endif  // LOSSLESS_INPUT_LAYOUT_H_

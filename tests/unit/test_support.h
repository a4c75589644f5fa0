// Helpers shared by the unit tests.
#ifndef LOSSLESS_TESTS_TEST_SUPPORT_H_
#define LOSSLESS_TESTS_TEST_SUPPORT_H_

#include <sstream>
#include <string>
#include <vector>

#include "dekompozicio.h"
#include "driver.h"
#include "fuggosegek.h"

namespace lossless {

/// Reads both sections from `text` into `d` and `f`.
inline void ReadText(const std::string& text, dekompozicio& d, fuggosegek& f) {
  std::istringstream in(text);
  in >> d;
  in >> f;
}

/// What a run of the whole tool gave.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

/// Runs the tool with `args` and then "- -": `input` as standard input,
/// the output on standard output; no pause.
inline ToolRun RunTool(const std::string& input,
                       std::vector<std::string> args = {}) {
  args.insert(args.end(), {"-", "-"});
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Run(args, in, out, err, [](PromptStream /*prompt*/) {});
  return {status, out.str(), err.str()};
}

}  // namespace lossless

#endif  // LOSSLESS_TESTS_TEST_SUPPORT_H_

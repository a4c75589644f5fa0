// libFuzzer target: the textbook reader on the fuzzer's bytes, with its
// warnings. Whatever it accepts must read back the same from its strict
// echo: the same components and the same dependencies, name for name.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_layout.h"
#include "input_reader.h"
#include "textbook.h"

namespace {

using Reading = std::vector<std::vector<std::string>>;

// Each component's names, then each dependency's left and right side.
Reading Flatten(const lossless::dekompozicio& d,
                const lossless::fuggosegek& f) {
  Reading reading;
  for (int i = 0; i < d.size(); ++i) {
    reading.emplace_back();
    for (const std::string_view name : d.component(i)) {
      reading.back().emplace_back(name);
    }
  }
  reading.emplace_back(1, "--");  // between components and dependencies
  for (int k = 0; k < f.db(); ++k) {
    reading.emplace_back();
    for (int n = 0; n < f.bal_h(k); ++n) reading.back().push_back(f.bal(k, n));
    reading.emplace_back();
    for (int n = 0; n < f.jobb_h(k); ++n) {
      reading.back().push_back(f.jobb(k, n));
    }
  }
  return reading;
}

[[noreturn]] void Fail(const char* what, const std::string& echo) {
  std::fprintf(stderr, "fuzz_textbook: %s\necho:\n%s\n", what, echo.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  lossless::dekompozicio d;
  lossless::fuggosegek f;
  std::vector<lossless::Warning> warnings;
  lossless::Warning error;
  lossless::InputLayout layout;
  if (!lossless::ReadTextbook(in, d, f, &warnings, &error,
                              lossless::Encoding::kLatin1, &layout)) {
    if (error.line == 0) Fail("an error without its line", "");
    return 0;
  }
  if (!layout.component_names.empty() &&
      layout.component_names.size() != static_cast<std::size_t>(d.size())) {
    Fail("a component name for each component", "");
  }
  std::ostringstream echo;
  echo << d << f;
  std::istringstream again(echo.str());
  lossless::dekompozicio d2;
  lossless::fuggosegek f2;
  lossless::ReadInput(again, d2, f2);
  if (Flatten(d, f) != Flatten(d2, f2)) {
    Fail("the strict echo reads back otherwise", echo.str());
  }
  return 0;
}

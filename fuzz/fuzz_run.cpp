// libFuzzer target: the plain run on the fuzzer's bytes (read, echo,
// tableau, chase, verdict) with the checks of CheckPipeline.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pipeline_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string failure = lossless::CheckPipeline(input);
  if (!failure.empty()) {
    std::fprintf(stderr, "fuzz_run: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}

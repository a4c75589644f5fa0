// Runs the fuzzer's checks on the fuzzer's seed corpus, on every input that
// it ever found failing, and on the worked examples, so that they hold in
// every build.
#include "pipeline_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lossless {
namespace {

namespace fs = std::filesystem;

TEST(PipelineCheckTest, SeedsRegressionsAndExamplesPass) {
  int files = 0;
  for (const char* folder : {"fuzz/corpus", "fuzz/regressions", "examples"}) {
    for (const auto& entry :
         fs::directory_iterator(fs::path(LOSSLESS_SOURCE_DIR) / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".md") {
        continue;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string input(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(CheckPipeline(input), "") << entry.path();
      ++files;
    }
  }
  EXPECT_GT(files, 10);
}

TEST(PipelineCheckTest, TrickyInputsPass) {
  // Empty names, NUL and high bytes, carriage returns, empty sides.
  EXPECT_EQ(CheckPipeline("A,,B\n\n,->,\n"), "");
  EXPECT_EQ(CheckPipeline(std::string("\0,\xFF\r\r\n\r\n->", 10)), "");
}

}  // namespace
}  // namespace lossless

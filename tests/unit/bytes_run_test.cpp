#include "bytes_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"

namespace lossless {
namespace {

namespace fs = std::filesystem;

void NoPause(PromptStream /*prompt*/, Language /*language*/) {}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

class BytesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lossless_bytes_run_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The command line's run on files: `lossless OPTION... in.txt out.txt`.
  BytesRun RunOnFiles(const std::string& input,
                      const std::vector<std::string>& options) {
    const fs::path in = dir_ / "in.txt";
    const fs::path out = dir_ / "out.txt";
    fs::remove(out);
    std::ofstream(in, std::ios::binary) << input;
    std::vector<std::string> args = options;
    args.insert(args.end(), {in.string(), out.string()});
    std::istringstream no_input;
    std::ostringstream standard_output;
    std::ostringstream standard_error;
    BytesRun run;
    run.status =
        lossless::Run(args, no_input, standard_output, standard_error, NoPause);
    run.output = fs::exists(out) ? ReadFile(out) : "";
    run.explanation = standard_output.str();
    // The page reads its input as standard input, which messages name '-'.
    run.messages = standard_error.str();
    const std::string name = in.string();
    for (std::size_t at; (at = run.messages.find(name)) != std::string::npos;) {
      run.messages.replace(at, name.size(), "-");
    }
    return run;
  }

  fs::path dir_;
};

// Every piece is what the command line gives on the same bytes in a file.
TEST_F(BytesRunTest, GivesWhatTheCommandLineGivesOnFiles) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> options;
  };
  const std::string latin1_names = "n\xe9v,k\xf3\x64\r\nk\xf3\x64,x\r\n\r\n";
  const Case cases[] = {
      {"lossless", "A,B\nB,C\n\nB->C\n", {}},
      {"lossy", "A,B\nB,C\n\nA->B\n", {}},
      {"empty", "", {}},
      {"no line end, no empty line", "A,B", {}},
      {"Latin-1 names, CRLF", latin1_names + "k\xf3\x64->x\r\n", {}},
      {"utf-8 verdict", "A,B\nB,C\n\nB->C\n", {"--encoding=utf-8"}},
      {"json", "A,B\nB,C\n\nB->C\n", {"--explain=json"}},
      {"html with a hostile name",
       "<script>alert(1)</script>,B\nB,C\n\nB->C\n",
       {"--explain=html", "--encoding=utf-8"}},
      {"text explanation", "A,B\nB,C\n\n", {"--explain"}},
      {"help", "A\n", {"--help"}},
      {"unknown option", "A\n", {"--colour"}},
      {"wrong value", "A\n", {"--explain=pdf"}},
  };
  for (const Case& c : cases) {
    const BytesRun expected = RunOnFiles(c.input, c.options);
    const BytesRun got =
        RunOnBytes(c.input, c.options, (dir_ / "memory.out").string());
    EXPECT_EQ(got.status, expected.status) << c.name;
    EXPECT_EQ(got.output, expected.output) << c.name;
    EXPECT_EQ(got.explanation, expected.explanation) << c.name;
    EXPECT_EQ(got.messages, expected.messages) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "memory.out")) << c.name;
  }
}

// The output of an earlier run is never taken for that of a run that
// writes none.
TEST_F(BytesRunTest, RunWithoutOutputGivesNoBytes) {
  const std::string path = (dir_ / "memory.out").string();
  std::ofstream(path) << "left over";
  const BytesRun usage = RunOnBytes("A,B\n", {"--explain=pdf"}, path);
  EXPECT_EQ(usage.status, kExitUsage);
  EXPECT_EQ(usage.output, "");
  EXPECT_NE(usage.messages.find("lossless: error: "), std::string::npos);

  const BytesRun run = RunOnBytes("A,B\n", {}, path);
  EXPECT_EQ(run.status, kExitSuccess);
  EXPECT_EQ(run.output, "A,B\n\n\nvesztes\xe9gmentes");
}

// The page's box shows an input as the engine reads its names: the code
// page of --input-charset (by its name or an alias), else UTF-16 or UTF-32
// by its mark, else UTF-8 where the bytes are UTF-8, else Windows-1250.
TEST(ShowInputTest, ReadsTheBytesAsTheEngineReadsNames) {
  // 0xF5 is ő in Windows-1250 and ISO-8859-2, õ in Windows-1252 and
  // Latin-1; 0xFB is ű or û; 0x81 is no character of Windows-1250.
  const std::string single = "F\xf5n\xf6k,F\xfbt\xe9s\r\n";
  struct Case {
    std::string input;
    std::string charset;
    std::string text;
    std::string read;
  };
  const std::vector<Case> cases = {
      {single, "", "F\u0151n\u00f6k,F\u0171t\u00e9s\r\n", "cp1250"},
      {single, "cp1250", "F\u0151n\u00f6k,F\u0171t\u00e9s\r\n", "cp1250"},
      {single, "windows-1250", "F\u0151n\u00f6k,F\u0171t\u00e9s\r\n", "cp1250"},
      {single, "latin2", "F\u0151n\u00f6k,F\u0171t\u00e9s\r\n", "latin2"},
      {single, "cp1252", "F\u00f5n\u00f6k,F\u00fbt\u00e9s\r\n", "cp1252"},
      {single, "latin1", "F\u00f5n\u00f6k,F\u00fbt\u00e9s\r\n", "latin1"},
      {single, "utf-8", "F\ufffdn\ufffdk,F\ufffdt\ufffds\r\n", "utf-8-lossy"},
      {"A\x81"
       "B",
       "",
       "A\ufffd"
       "B",
       "cp1250"},
      {"F\u0151n\u00f6k\n", "", "F\u0151n\u00f6k\n", "utf-8"},
      {"F\u0151n\u00f6k\n", "cp1250", "F\u0139\u2018n\u0102\u00b6k\n",
       "cp1250"},
      {std::string("\xff\xfe"
                   "A\0,\0B\0",
                   8),
       "", "A,B", "utf-16le"},
      {"", "", "", "utf-8"},
  };
  for (const Case& c : cases) {
    ShownText shown;
    ASSERT_TRUE(ShowInput(c.input, c.charset, &shown)) << c.charset;
    EXPECT_EQ(shown.text, c.text) << c.input << " as " << c.charset;
    EXPECT_EQ(shown.charset, c.read) << c.input << " as " << c.charset;
  }
  ShownText shown{"kept", "kept"};
  EXPECT_FALSE(ShowInput("A", "ebcdic", &shown));
  EXPECT_EQ(shown.text, "kept");
}

}  // namespace
}  // namespace lossless

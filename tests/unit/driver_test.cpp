#include "driver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

namespace lossless {
namespace {

namespace fs = std::filesystem;

int pauses = 0;
void CountPause() { ++pauses; }

// A stream buffer that hands out `text` and then fails like a disk that
// cannot be read.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    throw std::ios_base::failure("read",
                                 std::error_code(EIO, std::system_category()));
  }

 private:
  std::string text_;
};

TEST(DriverTest, ReadErrorIsReportedWithTheSystemReason) {
  FailingBuffer buffer("A,B\nB,C\n");
  std::istream in(&buffer);
  dekompozicio d;
  fuggosegek f;
  std::string reason;
  EXPECT_FALSE(ReadInputStream(in, d, f, &reason));
  EXPECT_EQ(reason, std::error_code(EIO, std::system_category()).message());

  std::istringstream good("A\n\nA->B\n");
  EXPECT_TRUE(ReadInputStream(good, d, f, &reason));
  EXPECT_EQ(f.db(), 1);
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lossless_driver_test_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pauses = 0;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }

  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return lossless::Run(args, out_, err_, CountPause);
  }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(RunTest, HelpVersionAndUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out_start;
    const char* err_start;
  } const cases[] = {
      {{"--help"}, kExitSuccess, "usage: lossless INPUT OUTPUT\n", ""},
      {{"-h"}, kExitSuccess, "usage: lossless INPUT OUTPUT\n", ""},
      {{"--version"}, kExitSuccess, "lossless ", ""},
      {{}, kExitUsage, "", "usage: lossless INPUT OUTPUT\n"},
      {{"in.txt"}, kExitUsage, "", "usage: lossless INPUT OUTPUT\n"},
  };
  for (const Case& c : cases) {
    const std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(Run(c.args), c.status) << label;
    EXPECT_EQ(out_.str().rfind(c.out_start, 0), 0U) << label << out_.str();
    EXPECT_EQ(err_.str().rfind(c.err_start, 0), 0U) << label << err_.str();
    EXPECT_EQ(out_.str().empty(), *c.out_start == '\0') << label;
    EXPECT_EQ(err_.str().empty(), *c.err_start == '\0') << label;
  }
  EXPECT_NE(Run({"--help"}), kExitUsage);
  EXPECT_NE(out_.str().find("Exit status"), std::string::npos);
  EXPECT_EQ(pauses, 0);
}

TEST_F(RunTest, WritesTheOutputAndPausesOnceAfterClosingIt) {
  std::ofstream(Path("in.txt")) << "P,Q\nQ,R\n\nQ->R\n";
  EXPECT_EQ(Run({Path("in.txt"), Path("out.txt"), "ignored"}), kExitSuccess);
  EXPECT_EQ(Contents(Path("out.txt")),
            "P,Q\nQ,R\n\nQ->R\n\nvesztes\xE9gmentes");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(pauses, 1);
}

TEST_F(RunTest, FailuresLeaveTheOutputUntouched) {
  std::ofstream(Path("in.txt")) << "A\n";
  std::ofstream(Path("out.txt")) << "keep";
  fs::create_directory(Path("dir"));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{Path("missing.txt"), Path("out.txt")},
       "lossless: error: cannot open input file '" + Path("missing.txt") +
           "': No such file or directory\n"},
      {{Path("dir"), Path("out.txt")},
       "lossless: error: cannot open input file '" + Path("dir") +
           "': Is a directory\n"},
      {{Path("out.txt"), Path("./out.txt")},
       "lossless: error: input and output are the same file '" +
           Path("./out.txt") + "'\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), kExitFailure) << c.message;
    EXPECT_EQ(err_.str(), c.message);
    EXPECT_EQ(Contents(Path("out.txt")), "keep") << c.message;
  }
  EXPECT_EQ(Run({Path("in.txt"), Path("dir")}), kExitFailure);
  EXPECT_EQ(err_.str(), "lossless: error: cannot write output file '" +
                            Path("dir") + "': Is a directory\n");
  EXPECT_EQ(pauses, 0);
}

}  // namespace
}  // namespace lossless

#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lossless {
namespace {

using Action = Options::Action;

// A command line that ParseOptions accepts, and what it gives.
struct Accepted {
  const char* name;
  std::vector<std::string> args;
  Action action;
  const char* input;
  const char* output;
  bool pause;
  Encoding encoding;
  bool explain;
  ExplainFormat format;
};

TEST(ParseOptionsTest, AcceptedCommandLines) {
  constexpr Action kRun = Action::kRun;
  constexpr Encoding kLatin1 = Encoding::kLatin1;
  constexpr Encoding kUtf8 = Encoding::kUtf8;
  constexpr ExplainFormat kText = ExplainFormat::kText;
  const Accepted cases[] = {
      {"two names", {"in", "out"}, kRun, "in", "out", true, kLatin1, false,
       kText},
      {"names after them are ignored", {"in", "out", "x", "y"}, kRun, "in",
       "out", true, kLatin1, false, kText},
      {"option first", {"--no-pause", "in", "out"}, kRun, "in", "out", false,
       kLatin1, false, kText},
      {"option between", {"in", "--no-pause", "out"}, kRun, "in", "out",
       false, kLatin1, false, kText},
      {"option last", {"in", "out", "--no-pause"}, kRun, "in", "out", false,
       kLatin1, false, kText},
      {"option after an ignored name", {"in", "out", "x", "--no-pause"}, kRun,
       "in", "out", false, kLatin1, false, kText},
      {"-- ends the options", {"--", "--help", "-x"}, kRun, "--help", "-x",
       true, kLatin1, false, kText},
      {"-- between the names", {"in", "--", "--no-pause"}, kRun, "in",
       "--no-pause", true, kLatin1, false, kText},
      {"-- after an option", {"--no-pause", "--", "-", "--"}, kRun, "-", "--",
       false, kLatin1, false, kText},
      {"- both ways", {"-", "-"}, kRun, "-", "-", true, kLatin1, false, kText},
      {"encoding utf-8", {"--encoding=utf-8", "in", "out"}, kRun, "in", "out",
       true, kUtf8, false, kText},
      {"encoding as the next argument", {"in", "--encoding", "utf-8", "out"},
       kRun, "in", "out", true, kUtf8, false, kText},
      {"encoding spelt otherwise", {"in", "out", "--encoding=UTF8"}, kRun,
       "in", "out", true, kUtf8, false, kText},
      {"encoding latin1 after utf-8",
       {"--encoding=utf-8", "in", "out", "--encoding=latin1"}, kRun, "in",
       "out", true, kLatin1, false, kText},
      {"encoding latin-1", {"--encoding=Latin-1", "in", "out"}, kRun, "in",
       "out", true, kLatin1, false, kText},
      {"a unique abbreviation", {"--no-p", "in", "out"}, kRun, "in", "out",
       false, kLatin1, false, kText},
      {"explain", {"--explain", "in", "out"}, kRun, "in", "out", true,
       kLatin1, true, kText},
      {"explain json", {"in", "out", "--explain=json"}, kRun, "in", "out",
       true, kLatin1, true, ExplainFormat::kJson},
      {"explain latex", {"in", "--explain=latex", "out"}, kRun, "in", "out",
       true, kLatin1, true, ExplainFormat::kLatex},
      {"explain html", {"--explain=html", "-", "out"}, kRun, "-", "out", true,
       kLatin1, true, ExplainFormat::kHtml},
      {"explain takes no separate value", {"--explain", "json", "out"}, kRun,
       "json", "out", true, kLatin1, true, kText},
      {"help alone", {"--help"}, Action::kHelp, "", "", true, kLatin1, false,
       kText},
      {"-h last", {"in", "out", "-h"}, Action::kHelp, "", "", true, kLatin1,
       false, kText},
      {"version between", {"in", "--version", "out"}, Action::kVersion, "", "",
       true, kLatin1, false, kText},
      {"the first of help and version wins", {"--version", "--help"},
       Action::kVersion, "", "", true, kLatin1, false, kText},
      {"help wins over an unknown option", {"--bogus", "--help"},
       Action::kHelp, "", "", true, kLatin1, false, kText},
      {"help wins over a missing name", {"in", "--help"}, Action::kHelp, "",
       "", true, kLatin1, false, kText},
  };
  for (const Accepted& c : cases) {
    Options options;
    std::string problem = "untouched";
    ASSERT_TRUE(ParseOptions(c.args, &options, &problem))
        << c.name << ": " << problem;
    EXPECT_EQ(options.action, c.action) << c.name;
    if (c.action == kRun) {
      EXPECT_EQ(options.input, c.input) << c.name;
      EXPECT_EQ(options.output, c.output) << c.name;
    }
    EXPECT_EQ(options.pause, c.pause) << c.name;
    EXPECT_EQ(options.encoding, c.encoding) << c.name;
    EXPECT_EQ(options.explain, c.explain) << c.name;
    EXPECT_EQ(options.explain_format, c.format) << c.name;
  }
}

TEST(ParseOptionsTest, RefusedCommandLines) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{}, "missing INPUT and OUTPUT file names"},
      {{"--no-pause"}, "missing INPUT and OUTPUT file names"},
      {{"in"}, "missing OUTPUT file name"},
      {{"in", "--no-pause"}, "missing OUTPUT file name"},
      {{"--", "in"}, "missing OUTPUT file name"},
      {{"--bogus", "in", "out"}, "unknown option '--bogus'"},
      {{"in", "out", "--bogus=1"}, "unknown option '--bogus=1'"},
      {{"in", "-x", "out"}, "unknown option '-x'"},
      {{"in", "-xy", "out"}, "unknown option '-x'"},
      {{"in", "out", "--no-pause\x1b[2J"},
       "unknown option '--no-pause\\033[2J'"},
      {{"in", "out", "--e"}, "ambiguous option '--e'"},
      {{"in", "out", "--no-pause=yes"}, "option '--no-pause' takes no value"},
      {{"in", "out", "--encoding"}, "option '--encoding' needs a value"},
      {{"in", "out", "--encoding=utf-16"},
       "unknown encoding 'utf-16' (latin1 or utf-8)"},
      {{"in", "out", "--encoding="}, "unknown encoding '' (latin1 or utf-8)"},
      {{"in", "out", "--explain=pdf"},
       "unknown explanation format 'pdf' (text, json, latex or html)"},
      {{"in", "out", "--explain="},
       "unknown explanation format '' (text, json, latex or html)"},
      {{"--explain", "in", "-"},
       "--explain writes to standard output, so OUTPUT cannot be '-'"},
      {{"--bogus", "--encoding=x", "in"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& arg : c.args) label += arg + " ";
    Options options;
    std::string problem;
    EXPECT_FALSE(ParseOptions(c.args, &options, &problem)) << label;
    EXPECT_EQ(problem, c.problem) << label;
  }
}

TEST(ParseOptionsTest, EachCallStartsAfresh) {
  Options options;
  std::string problem;
  ASSERT_FALSE(ParseOptions({"in", "-x"}, &options, &problem));
  ASSERT_TRUE(ParseOptions({"a", "b"}, &options, &problem)) << problem;
  EXPECT_EQ(options.input, "a");
  EXPECT_EQ(options.output, "b");
  EXPECT_TRUE(options.pause);
}

}  // namespace
}  // namespace lossless

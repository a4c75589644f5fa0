#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace lossless {
namespace {

// The options in one line: the action, and for a run the file names,
// "no-pause", "quiet", the encoding, "compact" and the explanation format.
std::string Describe(const Options& o) {
  if (o.action == Options::Action::kHelp) return "help";
  if (o.action == Options::Action::kVersion) return "version";
  std::string text = "run [" + o.input + "] [" + o.output + "]";
  if (!o.pause) text += " no-pause";
  if (o.quiet) text += " quiet";
  text += o.encoding == Encoding::kUtf8 ? " utf-8" : " latin1";
  if (o.compact) text += " compact";
  if (o.explain) {
    switch (o.explain_format) {
      case ExplainFormat::kText:
        return text + " explain=text";
      case ExplainFormat::kJson:
        return text + " explain=json";
      case ExplainFormat::kLatex:
        return text + " explain=latex";
      case ExplainFormat::kLatexBody:
        return text + " explain=latex-body";
      case ExplainFormat::kHtml:
        return text + " explain=html";
    }
  }
  return text;
}

TEST(ParseOptionsTest, AcceptedCommandLines) {
  const struct {
    std::vector<std::string> args;
    const char* options;
  } cases[] = {
      {{"in", "out"}, "run [in] [out] latin1"},
      {{"in", "out", "x", "y"}, "run [in] [out] latin1"},
      {{"--no-pause", "in", "out"}, "run [in] [out] no-pause latin1"},
      {{"in", "--no-pause", "out"}, "run [in] [out] no-pause latin1"},
      {{"in", "out", "--no-pause"}, "run [in] [out] no-pause latin1"},
      {{"in", "out", "x", "--no-pause"}, "run [in] [out] no-pause latin1"},
      {{"--", "--help", "-x"}, "run [--help] [-x] latin1"},
      {{"in", "--", "--no-pause"}, "run [in] [--no-pause] latin1"},
      {{"--no-pause", "--", "-", "--"}, "run [-] [--] no-pause latin1"},
      {{"-", "-"}, "run [-] [-] latin1"},
      {{"--encoding=utf-8", "in", "out"}, "run [in] [out] utf-8"},
      {{"in", "--encoding", "utf-8", "out"}, "run [in] [out] utf-8"},
      {{"in", "out", "--encoding=UTF8"}, "run [in] [out] utf-8"},
      {{"--encoding=utf-8", "in", "out", "--encoding=latin1"},
       "run [in] [out] latin1"},
      {{"--encoding=Latin-1", "in", "out"}, "run [in] [out] latin1"},
      {{"--no-p", "in", "out"}, "run [in] [out] no-pause latin1"},
      {{"-q", "in", "out"}, "run [in] [out] quiet latin1"},
      {{"in", "out", "--quiet", "--no-pause"},
       "run [in] [out] no-pause quiet latin1"},
      {{"--explain", "in", "out"}, "run [in] [out] latin1 explain=text"},
      {{"in", "out", "--explain=json"}, "run [in] [out] latin1 explain=json"},
      {{"--compact", "in", "out"},
       "run [in] [out] latin1 compact explain=text"},
      {{"in", "--explain=latex", "out", "--compact"},
       "run [in] [out] latin1 compact explain=latex"},
      {{"in", "--explain=latex", "out"}, "run [in] [out] latin1 explain=latex"},
      {{"--explain=html", "-", "out"}, "run [-] [out] latin1 explain=html"},
      {{"--explain", "./json", "out"},
       "run [./json] [out] latin1 explain=text"},
      {{"--explain", "--", "json", "out"},
       "run [json] [out] latin1 explain=text"},
      {{"--help"}, "help"},
      {{"in", "out", "-h"}, "help"},
      {{"in", "--version", "out"}, "version"},
      {{"--version", "--help"}, "version"},
      {{"--bogus", "--help"}, "help"},
      {{"in", "--help"}, "help"},
      {{"--explain", "in", "-", "--help"}, "help"},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& arg : c.args) label += arg + " ";
    Options options;
    std::string problem;
    ASSERT_TRUE(ParseOptions(c.args, &options, &problem))
        << label << ": " << problem;
    EXPECT_EQ(Describe(options), c.options) << label;
  }
}

TEST(ParseOptionsTest, RefusedCommandLines) {
  const std::vector<UsageErrorCase> cases = ReadUsageErrorCases("in", "out");
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    Options options;
    std::string problem;
    EXPECT_FALSE(ParseOptions(c.args, &options, &problem)) << c.label;
    EXPECT_EQ(problem, c.problem) << c.label;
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

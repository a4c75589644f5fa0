// The warnings about the input, through the whole tool: each row's input
// gives exactly its warnings on standard error, and the output is the same
// bytes as without them.
#include "input_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "pipeline.h"
#include "pipeline_check.h"
#include "resolve.h"
#include "test_support.h"

namespace lossless {
namespace {

// The output of the plain pipeline, which knows nothing of warnings.
std::string PlainOutput(const std::string& input, Encoding encoding) {
  std::istringstream in(input);
  std::ostringstream out;
  RunOnStreams(in, out, encoding);
  return out.str();
}

// The warning that the textbook notation reads the input, on `line`.
std::string Hint(int line) {
  return std::to_string(line) +
         ": warning: the input looks like the textbook notation, which "
         "--notation=textbook reads";
}

std::string Lines(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& warning : warnings)
    text += "lossless: -:" + warning + "\n";
  return text;
}

TEST(InputCheckTest, EachWarningNamesItsLineAndLeavesTheOutputAsItIs) {
  const std::string utf16le(
      "\xFF\xFE"
      "A\0,\0B\0\n\0",
      10);
  const std::string utf16be("\0A\0,\0B\0\n", 8);
  const std::string utf32le("A\0\0\0\n\0\0\0", 8);
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> warnings;  // "LINE: warning: TEXT"
    Encoding encoding = Encoding::kLatin1;
  } const cases[] = {
      {"clean", "A,B\nB,C\n\nB->C\n", {}},
      {"leading blank",
       "A, B\nB\n\nA->B\n",
       {"1: warning: name ' B' begins with a blank, which is part of the "
        "name",
       Hint(1)}},
      {"trailing tab",
       "A\t,B\nA\n",
       {"1: warning: name 'A\\t' ends with a tab, which is part of the name"}},
      {"blank before the arrow",
       "A,B\n\nA ->B\n",
       {"3: warning: name 'A ' ends with a blank, which is part of the name"}},
      {"name in no component",
       "A,B\nB,C\n\nA->B\nB->Z\nZ->A\n",
       {"5: warning: name 'Z' is in no component; its column is left out of "
        "the final check"}},
      {"empty name in a dependency",
       "A,B\n\nA,,->B\n",
       {"3: warning: the empty name is in no component; its column is left "
        "out of the final check"}},
      {"UTF-8 byte order mark",
       "\xEF\xBB\xBFX,B\n",
       {"1: warning: the input starts with a UTF-8 byte order mark, which is "
        "read as part of the first name"},
       Encoding::kUtf8},
      {"UTF-16 by its byte order mark",
       utf16le,
       {"1: warning: the input looks like UTF-16 (little-endian) text, which "
        "is read byte by byte; save it as UTF-8 or ANSI text"}},
      {"UTF-16 by its NUL bytes",
       utf16be,
       {"1: warning: the input looks like UTF-16 (big-endian) text, which is "
        "read byte by byte; save it as UTF-8 or ANSI text"}},
      {"UTF-32 by its NUL bytes",
       utf32le,
       {"1: warning: the input looks like UTF-32 (little-endian) text, which "
        "is read byte by byte; save it as UTF-8 or ANSI text"}},
      {"empty input",
       "",
       {"1: warning: the input is empty: no component and no dependency"}},
      {"no component",
       "\nA->B\n",
       {"1: warning: no component: the input starts with an empty line, which "
        "ends the decomposition"}},
      {"schema line in parentheses",
       "R(A,B)\nA\nB\n",
       {"1: warning: the line looks like a schema line, but is read as a "
        "component (--notation=textbook reads schema lines)",
       Hint(1)}},
      {"schema line with =",
       "A\nR=AB\n",
       {"2: warning: the line looks like a schema line, but is read as a "
        "component (--notation=textbook reads schema lines)",
       Hint(2)}},
      {"arrow =>",
       "A,B\n\nA=>B\n",
       {"3: warning: no '->' in the dependency line (another arrow, such as "
        "'=>', is not one); it is read as 'A=>B->B'",
       Hint(3)}},
      {"arrow U+2192",
       "A,B\n\nA\xE2\x86\x92"
       "B\n",
       {"3: warning: no '->' in the dependency line (another arrow, such as "
        "'=>', is not one); it is read as 'A\xE2\x86\x92"
        "B->A\xE2\x86\x92"
        "B'",
        Hint(3)},
       Encoding::kUtf8},
      {"letter run",
       "A,B,C\nBC\n",
       {"2: warning: 'BC' is one attribute; write B,C for two", Hint(2)}},
      {"letter run in a dependency",
       "A,B,C,D,E,CDE\n\nCDE->A\n",
       {"1: warning: 'CDE' is one attribute; write C,D,E for three",
       Hint(1)}},
      {"no run without its letters", "A,B\nBC\n", {}},
      {"comment among the components",
       "A,B\n# note\n",
       {"2: warning: the line starts like a comment, but is read as a "
        "component (the input has no comments)",
       Hint(2)}},
      {"comment among the dependencies",
       "A,B\n\n// note\n",
       {"3: warning: the line starts like a comment, but is read as a "
        "dependency (the input has no comments)",
       Hint(3)}},
      {"percent comment",
       "%A,B\n",
       {"1: warning: the line starts like a comment, but is read as a "
        "component (the input has no comments)",
       Hint(1)}},
      {"braces",
       "{A},B\n{A}\n",
       {"1: warning: the component holds every attribute of the input, so the "
        "decomposition is lossless whatever the dependencies: is this line the "
        "schema?",
        "1: warning: name '{A}' holds '{', which is part of the name (only ',' "
        "separates names)",
       Hint(1)}},
      {"semicolon",
       "A;B\n",
       {"1: warning: name 'A;B' holds ';', which is part of the name (only ',' "
        "separates names)",
       Hint(1)}},
      {"UTF-8 names, Latin-1 verdict",
       "A,B\nEl\xC5\x91"
       "ad\xC3\xB3,A\n",
       {"2: warning: names are UTF-8 text, but the verdict is written in "
        "Latin-1; --encoding=utf-8 writes it in UTF-8 too"}},
      {"UTF-8 names, UTF-8 verdict",
       "A,B\nEl\xC5\x91"
       "ad\xC3\xB3,A\n",
       {},
       Encoding::kUtf8},
      {"Windows-1250 names",
       "A,B\nEl\xF5"
       "ad\xF3,A\n",
       {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args =
        c.encoding == Encoding::kUtf8
            ? std::vector<std::string>{"--encoding=utf-8"}
            : std::vector<std::string>{};
    const ToolRun result = RunTool(c.input, args);
    EXPECT_EQ(result.status, kExitSuccess) << c.name;
    EXPECT_EQ(result.err, Lines(c.warnings)) << c.name;
    EXPECT_EQ(result.out, PlainOutput(c.input, c.encoding)) << c.name;

    std::vector<std::string> quiet = args;
    quiet.emplace_back("--quiet");
    const ToolRun silenced = RunTool(c.input, quiet);
    EXPECT_EQ(silenced.err, "") << c.name;
    EXPECT_EQ(silenced.out, result.out) << c.name;
  }
}

TEST(InputCheckTest, AtMostTwentyWarningsAndACountOfTheRest) {
  std::string input;
  for (int k = 0; k < 25; ++k) input += "A" + std::to_string(k) + " \n";
  const ToolRun result = RunTool(input);
  std::vector<std::string> lines;
  std::istringstream err(result.err);
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 21U) << result.err;
  EXPECT_EQ(lines[0],
            "lossless: -:1: warning: name 'A0 ' ends with a blank, which is "
            "part of the name");
  EXPECT_EQ(lines[19].rfind("lossless: -:20: warning: name 'A19 '", 0), 0U);
  EXPECT_EQ(lines[20], "lossless: -: warning: 5 more warnings not shown");
  EXPECT_EQ(RunTool(input, {"-q"}).err, "");
}

TEST(InputCheckTest, NamesInWarningsAreShownInTheInputCharset) {
  const std::string input =
      "A, El\xF5"
      "ad\xF3\n";
  const std::string warning = "lossless: -:1: warning: name ' El";
  const std::string rest =
      "ad\xC3\xB3' begins with a blank, which is part of the name\n"
      "lossless: -:1: warning: the input looks like the textbook notation, "
      "which --notation=textbook reads\n";
  EXPECT_EQ(RunTool(input).err, warning + "\xC5\x91" + rest);
  EXPECT_EQ(RunTool(input, {"--input-charset=latin1"}).err,
            warning + "\xC3\xB5" + rest);
  // The output keeps the bytes as they were.
  EXPECT_EQ(RunTool(input, {"--input-charset=latin1"}).out,
            PlainOutput(input, Encoding::kLatin1));
}

TEST(InputCheckTest, WarningsInLineOrderAndEachNameOnce) {
  InputFacts facts;
  dekompozicio d;
  fuggosegek f;
  std::istringstream in("A,B\nB ,C\n\nZ->A\nB ->Z\nZ->C\n");
  ReadInput(in, d, f, &facts);
  const std::vector<Warning> warnings =
      CheckInput(facts, d, f, Resolve(d, f), Encoding::kLatin1);
  std::vector<std::size_t> lines(warnings.size());
  std::transform(warnings.begin(), warnings.end(), lines.begin(),
                 [](const Warning& w) { return w.line; });
  // 'B ' on line 2 and again on 5 (another name, 'B ' in a dependency, is
  // the same name); 'Z' once, on line 4.
  EXPECT_EQ(lines, (std::vector<std::size_t>{2, 4})) << warnings.size();
}

}  // namespace
}  // namespace lossless

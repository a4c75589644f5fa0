// The textbook notation: the ways students write the same homework, the
// verdict each must give, and the strict reading of the same bytes, which
// stays as it was.
#include "textbook.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "pipeline.h"
#include "pipeline_check.h"
#include "test_support.h"

namespace lossless {
namespace {

// Runs the input in process through RunOnStreams with string streams in place of files, and keeps
// the output byte for byte. The tests use it as the expected output of the tool's strict runs, so
// a change to the strict reading in only one of the two paths shows as a mismatch.
std::string StrictOutput(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  RunOnStreams(in, out);
  return out.str();
}

enum Verdict { kLossless, kLossy };

// Looks only at the end of the output, because the tool echoes what it read before the verdict.
// kLossless is the fallback: empty or unexpected output also gives it, so callers check the exit
// status as well. The phrase is in Latin-1, so a lossy verdict written with --encoding=utf-8 would
// not match and would count as lossless.
Verdict VerdictOf(const std::string& output) {
  const std::string lossy = "nem vesztes\xE9gmentes";
  // The size test must come first: on a shorter output the unsigned subtraction would wrap, and
  // compare would throw for a start past the end.
  return output.size() >= lossy.size() &&
                 output.compare(output.size() - lossy.size(), lossy.size(),
                                lossy) == 0
             ? kLossy
             : kLossless;
}

// The homework: components AD, AB, BE, CDE, AE; A->C, B->C, C->D, DE->C,
// CE->A; lossless.
const char kHomework[] =
    "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n";

// `text` (ASCII and the BMP's characters, in UTF-8) in UTF-16 or UTF-32, with
// or without a byte order mark.
std::string Wide(const std::string& text, std::size_t unit, bool big_endian,
                 bool mark) {
  // The text is decoded to code points first, so that one encoding loop serves both unit sizes and
  // both byte orders.
  std::u32string codes;
  // The mark goes in as an ordinary code point and so takes the unit and byte order of the text:
  // FF FE in little-endian UTF-16, FE FF in big-endian.
  if (mark) codes += U'\uFEFF';
  // The step is in the body, since a character takes one to three bytes.
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, otherwise three.
    // Nothing is validated, so the text must be well-formed and hold no four-byte characters,
    // which would be cut as three.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    // Keeps only the payload bits of the lead byte: all of an ASCII byte, five bits for a length
    // of two, four for a length of three.
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1F
                                  : lead & 0x0F;
    // Each continuation byte adds six bits. For E2 86 92 the lead leaves 2, then 2 << 6 | 0x06 is
    // 0x86, and 0x86 << 6 | 0x12 is 0x2192, the arrow.
    for (std::size_t k = 1; k < length; ++k)
      code = code << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    codes += code;
    at += length;
  }
  std::string bytes;
  for (const char32_t code : codes) {
    for (std::size_t k = 0; k < unit; ++k) {
      // Picks which byte of the code comes next. With a unit of 2, U+2192 is written as 92 21 in
      // little-endian (shifts 0, 8) and as 21 92 in big-endian (shifts 8, 0). Each code fills
      // exactly one unit, with no surrogate pairs, which is why UTF-16 here is limited to the BMP.
      const std::size_t shift = 8 * (big_endian ? unit - 1 - k : k);
      bytes += static_cast<char>((code >> shift) & 0xFF);
    }
  }
  return bytes;
}

// Each input is run three times: in the textbook notation, where status and verdict must match the
// table, then in the default notation and with strict named outright, where only the output's
// sameness counts.
TEST(TextbookTest, EveryWayOfWritingTheHomeworkGivesItsVerdict) {
  // Starts with the empty line that separates components from dependencies, so it can be appended
  // directly to components ending in a newline.
  const std::string deps = "\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n";
  // The first nine characters are the three lines AD, AB and BE, so the comment-line case below
  // can cut at 9 and insert a comment between two components.
  const std::string runs =
      "AD\nAB\nBE\nCDE\nAE\n\nA->C\nB->C\nC->D\nDE->C\nCE->A\n";
  struct Case {
    const char* name;
    // A std::string, not a C string: the UTF-16 and UTF-32 inputs contain NUL bytes, at which a C
    // string would end.
    std::string input;
    // Expected of the textbook run only; the strict reading of the same bytes may come to another
    // verdict.
    Verdict verdict;
  } const cases[] = {
      {"strict form", kHomework, kLossless},
      {"blanks after commas and around arrows",
       "A, D\nA, B\nB, E\nC, D, E\nA, E\n\nA -> C\nB -> C\nC -> D\nD, E -> C\n"
       "C, E -> A\n",
       kLossless},
      {"letter runs", runs, kLossless},
      {"arrow U+2192",
       "AD\nAB\nBE\nCDE\nAE\n\nA\xE2\x86\x92"
       "C\nB\xE2\x86\x92"
       "C\nC\xE2\x86\x92"
       "D\nDE\xE2\x86\x92"
       "C\nCE\xE2\x86\x92"
       "A\n",
       kLossless},
      {"arrows => and U+27F6",
       "AD\nAB\nBE\nCDE\nAE\n\nA=>C\nB => C\nC\xE2\x9F\xB6"
       "D\nDE->C\nCE->A\n",
       kLossless},
      {"schema line", "R(A,B,C,D,E)\n" + std::string(kHomework), kLossless},
      {"schema line R = ABCDE", "R = ABCDE\n" + runs, kLossless},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF" + runs, kLossless},
      {"leading empty line", "\n" + std::string(kHomework), kLossless},
      {"comment lines",
       "# hazi feladat\n% 3.\n" + runs.substr(0, 9) + "// BE next\n" +
           runs.substr(9),
       kLossless},
      {"trailing blanks",
       "A,D \nA,B\t\nB,E\nC,D,E\nA,E\n\nA->C \nB->C\nC->D\n"
       "D,E->C\nC,E->A\n",
       kLossless},
      {"braces",
       "{A,D}\n{A,B}\n{B,E}\n{C,D,E}\n{A,E}\n\n{A}->{C}\n{B}->{C}\n"
       "{C}->{D}\n{D,E}->{C}\n{C,E}->{A}\n",
       kLossless},
      {"semicolons",
       "A;D\nA;B\nB;E\nC;D;E\nA;E\n\nA->C\nB->C\nC->D\nD;E->C\n"
       "C;E->A\n",
       kLossless},
      {"named components",
       "R1(AD)\nR2 = AB\nR3(BE)\nR4 = CDE\nR5( AE )\n" + deps, kLossless},
      {"CRLF with comments and a byte order mark",
       "\xEF\xBB\xBF# hf\r\nR(A,B,C,D,E)\r\n\r\nAD\r\nAB\r\nBE\r\nCDE\r\nAE\r\n"
       "\r\nA->C\r\nB->C\r\nC->D\r\nDE->C\r\nCE->A\r\n",
       kLossless},
      {"schema not covered", "R(A,B,C,D,E,F)\n" + runs, kLossy},
      {"a dependency missing", "AD\nAB\nBE\nCDE\nAE\n\nA->C\nB->C\nC->D\n",
       kLossy},
      {"word names",
       "student_id, course\ncourse, teacher\n\ncourse -> teacher\n", kLossless},
      {"word names, lossy",
       "student_id, course\ncourse, teacher\n\nteacher -> course\n", kLossy},
      {"explicitly empty left side", "AB\nBC\n\n{}->C\n", kLossless},
      {"named components with separators",
       "R1(A,D)\nR2 = A,B\nR3(B, E)\nR4 = C;D;E\nR5(A, E)\n" + deps, kLossless},
      {"UTF-16 saved by Notepad, CRLF and U+2192",
       Wide("R(A,B,C,D,E)\r\nAD\r\nAB\r\nBE\r\nCDE\r\nAE\r\n\r\n"
            "A \xE2\x86\x92 C\r\nB \xE2\x86\x92 C\r\nC -> D\r\n"
            "DE -> C\r\nCE -> A\r\n",
            2, false, true),
       kLossless},
      {"UTF-16 big-endian", Wide(runs, 2, true, true), kLossless},
      {"UTF-16 without a byte order mark", Wide(runs, 2, false, false),
       kLossless},
      {"UTF-32", Wide(runs, 4, false, true), kLossless},
      {"UTF-16, lossy", Wide("AB\nBC\n\nA->B\n", 2, false, true), kLossy},
  };
  for (const Case& c : cases) {
    const ToolRun textbook = RunTool(c.input, {"--notation=textbook"});
    EXPECT_EQ(textbook.status, kExitSuccess) << c.name << ": " << textbook.err;
    EXPECT_EQ(VerdictOf(textbook.out), c.verdict) << c.name << "\n"
                                                  << textbook.out;
    // No notation is given, so this also pins strict as the default: its output must equal both
    // StrictOutput and the run with --notation=strict below.
    const ToolRun strict = RunTool(c.input, {"-q"});
    EXPECT_EQ(strict.status, kExitSuccess) << c.name;
    EXPECT_EQ(strict.out, StrictOutput(c.input)) << c.name;
    EXPECT_EQ(RunTool(c.input, {"-q", "--notation=strict"}).out, strict.out)
        << c.name;
  }
}

TEST(TextbookTest, EchoesTheInputAsReadAndWarnsWhereItGuessed) {
  const ToolRun result =
      RunTool("# hf\nR(A, B, C, D)\nR1(AB)\nR2 = BC\n\nB -> C\nA -> Z\n",
              {"--notation=textbook"});
  // Guesses and unknown names only warn; the run still succeeds.
  EXPECT_EQ(result.status, kExitSuccess);
  EXPECT_EQ(result.out, "A,B\nB,C\n\nB->C\nA->Z\n\nnem vesztes\xE9gmentes");
  EXPECT_EQ(result.err,
            "lossless: -:2: warning: the components do not cover R: D is in "
            "no component, so the decomposition is lossy\n"
            "lossless: -:7: warning: 'Z' is not an attribute of R\n");
  EXPECT_EQ(RunTool("AB\n", {"--notation=textbook", "-q"}).err, "");
}

// The whole error stream is compared, so the order, number and wording of the warnings matter, and
// an empty string demands that there are none.
TEST(TextbookTest, WarnsOfWhatItReadWhereTheWarningStillHolds) {
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string output;  // "" where only the warnings are checked
    std::string warnings;
  } cases[] = {
      {"UTF-16 by its byte order mark",
       Wide("A,El\xC5\x91"
            "ad\xC3\xB3\n\nA->El\xC5\x91"
            "ad\xC3\xB3\n",
            2, false, true),
       {"--encoding=utf-8"},
       "A,El\xC5\x91"
       "ad\xC3\xB3\n\nA->El\xC5\x91"
       "ad\xC3\xB3\n\n"
       "vesztes\xC3\xA9gmentes",
       "lossless: -:1: warning: the input is UTF-16 (little-endian) text by "
       "its byte order mark, and is read as such; the output echoes its "
       "names in UTF-8\n"
       "lossless: -:1: warning: the decomposition has one component only, so "
       "it is lossless whatever the dependencies: were the other components "
       "left out?\n"},
      {"UTF-16 by its NUL bytes",
       Wide("student, course\n", 2, true, false),
       {},
       "student,course\n\n\nvesztes\xE9gmentes",
       "lossless: -:1: warning: the input has no byte order mark, but its "
       "NUL bytes say it is UTF-16 (big-endian) text, and it is read as "
       "such; the output echoes its names in UTF-8\n"
       "lossless: -:1: warning: the decomposition has one component only, so "
       "it is lossless whatever the dependencies: were the other components "
       "left out?\n"},
      {"letter run beside its letters",
       "A, B, C\nBC\n\nA -> B\n",
       {},
       "A,B,C\nB,C\n\nA->B\n\nvesztes\xE9gmentes",
       "lossless: -:1: warning: this component holds every attribute, so the "
       "decomposition is lossless whatever the dependencies; if it is the "
       "schema, write it as R(...) before the components\n"
       "lossless: -:2: warning: 'BC' is read as the one-letter attributes B,C "
       "(write names of several letters separated by ',')\n"},
      {"letter run in a dependency",
       "A, B\nB, C\n\nAB -> C\n",
       {},
       "A,B\nB,C\n\nA,B->C\n\nnem vesztes\xE9gmentes",
       "lossless: -:4: warning: 'AB' is read as the one-letter attributes A,B "
       "(write names of several letters separated by ',')\n"},
      {"word runs beside words",
       "EMP, dept\ndept, MGR\n\nEMP -> MGR\n",
       {},
       "EMP,dept\ndept,MGR\n\nEMP->MGR\n\nnem vesztes\xE9gmentes",
       ""},
      {"UTF-8 names, Latin-1 verdict",
       "A, B\nB, El\xC5\x91"
       "ad\xC3\xB3\n",
       {},
       "",
       "lossless: -:2: warning: names are UTF-8 text, but the verdict is "
       "written in Latin-1; --encoding=utf-8 writes it in UTF-8 too\n"},
      {"UTF-8 names, UTF-8 verdict",
       "A, B\nB, El\xC5\x91"
       "ad\xC3\xB3\n",
       {"--encoding=utf-8"},
       "",
       ""},
      {"a name in no component",
       "AB\nBC\n\nA -> Z\n",
       {},
       "",
       "lossless: -:1: warning: 'AB' is read as the one-letter attributes "
       "A,B (write names of several letters separated by ',')\n"
       "lossless: -:4: warning: name 'Z' is in no component; its column is "
       "left out of the final check\n"},
  };
  for (const auto& c : cases) {
    // A copy, since the table is const and the list grows by the notation and later by -q.
    std::vector<std::string> args = c.args;
    args.emplace_back("--notation=textbook");
    const ToolRun result = RunTool(c.input, args);
    EXPECT_EQ(result.status, kExitSuccess) << c.name;
    EXPECT_EQ(result.err, c.warnings) << c.name;
    if (!c.output.empty()) {
      EXPECT_EQ(result.out, c.output) << c.name;
    }
    // Added to the same list, so the quiet run differs from the first only by -q: it must drop the
    // warnings and leave the output as it was, even in the cases whose output is not spelled out.
    args.emplace_back("-q");
    const ToolRun quiet = RunTool(c.input, args);
    EXPECT_EQ(quiet.err, "") << c.name;
    EXPECT_EQ(quiet.out, result.out) << c.name;
  }
}

TEST(TextbookTest, InputItCannotReadIsAnErrorWithItsLine) {
  const struct {
    const char* name;
    const char* input;
    const char* error;
  } cases[] = {
      {"schema line without ')'", "R(A,B,C\nAB\n",
       "lossless: -:1: error: the brackets of 'R(A,B,C' do not match\n"},
      {"schema without attributes", "R()\nAB\n",
       "lossless: -:1: error: the component holds no name\n"},
      {"named component without ')'", "AB\nR2(B,C\n",
       "lossless: -:2: error: the brackets of 'R2(B,C' do not match\n"},
      {"empty component", "AB\n{}\n",
       "lossless: -:2: error: the component holds no name\n"},
      {"empty left side", "AB\n\n-> B\n",
       "lossless: -:3: error: the left side holds no name (write {} for an "
       "empty one)\n"},
      {"empty right side", "AB\n\nA ->\n",
       "lossless: -:3: error: the right side holds no name (write {} for an "
       "empty one)\n"},
      {"empty input", "",
       "lossless: -:1: error: no component was read: write the components, "
       "such as AB, BC or R1(A,B), or a set such as d = {AB, BC}\n"},
  };
  for (const auto& c : cases) {
    const ToolRun result = RunTool(c.input, {"--notation=textbook"});
    EXPECT_EQ(result.status, kExitFailure) << c.name;
    // Nothing may be echoed before the failure, even when earlier lines were readable, as AB is
    // before the empty component {}.
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, c.error) << c.name;
  }
}

}  // namespace
}  // namespace lossless

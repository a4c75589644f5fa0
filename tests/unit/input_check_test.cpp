// The warnings about the input, through the whole tool: each row's input
// gives exactly its warnings on standard error, and the output is the same
// bytes as without them.
#include "input_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
  // Runs the same bytes straight through RunOnStreams, with no command line in between. The tests
  // compare RunTool's standard output with this text, so a warning that leaked into the output, or
  // a check that used up or altered some of the input, would show as a difference.
  std::istringstream in(input);
  std::ostringstream out;
  RunOnStreams(in, out, encoding);
  return out.str();
}

// The warning that the textbook notation reads the input, on `line`.
std::string Hint(int line) {
  // The text starts at the line number, without the program's prefix, so that a row can list it
  // among its other expected warnings and Lines can treat them all alike. In the tables it stands
  // at most once for an input, after the other warnings of its line.
  return std::to_string(line) +
         ": warning: the input looks like the textbook notation, which "
         "--notation=textbook reads";
}

// Builds the whole of the expected standard error: "3: warning: x" becomes "lossless: -:3:
// warning: x" and a newline. An empty list gives an empty text, so a row without warnings demands
// complete silence.
std::string Lines(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& warning : warnings)
    text += "lossless: -:" + warning + "\n";
  return text;
}

// Each row runs the tool twice, with warnings and with --quiet. The first run is held to the exact
// warnings and to the plain output, the second to an empty standard error and to the first run's
// output.
TEST(InputCheckTest, EachWarningNamesItsLineAndLeavesTheOutputAsItIs) {
  // The length is given because a string built from a bare literal would stop at the first NUL: 2
  // bytes of mark and 4 characters of 2 bytes make 10. The literal is split after the mark because
  // 'A' is a hexadecimal digit and would otherwise be taken into the \xFE escape.
  const std::string utf16le(
      "\xFF\xFE"
      "A\0,\0B\0\n\0",
      10);
  // There is no byte order mark here, so only the places of the NULs tell the byte order: they
  // come before each character, at offsets 0, 2, 4 and 6. Four characters of 2 bytes make 8.
  const std::string utf16be("\0A\0,\0B\0\n", 8);
  // Two characters of 4 bytes each. Three NULs after each character, rather than one, set this
  // apart from little-endian UTF-16.
  const std::string utf32le("A\0\0\0\n\0\0\0", 8);
  // Some rows stand in pairs to mark where a warning stops. 'BC' is questioned after A,B,C, where
  // B and C are both attributes, but passes after A,B, where C is not. Likewise the same UTF-8
  // names warn when the verdict is Latin-1 and pass when it is UTF-8.
  struct Case {
    const char* name;
    std::string input;
    // Listed in the order in which the tool prints them, by line number. The order within one line
    // counts too, as the texts are compared whole.
    std::vector<std::string> warnings;  // "LINE: warning: TEXT"
    // Rows that leave this out run without an --encoding option. The row with UTF-8 names and a
    // Latin-1 verdict depends on that: its warning is expected only because the tool's own default
    // is Latin-1.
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
       {"1: warning: 'CDE' is one attribute; write C,D,E for three", Hint(1)}},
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
    // The option passed here and the encoding given to PlainOutput below must agree. Otherwise the
    // two outputs could differ in the verdict's accented letters for a reason that has nothing to
    // do with warnings.
    const std::vector<std::string> args =
        c.encoding == Encoding::kUtf8
            ? std::vector<std::string>{"--encoding=utf-8"}
            : std::vector<std::string>{};
    const ToolRun result = RunTool(c.input, args);
    // Warnings do not change the exit status: even the empty input and the UTF-16 rows are
    // expected to succeed.
    EXPECT_EQ(result.status, kExitSuccess) << c.name;
    // One comparison of the whole text catches a missing warning, an extra one, a wrong line
    // number and a wrong order alike.
    EXPECT_EQ(result.err, Lines(c.warnings)) << c.name;
    EXPECT_EQ(result.out, PlainOutput(c.input, c.encoding)) << c.name;

    // Copies the row's options before adding to them, so that the quiet run differs from the first
    // in --quiet alone and the two outputs can be compared directly.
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
  // Twenty warnings and the line with the count make 21. This has to be an ASSERT, since the
  // checks below index up to lines[20] and would read past the end of a shorter vector.
  ASSERT_EQ(lines.size(), 21U) << result.err;
  EXPECT_EQ(lines[0],
            "lossless: -:1: warning: name 'A0 ' ends with a blank, which is "
            "part of the name");
  EXPECT_EQ(lines[19].rfind("lossless: -:20: warning: name 'A19 '", 0), 0U);
  // 25 warnings less the 20 shown leave 5. The count belongs to no single line, so no line number
  // follows the "-:".
  EXPECT_EQ(lines[20], "lossless: -: warning: 5 more warnings not shown");
  // Silence covers the closing count as well as the warnings themselves.
  EXPECT_EQ(RunTool(input, {"-q"}).err, "");
}

TEST(InputCheckTest, NamesInWarningsAreShownInTheInputCharset) {
  // The byte F5 is the telling one: it is 'ő' in the Central European charsets but 'õ' in Latin-1,
  // while F3 is 'ó' in both. The literal is split after F5 because the 'a' and 'd' that follow are
  // hexadecimal digits and would be read into the escape.
  const std::string input =
      "A, El\xF5"
      "ad\xF3\n";
  // This and the text below are the parts that both runs share; only the letter between them
  // depends on the charset. The name begins with a blank because only the first comma separates,
  // and the blank after it is data.
  const std::string warning = "lossless: -:1: warning: name ' El";
  const std::string rest =
      "ad\xC3\xB3' begins with a blank, which is part of the name\n"
      "lossless: -:1: warning: the input looks like the textbook notation, "
      "which --notation=textbook reads\n";
  // Without the option, F5 is shown as 'ő', which is C5 91 in UTF-8. Warnings are thus written in
  // UTF-8 even though the input is not.
  EXPECT_EQ(RunTool(input).err, warning + "\xC5\x91" + rest);
  // Read as Latin-1, the same byte is U+00F5, which is C3 B5 in UTF-8.
  EXPECT_EQ(RunTool(input, {"--input-charset=latin1"}).err,
            warning + "\xC3\xB5" + rest);
  // The output keeps the bytes as they were.
  EXPECT_EQ(RunTool(input, {"--input-charset=latin1"}).out,
            PlainOutput(input, Encoding::kLatin1));
}

// Calls the steps behind the tool one by one, to look at the line numbers as values rather than in
// printed text.
TEST(InputCheckTest, WarningsInLineOrderAndEachNameOnce) {
  InputFacts facts;
  dekompozicio d;
  fuggosegek f;
  std::istringstream in("A,B\nB ,C\n\nZ->A\nB ->Z\nZ->C\n");
  // Must come first: it fills the decomposition, the dependencies and the facts about the lines,
  // and both Resolve and CheckInput work from these.
  ReadInput(in, d, f, &facts);
  const std::vector<Warning> warnings =
      CheckInput(facts, d, f, Resolve(d, f), Encoding::kLatin1);
  // Sized in advance because std::transform writes through the iterator it is given and does not
  // make the vector grow.
  std::vector<std::size_t> lines(warnings.size());
  std::transform(warnings.begin(), warnings.end(), lines.begin(),
                 [](const Warning& w) { return w.line; });
  // 'B ' on line 2 and again on 5 (another name, 'B ' in a dependency, is
  // the same name); 'Z' once, on line 4.
  EXPECT_EQ(lines, (std::vector<std::size_t>{2, 4})) << warnings.size();
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// The homework as students paste it, read in the strict notation: the
// output stays as the plain pipeline writes it, and each layout that means
// something other than data is said, on its line. (The textbook notation's
// reading of such files is textbook_test's.)
TEST(InputCheckTest, HomeworkLayoutsWarnWhereTheStrictReadingDiffers) {
  // Kept without a line number, unlike Hint's text, so the rows put "1: " or "4: " in front of it.
  const std::string hint =
      "warning: the input looks like the textbook notation, which "
      "--notation=textbook reads";
  // Starts with the closing quote of the name, so a row writes "4: warning: name 'A" and appends
  // this.
  const std::string not_held =
      "' is in no component; its column is left "
      "out of the final check";
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> warnings;  // "LINE: warning: TEXT"
  } const cases[] = {
      {"header lines",
       "Komponensek:\nA,B\nB,C\n\nFD:\nA->B\n",
       {"1: warning: the line looks like a title or a header, but is read as "
        "a component: 'Komponensek:'",
        "1: " + hint,
        "5: warning: the line looks like a title or a header, but is read as "
        "the dependency 'FD:->FD:'"}},
      {"numbered title",
       "3. feladat\nA,B\nB,C\n\nA->B\n",
       {"1: warning: the line looks like a title or a header, but is read as "
        "a component: '3. feladat'",
        "1: " + hint}},
      {"one word on the first line",
       "Feladat\nA,B\nB,C\n\nA->B\n",
       {"1: warning: the line looks like a title or a header, but is read as "
        "a component: 'Feladat'",
        "1: " + hint}},
      {"letter of a part",
       "a)\nA,B\nB,C\n\nA->B\n",
       {"1: warning: the line looks like a title or a header, but is read as "
        "a component: 'a)'",
        "1: " + hint}},
      {"bullets",
       "- A,B\n- B,C\n\n- A->B\n",
       {"1: warning: the bullet '-' at the start of the line is read as part "
        "of the name '- A'",
        "1: " + hint,
        "2: warning: the bullet '-' at the start of the line is read as part "
        "of the name '- B'",
        "4: warning: the bullet '-' at the start of the line is read as data; "
        "the dependency is read as '->B'"}},
      {"numbers",
       "1) AB\n2) BC\n\nA->B\n",
       {("1: warning: the number '1)' at the start of the line is read as "
         "part of the name '1) AB'"),
        "1: " + hint,
        ("2: warning: the number '2)' at the start of the line is read as "
         "part of the name '2) BC'"),
        "4: warning: name 'A" + not_held, "4: warning: name 'B" + not_held}},
      {"labels",
       "R1: A,B\nR2: B,C\n\nf1: A->B\n",
       {"1: warning: the label 'R1:' at the start of the line is read as part "
        "of the name 'R1: A'",
        "1: " + hint,
        "2: warning: the label 'R2:' at the start of the line is read as part "
        "of the name 'R2: B'",
        "4: warning: the label 'f1:' at the start of the line is read as "
        "data; the dependency is read as 'f1: A->B'"}},
      {"LaTeX items",
       "\\item A,B\n\\item B,C\n\nB->C\n",
       {"1: warning: the bullet '\\item' at the start of the line is read as "
        "part of the name '\\item A'",
        "1: " + hint,
        "2: warning: the bullet '\\item' at the start of the line is read as "
        "part of the name '\\item B'"}},
      {"no empty line before the dependencies",
       "A,B\nB,C\nA->B\nB->C\n",
       {"3: warning: the line holds an arrow, but is read as a component: the "
        "dependencies begin only after the first empty line"}},
      {"an empty line among the dependencies",
       "A,B\nB,C\n\nA->B\n\n\nB->C\n",
       {"7: warning: this line and those after it are not read: an empty line "
        "above ended the dependencies"}},
      {"two empty lines before the dependencies",
       "A,B\nB,C\n\n\nA->B\n",
       {"4: warning: this second empty line ends the dependencies before any "
        "is read, so the lines after it are not read"}},
      {"the schema as the first component",
       "A,B,C,D\nA,B\nC,D\n\nA->B\n",
       {"1: warning: the component holds every attribute of the input, so the "
        "decomposition is lossless whatever the dependencies: is this line "
        "the schema?"}},
      {"a component tied to nothing",
       "A,B\nB,C\nD,E\n\nA->B\n",
       {"3: warning: no other component and no dependency names an attribute "
        "of this component: nothing ties it to the rest of the "
        "decomposition"}},
      {"textbook letters and arrows",
       "AB\nBC\n\nA \xE2\x86\x92 B\n",
       {"4: warning: no '->' in the dependency line (another arrow, such as "
        "'=>', is not one); it is read as 'A \xE2\x86\x92 B->A \xE2\x86\x92 "
        "B'",
        "4: " + hint}},
  };
  for (const Case& c : cases) {
    // The rows have no encoding of their own: all run with UTF-8, and the expected output below is
    // made with UTF-8 to match.
    const ToolRun result = RunTool(c.input, {"--encoding=utf-8"});
    EXPECT_EQ(result.status, kExitSuccess) << c.name;
    EXPECT_EQ(result.err, Lines(c.warnings)) << c.name;
    EXPECT_EQ(result.out, PlainOutput(c.input, Encoding::kUtf8)) << c.name;
    EXPECT_EQ(RunTool(c.input, {"--encoding=utf-8", "-q"}).err, "") << c.name;
  }
}

// Ordinary strict files, the tool's examples among them, and the shapes
// near the forms above that are data: none of them warns.
TEST(InputCheckTest, OrdinaryStrictFilesStayQuiet) {
  // Several of these sit just beside a warning. A single component holds every attribute, yet is
  // not taken for the schema line. Extra empty lines at the end leave no line unread. An empty
  // side of an arrow, as in '->C' or 'B->', names nothing that a component lacks.
  const char* const inputs[] = {
      "emp,dept\ndept,manager\n\ndept->manager\n",
      ("student,course\ncourse,teacher\nroom,building\n\ncourse->teacher\n"
       "building->room\n"),
      "A,B,C\nC,D\nD,E\n\nC->D\nD->E\n",
      "A,B\nC,D\nB,D\n\nA->B\nC->D\n",
      "A,B\nC,D\n",  // lossy on purpose: nothing is tied, so nothing stands out
      "A,B\n\nA->B\n",
      "A,B\nB,C\n\n->C\nB->\n",
      "A,B\nB,C\n\nA->B\n\n\n\n",
      "Name,City\nCity,Zip\n\nCity->Zip\n",
      "x1,x2\nx2,x3\n\nx1,x2->x3\n",
      "A1,A2\nA2,A3\n\nA1->A2\n",
  };
  for (const char* input : inputs) {
    EXPECT_EQ(RunTool(input).err, "") << input;
  }
}

// A name that no component holds is reported once, on the first line with
// an arrow that names it, however many dependencies name it.
// The warnings of an input as kept under `limit`, each "LINE: KEY NAME",
// and the count of the others.
std::vector<std::string> Kept(const std::string& input, std::size_t limit,
                              std::size_t* more) {
  // Everything is built afresh from the text on each call, so two calls with the same input differ
  // only in the limit and can be compared.
  InputFacts facts;
  dekompozicio d;
  fuggosegek f;
  std::istringstream in(input);
  ReadInput(in, d, f, &facts);
  // CheckInput returns the kept warnings and sets *more to the number of those beyond the limit.
  const std::vector<Warning> warnings =
      CheckInput(facts, d, f, Resolve(d, f), Encoding::kLatin1, limit, more);
  std::vector<std::string> said;
  for (const Warning& warning : warnings) {
    // The key is a scoped enumeration, which does not turn into a number by itself, hence the
    // cast. Together with the fills it tells apart two warnings of the same kind about different
    // names.
    std::string text = std::to_string(warning.line) + ": " +
                       std::to_string(static_cast<int>(warning.message.key));
    for (const auto& fill : warning.message.fills) text += " " + fill.second;
    said.push_back(text);
  }
  return said;
}

// Past the kept warnings, those of the names that no component holds are
// counted without a look at each name: the first ones kept and the count
// are those of a run that keeps them all, whatever waits, repeats or has a
// warning of its own among them, and so are the runs of capitals first
// named there (one on a line, or two, whose warnings keep their order).
TEST(InputCheckTest, KeptWarningsAndTheirCountAgreeWithAllOfThem) {
  // Each '{}' is later replaced by a number. The patterns mix names that no component holds with
  // lines that have no arrow, a trailing blank, a numbered start, empty names and letter runs such
  // as KL and LK. This way, names to be counted meet names that have warnings of their own.
  const std::vector<std::string> dependencies = {
      "K,Y{}->W{}",  "Y{}->Y{}",     "Y{}",        "Y{} ->W{}",
      "->Z{}",       "A,Y{}->A,Y{}", "K->KL{}",    "W{},Q{}->Q{},W{}",
      "1. Y{}->W{}", "A->Y{},,W{}",  "Y{}->KL,AB", "LK,BK->Y{}"};
  // A fixed seed gives the same inputs on every run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 rng(20261217);
  for (int round = 0; round < 60; ++round) {
    std::string input = "K,A\nA,B\nL\nAB\n\n";
    const int count = std::uniform_int_distribution<int>(10, 80)(rng);
    for (int k = 0; k < count; ++k) {
      std::string line =
          dependencies[std::uniform_int_distribution<std::size_t>(
              0, dependencies.size() - 1)(rng)];
      // A number from a small range: names repeat, on later lines too.
      const std::string number =
          std::to_string(std::uniform_int_distribution<int>(0, 40)(rng));
      // The number is drawn once for a line, so 7 turns "W{},Q{}->Q{},W{}" into "W7,Q7->Q7,W7",
      // with names repeated within the line. The loop ends because a number never brings in a new
      // '{}'.
      for (std::size_t at; (at = line.find("{}")) != std::string::npos;)
        line.replace(at, 2, number);
      input += line + "\n";
    }
    std::size_t all_more = 0;
    // With the largest possible limit nothing is cut off, which the zero count confirms. This full
    // list is the reference for the limited runs.
    const std::vector<std::string> all = Kept(input, SIZE_MAX, &all_more);
    ASSERT_EQ(all_more, 0U);
    for (const std::size_t limit :
         {std::size_t{1}, std::size_t{5}, std::size_t{20}}) {
      std::size_t more = 0;
      const std::vector<std::string> kept = Kept(input, limit, &more);
      // An ASSERT, because std::equal below walks the reference for as long as the kept list lasts
      // and relies on that list being no longer.
      ASSERT_EQ(kept.size(), std::min(limit, all.size())) << input;
      EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin())) << input;
      // For example, 30 warnings in all under a limit of 20 must give a count of 10.
      EXPECT_EQ(kept.size() + more, all.size()) << input;
    }
  }
}

// Checks the same rule twice: on a few lines where the first mention is not the first reported
// line, and on more names than the tool prints.
TEST(InputCheckTest, NamesNoComponentHoldsOnceOnTheirFirstLineWithAnArrow) {
  const std::string not_held =
      "' is in no component; its column is left "
      "out of the final check";
  EXPECT_EQ(RunTool("A,B\n\nZ\nA->Z\nZ->Y,A\nY->Z\n").err,
            Lines({"3: warning: no '->' in the dependency line (another "
                   "arrow, such as '=>', is not one); it is read as 'Z->Z'",
                   "4: warning: name 'Z" + not_held,
                   "5: warning: name 'Y" + not_held}));
  std::string many = "A,B\n\nA->";
  for (int k = 0; k < 30; ++k) many += (k > 0 ? ",Y" : "Y") + std::to_string(k);
  many += "\nY3->Y29\n";
  const ToolRun result = RunTool(many);
  EXPECT_EQ(result.err.rfind("lossless: -:3: warning: name 'Y0" + not_held, 0),
            0U)
      << result.err;
  EXPECT_NE(result.err.find("lossless: -: warning: 10 more warnings not shown"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace lossless

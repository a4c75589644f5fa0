// The forms of a line as lists, lecture notes and homework write them, and
// the strict data that must not be taken for them.
#include "line_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace lossless {
namespace {

// MarkerAtStart splits a line into its marker and the rest, with the blanks between them dropped:
// "(3)  A" gives "(3)" and "A". A blank inside the marker stays, as in "f1 :". The rows near the
// end differ from markers by very little: "- A" has a bullet but "-A" is a name, and "1. A,B" is
// numbered but "1.5" is not.
TEST(LineFormsTest, MarkerAtStartFindsBulletsNumbersAndLabelsOnly) {
  struct Case {
    const char* text;
    MarkerKind kind;
    const char* marker;
    const char* rest;
  } const cases[] = {
      {"- A, B", MarkerKind::kBullet, "-", "A, B"},
      {"* AB", MarkerKind::kBullet, "*", "AB"},
      {"\xE2\x80\xA2 A", MarkerKind::kBullet, "\xE2\x80\xA2", "A"},
      {"\\item A,B", MarkerKind::kBullet, "\\item", "A,B"},
      {"-", MarkerKind::kBullet, "-", ""},
      {"1. A,B", MarkerKind::kNumber, "1.", "A,B"},
      {"12) AB", MarkerKind::kNumber, "12)", "AB"},
      {"(3)  A", MarkerKind::kNumber, "(3)", "A"},
      {"a)", MarkerKind::kNumber, "a)", ""},
      {"b. A->B", MarkerKind::kNumber, "b.", "A->B"},
      {"iv) A", MarkerKind::kNumber, "iv)", "A"},
      {"3. h\xC3\xA1zi feladat", MarkerKind::kNumber, "3.",
       "h\xC3\xA1zi feladat"},
      {"R1: A", MarkerKind::kLabel, "R1:", "A"},
      {"R1:A", MarkerKind::kLabel, "R1:", "A"},
      {"f1 : A->B", MarkerKind::kLabel, "f1 :", "A->B"},
      {"FD: A->B", MarkerKind::kLabel, "FD:", "A->B"},
      {"R1 = A", MarkerKind::kLabel, "R1 =", "A"},
      {"F\xC3\xBCgg\xC5\x91s\xC3\xA9gek:", MarkerKind::kLabel,
       "F\xC3\xBCgg\xC5\x91s\xC3\xA9gek:", ""},
      // Strict data, and other arrows.
      {"->B", MarkerKind::kNone, "", "->B"},
      {"-A", MarkerKind::kNone, "", "-A"},
      {"1.5", MarkerKind::kNone, "", "1.5"},
      {"A1", MarkerKind::kNone, "", "A1"},
      {"emp:id", MarkerKind::kNone, "", "emp:id"},
      {"A=>B", MarkerKind::kNone, "", "A=>B"},
      {"A1=>B", MarkerKind::kNone, "", "A1=>B"},
      {"R := AB", MarkerKind::kNone, "", "R := AB"},
      {"i->j", MarkerKind::kNone, "", "i->j"},
      {"x.y", MarkerKind::kNone, "", "x.y"},
      {"dept,manager", MarkerKind::kNone, "", "dept,manager"},
      {"", MarkerKind::kNone, "", ""},
  };
  for (const Case& c : cases) {
    const LineStart start = MarkerAtStart(c.text);
    EXPECT_EQ(start.kind, c.kind) << c.text;
    EXPECT_EQ(start.marker, c.marker) << c.text;
    // The rest is compared only where a marker was found; in the other rows that column is there
    // for the reader and is not checked.
    if (c.kind != MarkerKind::kNone) {
      EXPECT_EQ(start.rest, c.rest) << c.text;
    }
  }
}

// The same text can go either way, depending on the rest of the input: "3. házi feladat" is a
// title while no other line names it, and data once one does. A form such as "Komponensek:" or
// "---" is a title even when it is linked, and "Feladat" must be both unlinked and on the first
// line.
TEST(LineFormsTest, TitlesAndHeadersAgainstNamesOfOneLine) {
  struct Case {
    const char* line;
    bool unlinked;  // no other line names it
    bool first;     // the input's first line
    bool title;
  } const cases[] = {
      {"Komponensek:", false, false, true},
      {"FD:  ", false, false, true},
      {"---", false, false, true},
      {"a)", false, false, true},
      {"1.", false, false, true},
      {"3. h\xC3\xA1zi feladat", true, false, true},
      {"2. feladat", true, false, true},
      {"H\xC3\xA1zi feladat", true, false, true},
      {"Feladat", true, true, true},
      {"Megold\xC3\xA1s", true, true, true},
      // Words that a dependency or another component names are data.
      {"3. h\xC3\xA1zi feladat", false, false, false},
      {"first name", false, false, false},
      {"Feladat", false, true, false},
      // A capitalised word is a title only on the first line.
      {"Feladat", true, false, false},
      // Names, however alone.
      {"1) AB", true, false, false},
      {"A B", true, false, false},
      {"EMP", true, true, false},
      {"emp", true, true, false},
      {"Name2", true, true, false},
      {"A -> B", true, false, false},
      {"A \xE2\x86\x92 C", true, false, false},
      {"", true, true, false},
  };
  for (const Case& c : cases) {
    // The two flags are both bool, so swapping them would still compile; the order is unlinked,
    // then first, as in the table.
    EXPECT_EQ(LooksLikeTitle(c.line, c.unlinked, c.first), c.title) << c.line;
  }
}

TEST(LineFormsTest, ArrowsOfEveryNotation) {
  // These are the ASCII arrows -> and => and the Unicode ones U+2192, U+21D2, U+27F6 and U+27F9.
  // Where a B follows the escape directly the literal is split, since B is a hex digit and would
  // be read into it.
  for (const char* text : {"A->B", "A=>B", "A \xE2\x86\x92 B",
                           "A\xE2\x87\x92"
                           "B",
                           "A\xE2\x9F\xB6"
                           "B",
                           "A\xE2\x9F\xB9"
                           "B"}) {
    EXPECT_TRUE(HoldsArrow(text)) << text;
  }
  // Half an arrow is not enough, whether '-', '>' or '=', and the last text is U+2190, an arrow
  // that points left.
  for (const char* text : {"A-B", "A>B", "A=B", "A,B", "\xE2\x86\x90"}) {
    EXPECT_FALSE(HoldsArrow(text)) << text;
  }
}

// Several lines here fit more than one form, and the first in the order comment, schema, title,
// marker wins. "# Feladat:" also ends like a header, "R = ABC" also starts like a label, and "1."
// is a number to MarkerAtStart but a title here, as nothing follows it.
TEST(LineFormsTest, EachLineHasOneLookInOrder) {
  struct Case {
    const char* name;
    const char* line;  // a component line of one name, or a dependency line
    bool dependency;
    // Says whether the line holds "->". The row with U+2192 has false here and must come out as
    // kNoArrow, not as a title. Component rows leave it at false, and it is not passed on for
    // them.
    bool arrow;
    LineLook look;
  } const cases[] = {
      {"comment before a title", "# Feladat:", false, false,
       LineLook::kComment},
      {"schema before a label", "R = ABC", false, false, LineLook::kSchema},
      {"title before a marker", "1.", false, false, LineLook::kTitle},
      {"marked component", "- A", false, false, LineLook::kMarked},
      {"plain component", "A", false, false, LineLook::kData},
      {"comment dependency", "// A->B", true, true, LineLook::kComment},
      {"header without an arrow", "F\xC3\xBCgg\xC5\x91s\xC3\xA9gek:", true,
       false, LineLook::kTitle},
      {"another arrow is no title", "A \xE2\x86\x92 C", true, false,
       LineLook::kNoArrow},
      {"marked dependency", "f1: A->B", true, true, LineLook::kMarked},
      {"plain dependency", "A,B->C", true, true, LineLook::kData},
  };
  for (const Case& c : cases) {
    // A component row passes its text twice, as the whole line and as the one name on it, which is
    // why the table keeps to components of a single name.
    const LineReading reading =
        c.dependency ? LookOfDependencyLine(c.line, c.arrow)
                     : LookOfComponentLine(c.line, c.line, 1, true, false);
    EXPECT_EQ(reading.look, c.look) << c.name;
  }
}

}  // namespace
}  // namespace lossless

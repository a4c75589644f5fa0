/*
 * Checks how dependency lines are read, stored and written back. Text goes through the stream
 * reader, or names go straight in through add_dependency; the stored sides are then compared name
 * by name and the echo as text. The reader appends to the list it is given, so the tests that read
 * a single input start from an empty one.
 */
#include "fuggosegek.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lossless {
namespace {

using Names = std::vector<std::string>;

// Collects bal_h(d) names by index, so one comparison checks the count, the order and the empty
// names of a side. d must be below db().
Names Left(const fuggosegek& f, int d) {
  Names names;
  for (int k = 0; k < f.bal_h(d); ++k) names.push_back(f.bal(d, k));
  return names;
}

Names Right(const fuggosegek& f, int d) {
  Names names;
  for (int k = 0; k < f.jobb_h(d); ++k) names.push_back(f.jobb(d, k));
  return names;
}

// The left side ends at the first '-' and the right side starts after the first '>', each searched
// in the whole line; a missing sign leaves that side the whole line. So "A>B-X" gives "A>B" and
// "B-X". A trailing comma adds no empty name: ",," gives two, not three.
TEST(FuggosegekTest, SplitsOneLineAndEchoesIt) {
  struct Case {
    const char* name;
    std::string line;
    Names left;
    Names right;
    std::string echo;
  } const cases[] = {
      {"plain", "A,B->X,Y", {"A", "B"}, {"X", "Y"}, "A,B->X,Y"},
      {"second arrow on the right", "A->B->X", {"A"}, {"B->X"}, "A->B->X"},
      {"> before -", "A>B-X", {"A>B"}, {"B-X"}, "A>B->B-X"},
      {"empty right name", "A->,X", {"A"}, {"", "X"}, "A->,X"},
      {"empty names on the left", "A,,B->X,", {"A", "", "B"}, {"X"}, "A,,B->X"},
      {"empty left side", "->C", {}, {"C"}, "->C"},
      {"empty right side", "A->", {"A"}, {}, "A->"},
      {"both sides empty", "->", {}, {}, "->"},
      {"no dash nor >", "A,B", {"A", "B"}, {"A", "B"}, "A,B->A,B"},
      {"no >", "A-B", {"A"}, {"A-B"}, "A->A-B"},
      {"no -", "A>B", {"A>B"}, {"B"}, "A>B->B"},
      {"blanks around the arrow", "A -> X", {"A "}, {" X"}, "A -> X"},
      {"blanks alone", "  ", {"  "}, {"  "}, "  ->  "},
      {"commas alone", ",->,,", {""}, {"", ""}, "->,"},
      {"carriage return dropped", "A->B\r", {"A"}, {"B"}, "A->B"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line + "\n");
    fuggosegek f;
    in >> f;
    // Stops here on a wrong count, since the lines below index dependency 0.
    ASSERT_EQ(f.db(), 1) << c.name;
    EXPECT_EQ(Left(f, 0), c.left) << c.name;
    EXPECT_EQ(Right(f, 0), c.right) << c.name;
    std::ostringstream out;
    out << f;
    EXPECT_EQ(out.str(), c.echo + "\n") << c.name;
  }
}

// Names given directly are not split: "c,d" stays one name, although its echo looks like two.
TEST(FuggosegekTest, AddedDependenciesHoldTheirNamesAsGiven) {
  const struct {
    Names left;
    Names right;
    const char* echo;
  } cases[] = {
      {{"A", "B"}, {"C"}, "A,B->C\n"},
      {{}, {"C"}, "->C\n"},
      {{"A"}, {}, "A->\n"},
      {{"a-b", "x>y"}, {"c,d"}, "a-b,x>y->c,d\n"},
  };
  fuggosegek f;
  std::string echo;
  for (const auto& c : cases) {
    f.add_dependency(c.left, c.right);
    const int last = f.db() - 1;
    EXPECT_EQ(Left(f, last), c.left) << c.echo;
    EXPECT_EQ(Right(f, last), c.right) << c.echo;
    // The list keeps growing over the cases, so the expected echo is gathered too.
    echo += c.echo;
  }
  std::ostringstream out;
  out << f;
  EXPECT_EQ(out.str(), echo);
}

// The inputs have no side ending in an empty name, because the echo of a lone empty name is empty
// text and reads back as no name.
TEST(FuggosegekTest, EchoReadsBackAsTheSameList) {
  std::istringstream in("->C\nA->\nA,B->X\n,A->,B\n");
  fuggosegek f;
  in >> f;
  std::ostringstream echo;
  echo << f;
  std::istringstream again(echo.str());
  fuggosegek g;
  again >> g;
  ASSERT_EQ(g.db(), f.db());
  for (int d = 0; d < f.db(); ++d) {
    EXPECT_EQ(Left(g, d), Left(f, d)) << d;
    EXPECT_EQ(Right(g, d), Right(f, d)) << d;
  }
}

TEST(FuggosegekTest, SectionEndsAtEmptyLineOrEndOfInput) {
  struct Case {
    const char* name;
    std::string input;
    int dependencies;
  } const cases[] = {
      {"empty input", "", 0},
      {"empty first line", "\nA->B\n", 0},
      {"last line without LF", "A->B\nB->C", 2},
      {"lines after the empty line", "A->B\n\nB->C\n", 1},
      {"line of blanks is a dependency", " \nA->B\n", 2},
  };
  // " " is not an empty line, so it counts as a dependency and the section goes on.
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    fuggosegek f;
    in >> f;
    EXPECT_EQ(f.db(), c.dependencies) << c.name;
  }
}

TEST(FuggosegekTest, ReaderAppendsAndFailedStreamGivesNothing) {
  fuggosegek f;
  std::istringstream first("A->B\n");
  std::istringstream second("C->D\n");
  first >> f;
  second >> f;
  EXPECT_EQ(f.db(), 2);
  // The second read lands at index 1, after the first.
  EXPECT_EQ(Left(f, 1), Names{"C"});

  std::istringstream failed("A->B\n");
  // The text is there to read, but the fail state is set before the reader runs, so the list stays
  // empty.
  failed.setstate(std::ios::failbit);
  fuggosegek g;
  failed >> g;
  EXPECT_EQ(g.db(), 0);
  EXPECT_EQ(g.comma("a,b,"), 2);
}

}  // namespace
}  // namespace lossless

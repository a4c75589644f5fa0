#include "tableau.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace lossless {
namespace {

// INT_MIN is in the list because its magnitude does not fit an int, so negating it first would
// overflow; 10 and 1012 hold zeros that must not be dropped.
TEST(IntToStringTest, WritesDecimalLikeAStream) {
  for (int value : {0, 1, 9, 10, 1012, -7, INT_MAX, INT_MIN}) {
    std::ostringstream expected;
    expected << value;
    EXPECT_EQ(IntToString(value), expected.str()) << value;
  }
}

// `t` shows expected[row][k] in the column of names[k], for every row.
void ExpectSymbols(const tableau& t, const std::vector<std::string>& names,
                   const std::vector<std::vector<std::string>>& expected) {
  for (std::size_t row = 0; row < expected.size(); ++row) {
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(t.Symbol(static_cast<int>(row), names[k]), expected[row][k])
          << row << " " << names[k];
    }
  }
}

TEST(TableauTest, BuildGivesSymbolsByRowAndSortedColumn) {
  dekompozicio d;
  fuggosegek f;
  ReadText("Q,R\nP,Q\n", d, f);
  tableau t;
  t.build(d);
  EXPECT_EQ(t.rows(), 2);
  EXPECT_EQ(t.columns(), 3);
  ExpectSymbols(t, {"P", "Q", "R"}, {{"b11", "a2", "a3"}, {"a1", "a2", "b23"}});
  EXPECT_EQ(t.Symbol(0, "S"), "");
  EXPECT_FALSE(t.has_distinguished_row());
}

TEST(TableauTest, OutlivesAndIgnoresLaterChangesOfItsDecomposition) {
  // The tableau shares the decomposition's names and components; changing
  // or dropping the decomposition afterwards must not reach it.
  tableau t;
  {
    dekompozicio d;
    fuggosegek f;
    ReadText("Q,R\nP,Q\n", d, f);
    t.build(d);
    const dekompozicio copy = d;
    // The copy is taken first, so it must still hold two components after this addition and the
    // clear().
    d.add_component({"P", "Q", "R", "S"});
    d.clear();
    EXPECT_EQ(copy.size(), 2);
    EXPECT_TRUE(copy.e(1, "P"));
  }
  EXPECT_EQ(t.rows(), 2);
  EXPECT_EQ(t.columns(), 3);
  EXPECT_EQ(t.Symbol(1, "P"), "a1");
  EXPECT_EQ(t.Symbol(0, "P"), "b11");
  EXPECT_EQ(t.Symbol(1, "R"), "b23");
  EXPECT_EQ(t.Symbol(0, "S"), "");
}

TEST(TableauTest, LongComponentsAndRepeatedNames) {
  // A component longer than a short row, holding names twice.
  std::string line;
  // Forty names of which N0 to N9 come twice. The comma at the end adds no empty name: with one as
  // column 1, N29 would be a24.
  for (int i = 0; i < 40; ++i) line += "N" + std::to_string(i % 30) + ",";
  dekompozicio d;
  fuggosegek f;
  ReadText(line + "\nN3,X\n\nX->N0\n", d, f);
  tableau t;
  t.build(d);
  EXPECT_EQ(t.Symbol(0, "N29"), "a23");  // N29 sorts 23rd of N0..N29, X
  EXPECT_EQ(t.Symbol(0, "X"), "b131");
  // Only row 1 holds X, so the rows differ there, X->N0 never applies, and N0 in row 1 stays b21.
  t.chase(f);
  EXPECT_FALSE(t.has_distinguished_row());
  EXPECT_EQ(t.Symbol(1, "N0"), "b21");
}

TEST(TableauTest, NumbersOfSeveralDigitsAndTheEmptyName) {
  // Twelve attributes A..L in ten components; component 9 lacks L.
  std::string text;
  for (int i = 0; i < 9; ++i) text += "A,B,C,D,E,F,G,H,I,J,K,L\n";
  text += "A,,B\n";
  dekompozicio d;
  fuggosegek f;
  ReadText(text, d, f);
  tableau t;
  t.build(d);
  EXPECT_EQ(t.Symbol(9, "L"), "b1013");  // the empty name is column 1
  EXPECT_EQ(t.Symbol(9, ""), "a1");
  EXPECT_EQ(t.Symbol(0, ""), "b11");
  EXPECT_EQ(t.Symbol(9, "K"), "b1012");
}

TEST(TableauTest, VerdictWithoutDependencies) {
  struct Case {
    const char* name;
    std::string decomposition;
    bool lossless;
  } const cases[] = {
      {"no components", "", false},
      {"one component", "A,B\n", true},
      {"a component holds everything", "A,B\nA,B,C\nC\n", true},
      {"name held twice", "A,A\n", true},
      {"no component holds everything", "A,B\nB,C\n", false},
  };
  for (const auto& c : cases) {
    dekompozicio d;
    fuggosegek f;
    ReadText(c.decomposition, d, f);
    tableau t;
    t.build(d);
    t.chase(f);
    EXPECT_EQ(t.has_distinguished_row(), c.lossless) << c.name;
    std::ostringstream out;
    WriteVerdict(out, t);
    // The length is given because é is the single byte E9 here: 7 + 1 + 7 makes 15, and "nem "
    // adds 4.
    EXPECT_EQ(out.str(), c.lossless ? std::string("vesztes\xE9gmentes", 15)
                                    : std::string("nem vesztes\xE9gmentes", 19))
        << c.name;
  }
}

// A verdict taken without the chase leaves the tableau as built: every row
// its own symbols, a column that no component holds included.
TEST(TableauTest, AVerdictWithoutTheChaseLeavesTheTableauAsBuilt) {
  dekompozicio d;
  fuggosegek f;
  ReadText("A,B\nB,C\n\nA->U\n", d, f);
  tableau t;
  t.build(d);
  t.decide(std::make_shared<const Resolution>(Resolve(d, f)),
           Decision::kVerdictOnly);
  EXPECT_TRUE(t.decided());
  EXPECT_FALSE(t.has_distinguished_row());
  ExpectSymbols(t, {"A", "B", "C", "U"},
                {{"a1", "a2", "b13", "b14"}, {"b21", "a2", "a3", "b24"}});
}

}  // namespace
}  // namespace lossless

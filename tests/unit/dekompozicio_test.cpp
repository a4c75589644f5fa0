/*
 * Reads short texts into a decomposition with >> and checks what can be got back: the names of
 * each component, their sorted union, membership by exact name, the text that << writes and the
 * number under which a name is found. A component is one line of names separated by commas.
 * Reading stops at the end of input or just behind an empty line, so that the next reader can go
 * on from there.
 */
#include "dekompozicio.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lossless {
namespace {

using Names = std::vector<std::string>;

// Copies the names into strings that compare with the expected ones. Begin and end come from two
// calls of component(i), so both have to point into the same storage.
Names NamesOf(const dekompozicio& d, int i) {
  return {d.component(i).begin(), d.component(i).end()};
}

struct LineCase {
  const char* name;
  // A std::string and not a C string, because the case with a NUL byte would be cut short there.
  std::string line;
  Names names;
  // What << writes, without its two line ends. One comma at the end closes the last name and opens
  // no empty one, so "A,B,," holds A, B and an empty name and is written as "A,B,".
  std::string echo;
};

TEST(DekompozicioTest, SplitsOneLineAndEchoesIt) {
  const LineCase cases[] = {
      {"plain", "A,B,D", {"A", "B", "D"}, "A,B,D"},
      {"trailing comma", "A,B,", {"A", "B"}, "A,B"},
      {"two trailing commas", "A,B,,", {"A", "B", ""}, "A,B,"},
      {"leading comma", ",A", {"", "A"}, ",A"},
      {"doubled comma", "A,,B", {"A", "", "B"}, "A,,B"},
      {"comma alone", ",", {""}, ""},
      {"two commas alone", ",,", {"", ""}, ","},
      {"repeated name", "A,A", {"A", "A"}, "A,A"},
      {"blanks kept", " A, B", {" A", " B"}, " A, B"},
      {"blanks alone", "   ", {"   "}, "   "},
      {"carriage return dropped", "A,B\r", {"A", "B"}, "A,B"},
      {"only the last CR dropped", "A\r\r", {"A\r"}, "A\r"},
      {"NUL and high bytes",
       std::string("A\0B,\xE9", 5),
       {std::string("A\0B", 3), "\xE9"},
       std::string("A\0B,\xE9", 5)},
  };
  for (const LineCase& c : cases) {
    std::istringstream in(c.line + "\n");
    dekompozicio d;
    in >> d;
    ASSERT_EQ(d.size(), 1) << c.name;
    EXPECT_EQ(NamesOf(d, 0), c.names) << c.name;
    std::ostringstream out;
    out << d;
    // The first line end closes the component, the second is the empty line that ends the section.
    EXPECT_EQ(out.str(), c.echo + "\n\n") << c.name;
  }
}

TEST(DekompozicioTest, SectionEndsAtEmptyLineOrEndOfInput) {
  struct Case {
    const char* name;
    std::string input;
    int components;
    std::string rest;  // what the next reader sees
  } const cases[] = {
      {"empty input", "", 0, ""},
      {"empty first line", "\nA->B\n", 0, "A->B"},
      {"CR alone is an empty line", "P,Q\r\n\r\nQ->R\r\n", 1, "Q->R\r"},
      {"last line without LF", "P,Q\nQ,R", 2, ""},
      {"last line with LF", "P,Q\nQ,R\n", 2, ""},
      {"stops after the empty line", "P\n\nX\n\nY\n", 1, "X"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    dekompozicio d;
    in >> d;
    EXPECT_EQ(d.size(), c.components) << c.name;
    std::string next;
    // At the end of input getline fails and next stays empty; otherwise it drops the LF but keeps
    // a CR, hence "Q->R\r".
    std::getline(in, next);
    EXPECT_EQ(next, c.rest) << c.name;
  }
}

TEST(DekompozicioTest, RelIsSortedByUnsignedBytesAndEIsExact) {
  std::istringstream in("b,B\nAB,A\n\xE9,z,\nB, B\n");
  dekompozicio d;
  in >> d;
  const Names sorted(d.rel().begin(), d.rel().end());
  // B stands on two lines but only once here. The byte E9 follows z (7A) only when bytes compare
  // as unsigned; as a signed char it would be negative and come first.
  EXPECT_EQ(sorted, (Names{" B", "A", "AB", "B", "b", "z", "\xE9"}));
  EXPECT_TRUE(d.e(0, "B"));
  EXPECT_TRUE(d.e(3, " B"));
  EXPECT_FALSE(d.e(0, "A"));
  EXPECT_FALSE(d.e(1, "a"));
  EXPECT_FALSE(d.e(3, "B "));
}

TEST(DekompozicioTest, ReaderAppendsAndEmptyDecompositionEchoesOneLineEnd) {
  dekompozicio d;
  std::ostringstream empty;
  empty << d;
  EXPECT_EQ(empty.str(), "\n");

  std::istringstream first("A\n");
  std::istringstream second("B,C\n");
  first >> d;
  second >> d;
  std::ostringstream out;
  out << d;
  EXPECT_EQ(out.str(), "A\nB,C\n\n");
}

TEST(DekompozicioTest, CommaCountsCommas) {
  const dekompozicio d;
  EXPECT_EQ(d.comma(""), 0);
  EXPECT_EQ(d.comma("A"), 0);
  EXPECT_EQ(d.comma(",A,,"), 3);
}

TEST(DekompozicioTest, LongLineReadsEveryName) {
  std::string line;
  for (int i = 0; i < 100000; ++i) line += "N" + std::to_string(i) + ",";
  std::istringstream in(line + "\n");
  dekompozicio d;
  in >> d;
  ASSERT_EQ(d.size(), 1);
  EXPECT_EQ(d.component(0).size(), 100000U);
  EXPECT_EQ(d.rel().size(), 100000U);
  EXPECT_EQ(d.component(0).back(), "N99999");
}

TEST(DekompozicioTest, NamesOfEveryLengthAtEveryPlaceAreKeyedAsLookedUp) {
  // Names of 0 to 12 bytes, high bytes among them, at every offset of a
  // line, with and without a trailing comma: each is read whole, and found
  // again by its text under the same number.
  Names all;
  // 13 lengths, each with and without a final z, give 26 distinct names, because z occurs nowhere
  // else in them. The count of rel at the end relies on that.
  for (std::size_t length = 0; length <= 12; ++length) {
    std::string name;
    for (std::size_t k = 0; k < length; ++k)
      name += static_cast<char>(k % 2 == 0 ? 'a' + k : 0xE0 + k);
    all.push_back(name);
    all.push_back(name + "z");
  }
  std::string text;
  std::vector<Names> lines;
  for (std::size_t shift = 0; shift < all.size(); ++shift) {
    Names line;
    std::string joined;
    for (std::size_t k = 0; k < 5; ++k) {
      // The window of five moves on by one name per line and wraps round, so the same name falls
      // at different offsets.
      const std::string& name = all[(shift + k) % all.size()];
      if (k > 0) joined += ',';
      joined += name;
      line.push_back(name);
    }
    if (line.back().empty()) joined += ',';  // keeps the empty last name
    if (shift % 2 == 1 && !line.back().empty()) joined += ',';
    text += joined + "\n";
    lines.push_back(line);
  }
  std::istringstream in(text);
  dekompozicio d;
  in >> d;
  ASSERT_EQ(d.size(), static_cast<int>(lines.size()));
  const auto index = d.names();
  for (int i = 0; i < d.size(); ++i) {
    EXPECT_EQ(NamesOf(d, i), lines[static_cast<std::size_t>(i)]) << i;
    for (const std::uint32_t* id = d.ids_begin(i); id != d.ids_end(i); ++id)
      EXPECT_EQ(index->Find(index->name(*id)), *id) << i;
  }
  EXPECT_EQ(d.rel().size(), all.size());
}

}  // namespace
}  // namespace lossless

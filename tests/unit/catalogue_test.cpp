#include "explain/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "explain/explain.h"
#include "pipeline.h"
#include "test_support.h"

namespace lossless {
namespace {

TEST(CatalogueTest, KeysAreUniqueAndPlacesAreWords) {
  std::set<std::string_view> keys;
  const std::regex word("[a-z][a-z_]*");
  for (Say key : AllSentences()) {
    EXPECT_TRUE(keys.insert(SentenceKey(key)).second) << SentenceKey(key);
    const std::string_view text = SentenceText(key);
    EXPECT_FALSE(text.empty()) << SentenceKey(key);
    EXPECT_EQ(std::count(text.begin(), text.end(), '{'),
              std::count(text.begin(), text.end(), '}'))
        << SentenceKey(key);
    for (const std::string& place : PlacesOf(text))
      EXPECT_TRUE(std::regex_match(place, word)) << SentenceKey(key);
  }
  EXPECT_EQ(SentenceKey(Say::deciding_after_step), "deciding_after_step");
}

TEST(CatalogueTest, FillsPlacesAndEscapesOnlyTheWords) {
  const auto upper = [](std::string_view words) {
    std::string text(words);
    for (char& c : text) c = static_cast<char>(std::toupper(c));
    return text;
  };
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> places;
    std::string filled;
  } cases[] = {
      {"two places", "row {row} of {count}", {"row", "count"}, "ROW r1 OF c1"},
      {"a place twice", "{row} and {row}", {"row"}, "r1 AND r1"},
      {"no value stays as it is", "see {other}", {"other"}, "SEE {OTHER}"},
      {"no places", "plain", {}, "PLAIN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlacesOf(c.text), c.places) << c.name;
    EXPECT_EQ(FillPlaces(c.text, {{"row", "r1"}, {"count", "c1"}}, upper),
              c.filled)
        << c.name;
  }
}

// Every place of every sentence said is filled: no "{word}" is left in the
// text or HTML of explanations that reach each section, names with blanks
// among them.
TEST(CatalogueTest, ExplanationsLeaveNoPlaceUnfilled) {
  const char* const inputs[] = {
      "A,B\nA,C\nC,D\n\nC->D\nA->C\n",
      "A,B\nB,C\nD,E\n\nB->C\nE->A\n",
      "A\nA,B\n\nA->B\n",
      "A,B\nB,C\n\nB->Z\nZ->C\n->A\n",
      " A,B  C,\n,D\n\nB  C->D\n",
  };
  const std::regex unfilled("\\{[a-z_]+\\}");
  for (const char* input : inputs) {
    dekompozicio d;
    fuggosegek f;
    tableau t;
    ReadText(input, d, f);
    Decide(d, f, t);
    for (ExplainFormat format : {ExplainFormat::kText, ExplainFormat::kHtml}) {
      std::ostringstream out;
      WriteExplanation(out, format, d, f, t);
      EXPECT_FALSE(std::regex_search(out.str(), unfilled)) << input;
      // Nor any byte that marks blanks and breaks while text is wrapped.
      EXPECT_EQ(out.str().find_first_of("\x01\x02"), std::string::npos)
          << input;
    }
  }
}

}  // namespace
}  // namespace lossless

#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "explain.h"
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

// A translator's slip (a sentence left out, a place renamed or dropped) is
// caught here; the order of the places may differ.
TEST(CatalogueTest, BothLanguagesHaveTheSameSentencesAndPlaces) {
  auto sorted = [](std::vector<std::string> places) {
    std::sort(places.begin(), places.end());
    return places;
  };
  for (Say key : AllSentences()) {
    const std::string_view hungarian = SentenceText(key, Language::kHungarian);
    EXPECT_FALSE(hungarian.empty()) << SentenceKey(key);
    EXPECT_EQ(sorted(PlacesOf(SentenceText(key, Language::kEnglish))),
              sorted(PlacesOf(hungarian)))
        << SentenceKey(key);
  }
}

// What a reader reads of an explanation: the text as it is, HTML without
// its style and tags, LaTeX's body without its commands, and JSON's
// sentences (its member names and values stay English).
std::string ReadableText(ExplainFormat format, const std::string& output) {
  switch (format) {
    case ExplainFormat::kHtml: {
      const std::string body = output.substr(output.find("</style>"));
      return std::regex_replace(body, std::regex("<[^>]*>"), " ");
    }
    case ExplainFormat::kLatex: {
      std::string body = output.substr(output.find("\\begin{document}"));
      body = std::regex_replace(
          body, std::regex(R"(\\(begin|end)\{[^}]*\}(\{[^}]*\})?)"), " ");
      body = std::regex_replace(
          body, std::regex(R"(\\[a-zA-Z]+(\{[a-z!0-9.]*\})?)"), " ");
      return body;
    }
    case ExplainFormat::kJson: {
      const nlohmann::json json = nlohmann::json::parse(output);
      std::string text;
      if (json.contains("omitted"))
        for (const auto& sentence : json["omitted"])
          text += sentence.get<std::string>() + "\n";
      return text;
    }
    default:
      return output;
  }
}

// Explanations that reach every part of the outline, said in each language
// through every format: no English word is left in the Hungarian and no
// Hungarian word in the English (beside the verdict as the output file
// says it, and the English terms given once in brackets).
TEST(CatalogueTest, EachLanguageSaysEverythingInItself) {
  std::string truncated;
  for (int k = 0; k < 201; ++k) truncated += "A" + std::to_string(k) + "\n";
  truncated += "\nA0->A1\n";
  const struct {
    const char* name;
    std::string input;
  } inputs[] = {
      {"lossless after two passes", "A,B\nB,C\nC,D\n\nC->D\nB->C\n"},
      {"lossy, with counterexample and repair", "A,B\nC,D\nB,E\n\nA->B\n"},
      {"unknown names", "A,B\nB,C\n\nB->Z\nZ->C\n"},
      {"truncated by the limits", truncated},
  };
  const std::regex english(
      "\\b(the|and|of|which|are|step|Step|pass|Pass|rows?|Rows?|"
      "columns?|dependency|dependencies|verdict|Verdict|component|left out)"
      "\\b");
  const char* const hungarian[] = {"lépés",  "menet",       "függőség",
                                   "oszlop", "tabló",       "komponens",
                                   " és ",   "Chase-teszt", "kimarad"};
  const struct {
    ExplainFormat format;
    const char* name;
  } formats[] = {{ExplainFormat::kText, "text"},
                 {ExplainFormat::kHtml, "html"},
                 {ExplainFormat::kLatex, "latex"},
                 {ExplainFormat::kJson, "json"}};
  for (const auto& input : inputs) {
    dekompozicio d;
    fuggosegek f;
    tableau t;
    ReadText(input.input, d, f);
    Decide(d, f, t);
    for (const auto& format : formats) {
      for (Language language : {Language::kEnglish, Language::kHungarian}) {
        std::ostringstream out;
        WriteExplanation(out, format.format, d, f, t, Charset::kAuto, language);
        const std::string text = ReadableText(format.format, out.str());
        const std::string label = std::string(input.name) + ", " + format.name +
                                  ", " + LanguageCode(language);
        std::smatch found;
        if (language == Language::kHungarian) {
          EXPECT_FALSE(std::regex_search(text, found, english))
              << label << ": '" << found.str() << "' in\n"
              << text;
          if (!text.empty()) {
            EXPECT_NE(text.find("komponens"), std::string::npos) << label;
          }
        } else {
          for (const char* word : hungarian)
            EXPECT_EQ(text.find(word), std::string::npos)
                << label << ": '" << word << "'";
          if (!text.empty()) {
            EXPECT_NE(text.find("component"), std::string::npos) << label;
          }
        }
        if (format.format == ExplainFormat::kHtml) {
          EXPECT_NE(out.str().find(std::string("<html lang=\"") +
                                   LanguageCode(language) + "\">"),
                    std::string::npos)
              << label;
        }
        if (format.format == ExplainFormat::kJson) {
          const auto json = nlohmann::json::parse(out.str());
          EXPECT_EQ(json["lang"], LanguageCode(language)) << label;
          EXPECT_EQ(json["verdict"],
                    t.has_distinguished_row() ? "lossless" : "not lossless")
              << label;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lossless

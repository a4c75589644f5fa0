/*
 * Checks how the tool settles on English or Hungarian and how its texts are then put together. The
 * choice has two steps: LanguageOfLocale derives the user's language from the locale variables,
 * and ParseOptions starts from that language and lets --lang replace it, for its own error texts
 * too. The later tests follow a text from the catalogue to the reader: ArticleOf and ArticleOfName
 * choose between "a" and "az", and FillPlaces sets the article and the value into the message. The
 * expected Hungarian texts are UTF-8.
 */
#include "language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "catalogue.h"
#include "messages.h"
#include "options.h"

namespace lossless {
namespace {

// The first variable with a value decides, in the order LC_ALL, LC_MESSAGES, LANG, and the later
// ones are not consulted. LC_ALL=C therefore gives English even beside a Hungarian LANG.
TEST(LanguageTest, LocaleVariablesInTheirOrder) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    Language language;
  } cases[] = {
      {"none set", {}, Language::kEnglish},
      {"LANG Hungarian", {{"LANG", "hu_HU.UTF-8"}}, Language::kHungarian},
      {"LANG plain hu", {{"LANG", "hu"}}, Language::kHungarian},
      {"LANG English", {{"LANG", "en_US.UTF-8"}}, Language::kEnglish},
      {"LC_ALL C over LANG",
       {{"LC_ALL", "C"}, {"LANG", "hu_HU.UTF-8"}},
       Language::kEnglish},
      {"LC_ALL POSIX over LC_MESSAGES",
       {{"LC_ALL", "POSIX"}, {"LC_MESSAGES", "hu_HU"}},
       Language::kEnglish},
      {"LC_MESSAGES over LANG",
       {{"LC_MESSAGES", "hu_HU.ISO-8859-2"}, {"LANG", "en_GB.UTF-8"}},
       Language::kHungarian},
      {"empty LC_ALL is not set",
       {{"LC_ALL", ""}, {"LANG", "hu_HU.UTF-8"}},
       Language::kHungarian},
      {"only an h", {{"LANG", "h"}}, Language::kEnglish},
  };
  for (const auto& c : cases) {
    // The variables come from the row through this lookup, so the result does not depend on the
    // environment of whoever runs the tests. The returned pointer refers to a string in the row,
    // which outlives the call.
    const Language language =
        LanguageOfLocale([&c](const char* name) -> const char* {
          const auto found = c.environment.find(name);
          // A null pointer stands for a variable that is not set, as with getenv. An empty value
          // is returned as an empty string, so the row with the empty LC_ALL tests that case
          // separately.
          return found == c.environment.end() ? nullptr : found->second.c_str();
        });
    EXPECT_EQ(language, c.language) << c.name;
  }
}

TEST(LanguageTest, LangWinsOverTheUsersLanguage) {
  // The arguments start after the program name. The rows put --lang before and after the file
  // names, write its value in capitals, and pass it as a separate argument.
  const struct {
    std::vector<std::string> args;
    Language user;
    Language chosen;
  } cases[] = {
      {{"in", "out"}, Language::kHungarian, Language::kHungarian},
      {{"in", "out"}, Language::kEnglish, Language::kEnglish},
      {{"--lang=en", "in", "out"}, Language::kHungarian, Language::kEnglish},
      {{"in", "out", "--lang=HU"}, Language::kEnglish, Language::kHungarian},
      {{"--lang", "hu", "in", "out"}, Language::kEnglish, Language::kHungarian},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a language chosen by one row cannot pass for the next row's result.
    Options options;
    std::string problem;
    ASSERT_TRUE(ParseOptions(c.args, &options, &problem, c.user)) << problem;
    EXPECT_EQ(options.language, c.chosen) << c.args[0];
  }
}

// A usage problem is said in --lang's language wherever --lang stands, and
// in the user's when --lang's own value is unknown.
TEST(LanguageTest, UsageProblemsInTheChosenLanguage) {
  // The language has to be known before the first problem is worded: --bogus stands before
  // --lang=hu and is still reported in Hungarian. In the last row the closing --lang lacks its
  // value, but the earlier --lang=hu still counts.
  const struct {
    std::vector<std::string> args;
    Language user;
    const char* problem;
  } cases[] = {
      {{"--bogus", "in", "out", "--lang=hu"},
       Language::kEnglish,
       "ismeretlen kapcsoló: „--bogus”"},
      {{"in", "--lang=hu"}, Language::kEnglish, "hiányzik a KIMENET fájlneve"},
      {{"in", "out", "--lang=de"},
       Language::kHungarian,
       "ismeretlen nyelv: „de” (en vagy hu)"},
      {{"in", "out", "--lang=de"},
       Language::kEnglish,
       "unknown language 'de' (en or hu)"},
      {{"--lang=en", "in"}, Language::kHungarian, "missing OUTPUT file name"},
      {{"--lang=hu", "in", "out", "--lang"},
       Language::kEnglish,
       "ez a kapcsoló értéket vár: „--lang”"},
  };
  for (const auto& c : cases) {
    Options options;
    std::string problem;
    EXPECT_FALSE(ParseOptions(c.args, &options, &problem, c.user));
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(LanguageTest, ArticleOfANumber) {
  // Hungarian uses "az" before a vowel sound, so the spoken number decides. A leading 5 (öt,
  // ötven, ötszáz) takes "az". A leading 1 does so only when it stands alone in its group of three
  // digits: 1 is egy and 1000 is ezer, but 10 is tíz and 100 is száz. Separators must not break
  // the count of digits, so "10 000" is tízezer, with "a".
  const struct {
    const char* number;
    const char* article;
  } cases[] = {
      {"1", "az"},
      {"2", "a"},
      {"5", "az"},
      {"10", "a"},
      {"11", "a"},
      {"15", "a"},
      {"50", "az"},
      {"55", "az"},
      {"100", "a"},
      {"101", "a"},
      {"500", "az"},
      {"1000", "az"},
      {"1,000", "az"},
      {"5000", "az"},
      {"10 000", "a"},
      {"50\xC2\xA0"
       "000",
       "az"},
      {"100~000", "a"},
      {"1000000", "az"},
      {"3.", "a"},
      {"$12$", "a"},
      {"", "a"},
      {"<b>1. lépés</b>", "az"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArticleOf(c.number), c.article) << c.number;
}

// A name's article as it is read aloud: a letter (or a letter run) by the
// names of its letters, a word by its first sound.
TEST(LanguageTest, ArticleOfAName) {
  // The same first letter can go either way: R alone is read "err" and takes "az", while the word
  // Régi starts with a consonant and takes "a". Capitals in a row are spelled out, so SQL takes
  // "az" and DEPT "a". A leading digit is read as a number, as in 1NF and 2NF.
  const struct {
    const char* name;
    const char* article;
  } cases[] = {
      {"A", "az"},           {"B", "a"},          {"F", "az"},
      {"R1", "az"},          {"R", "az"},         {"S'", "az"},
      {"X_1", "az"},         {"Y", "az"},         {"D", "a"},
      {"EMP", "az"},         {"SQL", "az"},       {"DEPT", "a"},
      {"Neptun", "a"},       {"Szak", "a"},       {"Irsz", "az"},
      {"Osztály", "az"},     {"\xC3\x89v", "az"},  // Év
      {"\xC5\x90s", "az"},                         // Ős
      {"R\xC3\xA9gi", "a"},   // Régi: a word, not the letter R
      {"Lak\xC3\xA1s", "a"},  // Lakás
      {"a", "az"},           {"m", "az"},         {"mennyis\xC3\xA9g", "a"},
      {"1NF", "az"},         {"2NF", "a"},        {"", "a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArticleOfName(c.name), c.article) << c.name;
  // A fill's own article stands in an article's place.
  const auto plain = [](std::string_view words) { return std::string(words); };
  // The schema's fill brings its article along as a third value, while the row's fill has none, so
  // its article comes from the text "2". The capital in {schema.Az} carries over to the result:
  // "Az".
  EXPECT_EQ(
      FillPlaces("{schema.Az} {schema} s\xC3\xA9ma, {row.az} {row}.",
                 {{"schema", "R", ArticleOfName("R")}, {"row", "2"}}, plain),
      "Az R s\xC3\xA9ma, a 2.");
}

TEST(LanguageTest, ArticlePlacesFollowTheirNumber) {
  const auto plain = [](std::string_view words) { return std::string(words); };
  // The article stands before its number, so it must be found by the place's name and not by what
  // was filled in last. Here 1 gives "Az" and 2 gives "a" within one sentence.
  EXPECT_EQ(FillPlaces("{row.Az} {row}. és {other.az} {other}. sor",
                       {{"row", "1"}, {"other", "2"}}, plain),
            "Az 1. és a 2. sor");
  EXPECT_EQ(FillPlaces("{row.az} {row}. sorban", {{"row", "5"}}, plain),
            "az 5. sorban");
  // A place and its article count as one name, listed once in order of appearance. A place that
  // occurs only as an article, like {other.az}, is still listed.
  EXPECT_EQ(PlacesOf("{row.Az} {row}. és {other.az}"),
            (std::vector<std::string>{"row", "other"}));
}

// A translator's slip (a message left out, a place renamed) is caught.
TEST(LanguageTest, MessagesHaveTheSamePlacesInBothLanguages) {
  for (Msg key : AllMessages()) {
    const std::string_view english = MessageText(key, Language::kEnglish);
    const std::string_view hungarian = MessageText(key, Language::kHungarian);
    EXPECT_FALSE(hungarian.empty()) << MessageKey(key);
    // Takes its list by value and sorts the copy, since the two languages may name the same places
    // in a different order.
    auto sorted = [](std::vector<std::string> places) {
      std::sort(places.begin(), places.end());
      return places;
    };
    EXPECT_EQ(sorted(PlacesOf(english)), sorted(PlacesOf(hungarian)))
        << MessageKey(key);
    // Equal texts would mean a message that was copied over and not translated.
    EXPECT_NE(english, hungarian) << MessageKey(key);
  }
}

// The common failures are said in the user's language; any other keeps
// the system's own text.
TEST(LanguageTest, SystemReasonsInTheUsersLanguage) {
  const struct {
    const char* name;
    int error_number;
    // Held as strings and not as pointers: strerror may reuse its buffer on a later call, which
    // would change an expected text after the table was built.
    std::string hungarian;
    std::string english;
  } cases[] = {
      {"missing", ENOENT, "nincs ilyen fájl vagy könyvtár",
       "No such file or directory"},
      {"no permission", EACCES, "nincs hozzá jogosultság", "Permission denied"},
      {"a directory", EISDIR, "ez egy könyvtár", "Is a directory"},
      {"disk full", ENOSPC, "betelt a lemez", "No space left on device"},
      {"read-only", EROFS, "a fájlrendszer csak olvasható",
       "Read-only file system"},
      {"too many files", EMFILE, "túl sok a megnyitott fájl",
       "Too many open files"},
      {"none", 0, "ismeretlen hiba", "unknown error"},
      {"other", EIO, std::strerror(EIO), std::strerror(EIO)},
  };
  // Both languages are asked about the same error number. For EIO both must return the system's
  // text unchanged, and 0, which is no error at all, still has a wording of its own.
  for (const auto& c : cases) {
    EXPECT_EQ(SystemReason(Language::kHungarian, c.error_number), c.hungarian)
        << c.name;
    EXPECT_EQ(SystemReason(Language::kEnglish, c.error_number), c.english)
        << c.name;
  }
}

}  // namespace
}  // namespace lossless

/*
 * Runs the command-line parser on tables of argument lists, then holds everything that documents
 * the options against OptionTable(). Describe flattens accepted options to one line, so a table
 * row states its expected outcome as a string, while a refused list is judged by its message. The
 * later tests walk OptionTable() and look for its entries in the help text, the usage errors, the
 * manual page, README and the JSON, so an option added without its documentation fails here. The
 * manual page and README are read from the source tree at run time and also searched for options
 * that the table lacks.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "escape.h"
#include "test_support.h"

namespace lossless {
namespace {

// The options in one line: the action, and for a run the file names,
// "no-pause", "quiet", the encoding, "compact" and the explanation format.
std::string Describe(const Options& o) {
  // Help and version hide all other fields, so their rows say nothing of file names or flags given
  // beside them.
  if (o.action == Options::Action::kHelp) return "help";
  if (o.action == Options::Action::kVersion) return "version";
  std::string text = "run [" + o.input + "] [" + o.output + "]";
  if (!o.pause) text += " no-pause";
  if (o.quiet) text += " quiet";
  // The encoding is written for every run, so rows without --encoding pin the default, latin1.
  text += o.encoding == Encoding::kUtf8 ? " utf-8" : " latin1";
  if (o.compact) text += " compact";
  if (o.analyze) text += " analyze";
  // Each closure gets its own brackets, which keeps "A,B" from one option apart from "A" and "B"
  // given by two.
  for (const std::string& names : o.closures)
    text += " closure=[" + names + "]";
  // The format is shown only when an explanation is wanted; a format set while `explain` is false
  // would go unnoticed.
  if (o.explain) {
    switch (o.explain_format) {
      case ExplainFormat::kText:
        return text + " explain=text";
      case ExplainFormat::kJson:
        return text + " explain=json";
      case ExplainFormat::kLatex:
        return text + " explain=latex";
      case ExplainFormat::kLatexBody:
        return text + " explain=latex-body";
      case ExplainFormat::kHtml:
        return text + " explain=html";
    }
  }
  return text;
}

// The rows fix how arguments combine: file names after the second are ignored, "--" turns what
// follows into file names, and the last --encoding wins. --compact, --analyze and --closure switch
// on the text explanation by themselves, and --closure also switches on the analysis. Help wins
// over an unknown option before it, but "--version --help" gives the version, the first of the
// two.
TEST(ParseOptionsTest, AcceptedCommandLines) {
  const struct {
    std::vector<std::string> args;
    const char* options;
  } cases[] = {
      {{"in", "out"}, "run [in] [out] latin1"},
      {{"in", "out", "x", "y"}, "run [in] [out] latin1"},
      {{"--no-pause", "in", "out"}, "run [in] [out] no-pause latin1"},
      {{"in", "--no-pause", "out"}, "run [in] [out] no-pause latin1"},
      {{"in", "out", "--no-pause"}, "run [in] [out] no-pause latin1"},
      {{"in", "out", "x", "--no-pause"}, "run [in] [out] no-pause latin1"},
      {{"--", "--help", "-x"}, "run [--help] [-x] latin1"},
      {{"in", "--", "--no-pause"}, "run [in] [--no-pause] latin1"},
      {{"--no-pause", "--", "-", "--"}, "run [-] [--] no-pause latin1"},
      {{"-", "-"}, "run [-] [-] latin1"},
      {{"--encoding=utf-8", "in", "out"}, "run [in] [out] utf-8"},
      {{"in", "--encoding", "utf-8", "out"}, "run [in] [out] utf-8"},
      {{"in", "out", "--encoding=UTF8"}, "run [in] [out] utf-8"},
      {{"--encoding=utf-8", "in", "out", "--encoding=latin1"},
       "run [in] [out] latin1"},
      {{"--encoding=Latin-1", "in", "out"}, "run [in] [out] latin1"},
      {{"--no-p", "in", "out"}, "run [in] [out] no-pause latin1"},
      {{"-q", "in", "out"}, "run [in] [out] quiet latin1"},
      {{"in", "out", "--quiet", "--no-pause"},
       "run [in] [out] no-pause quiet latin1"},
      {{"--explain", "in", "out"}, "run [in] [out] latin1 explain=text"},
      {{"in", "out", "--explain=json"}, "run [in] [out] latin1 explain=json"},
      {{"--compact", "in", "out"},
       "run [in] [out] latin1 compact explain=text"},
      {{"in", "--explain=latex", "out", "--compact"},
       "run [in] [out] latin1 compact explain=latex"},
      {{"in", "--explain=latex", "out"}, "run [in] [out] latin1 explain=latex"},
      {{"--explain=html", "-", "out"}, "run [-] [out] latin1 explain=html"},
      {{"--analyze", "in", "out"},
       "run [in] [out] latin1 analyze explain=text"},
      {{"--closure=A,B", "--explain=json", "in", "out", "--closure", "C"},
       "run [in] [out] latin1 analyze closure=[A,B] closure=[C] explain=json"},
      {{"--explain", "./json", "out"},
       "run [./json] [out] latin1 explain=text"},
      {{"--explain", "--", "json", "out"},
       "run [json] [out] latin1 explain=text"},
      {{"--help"}, "help"},
      {{"in", "out", "-h"}, "help"},
      {{"in", "--version", "out"}, "version"},
      {{"--version", "--help"}, "version"},
      {{"--bogus", "--help"}, "help"},
      {{"in", "--help"}, "help"},
      {{"--explain", "in", "-", "--help"}, "help"},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& arg : c.args) label += arg + " ";
    Options options;
    std::string problem;
    // A refused row ends the test here, since describing options from a failed parse would only
    // add a misleading second message.
    ASSERT_TRUE(ParseOptions(c.args, &options, &problem))
        << label << ": " << problem;
    EXPECT_EQ(Describe(options), c.options) << label;
  }
}

TEST(ParseOptionsTest, RefusedCommandLines) {
  const std::vector<UsageErrorCase> cases = ReadUsageErrorCases("in", "out");
  // Without this, a case list that came back empty would let the loop below pass with nothing
  // checked.
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    Options options;
    std::string problem;
    EXPECT_FALSE(ParseOptions(c.args, &options, &problem)) << c.label;
    // The whole message is compared, so a change of wording in the parser needs the same change in
    // the cases.
    EXPECT_EQ(problem, c.problem) << c.label;
  }
}

// The same two objects serve a refused call and then an accepted one. If "in" survived from the
// first call, it would still be the input, and "a" would not be.
TEST(ParseOptionsTest, EachCallStartsAfresh) {
  Options options;
  std::string problem;
  ASSERT_FALSE(ParseOptions({"in", "-x"}, &options, &problem));
  ASSERT_TRUE(ParseOptions({"a", "b"}, &options, &problem)) << problem;
  EXPECT_EQ(options.input, "a");
  EXPECT_EQ(options.output, "b");
  EXPECT_TRUE(options.pause);
}

// Every option value is matched by one rule: letter case, '-' and '_' do
// not count; other names of a value (windows-1250) work the same way.
TEST(ParseOptionsTest, ValuesMatchedTheSameWayEverywhere) {
  // The refused rows mark the limits of the rule: a blank does count ("utf 8"), a longer word is
  // not cut down to a value ("hun"), and an empty value matches nothing.
  const struct {
    const char* arg;
    bool accepted;
  } cases[] = {
      {"--explain=JSON", true},
      {"--explain=Latex_Body", true},
      {"--explain=latexbody", true},
      {"--lang=HU", true},
      {"--lang=h-u", true},
      {"--encoding=UTF_8", true},
      {"--encoding=Latin-1", true},
      {"--notation=TextBook", true},
      {"--input-charset=Windows-1250", true},
      {"--input-charset=ISO_8859_2", true},
      {"--explain=pdf", false},
      {"--lang=hun", false},
      {"--encoding=utf 8", false},
      {"--notation=", false},
  };
  for (const auto& c : cases) {
    Options options;
    std::string problem;
    EXPECT_EQ(ParseOptions({c.arg, "in", "out"}, &options, &problem),
              c.accepted)
        << c.arg << ": " << problem;
  }
  // The loop above sees only whether a value is accepted; this call checks that loosely spelled
  // values also arrive as the right enumerators.
  Options options;
  std::string problem;
  ASSERT_TRUE(ParseOptions({"--explain=Latex_Body", "--lang=HU",
                            "--input-charset=Windows-1250", "in", "out"},
                           &options, &problem));
  EXPECT_EQ(options.explain_format, ExplainFormat::kLatexBody);
  EXPECT_EQ(options.language, Language::kHungarian);
  EXPECT_EQ(options.input_charset, Charset::kCp1250);
}

// Every option and value of the table reaches --help and the usage error
// for an unknown value, in every language.
TEST(OptionTableTest, HelpAndErrorsListEveryOptionAndValue) {
  for (std::size_t k = 0; k < kLanguageCount; ++k) {
    const Language language = LanguageRows()[k].language;
    const std::string help = HelpText(language);
    // Passed along with the bad value below, so that the usage error is asked for in the same
    // language as the help text.
    const std::string lang = std::string("--lang=") + LanguageCode(language);
    for (const OptionRow& row : OptionTable()) {
      const std::string option = "--" + std::string(row.name);
      // The option's line: "  --name", "  -q, --name", then "=", "[" or
      // a blank.
      const std::regex line(
          std::string("(^|\n)  ") +
          (row.letter != '\0' ? std::string("-") + row.letter + ", " : "") +
          option + "[=\\[ \n]");
      // The character required after the name keeps a longer option from standing in for a shorter
      // one: "--input-charset" would not count as a line for "--input".
      EXPECT_TRUE(std::regex_search(help, line)) << lang << " " << option;
      // A row without listed values has no set of names to look for, so its line in the help is
      // all that is checked.
      if (row.values.empty()) continue;
      Options options;
      std::string problem;
      ASSERT_FALSE(ParseOptions({lang, option + "=bogus", "in", "out"},
                                &options, &problem))
          << option;
      for (const OptionValue& value : row.values) {
        // The hyphen counts as part of a word here; otherwise "latex" would be found inside
        // "latex-body" and its own absence would go unseen.
        const std::regex word("(^|[^-a-z0-9])" + std::string(value.name) +
                              "($|[^-a-z0-9])");
        EXPECT_TRUE(std::regex_search(help, word))
            << lang << " help: " << option << "=" << value.name;
        EXPECT_TRUE(std::regex_search(problem, word))
            << lang << " error: " << problem << ": " << value.name;
      }
    }
    // No line of the help is wider than a terminal of 80 columns.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(DisplayWidth(line), 78U) << lang << ": " << line;
  }
}

// Returns the whole file, or an empty string if it cannot be opened. The caller needs no separate
// check for that: the missing ".SH OPTIONS" or the missing table rows then fail its assertions.
std::string SourceFile(const std::string& name) {
  std::ifstream in(LOSSLESS_SOURCE_DIR "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` as the manual page's source writes it: '-' as "\-".
std::string ManEscaped(std::string_view text) {
  // For example, "--no-pause" becomes "\-\-no\-pause".
  std::string escaped;
  for (const char c : text)
    escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

bool HasWord(const std::string& text, const std::string& word) {
  // Neither a letter, a digit nor a hyphen on either side.
  const std::string pattern =
      "(^|[^-a-zA-Z0-9\\\\])" +
      std::regex_replace(word, std::regex(R"([\\.^$|()\[\]{}*+?])"),
                         R"(\\$&)") +
      "($|[^-a-zA-Z0-9\\\\])";
  // A backslash beside the word rules out a match too, because the manual page writes '-' as "\-":
  // "latex" must not be found in "latex\-body".
  return std::regex_search(text, std::regex(pattern));
}

// The manual page's OPTIONS and README's option table document every
// option of the table with every value, and no option that the table
// lacks.
TEST(OptionTableTest, ManualPageAndReadmeFollowTheTable) {
  const std::string man = SourceFile("doc/lossless.1");
  const std::size_t begin = man.find(".SH OPTIONS");
  ASSERT_NE(begin, std::string::npos);
  // If OPTIONS is the last section, the search gives npos, and the length is then so large that
  // substr takes the rest of the page.
  const std::string options =
      man.substr(begin, man.find("\n.SH ", begin + 1) - begin);
  // The paragraphs: each .TP's text, its first line the option.
  std::vector<std::string> paragraphs;
  for (std::size_t at = options.find(".TP\n"); at != std::string::npos;) {
    // The 4 is the length of ".TP\n", which is skipped so that the search does not find the same
    // mark again. At the last paragraph `next` is npos: substr runs to the end of the section, and
    // the loop stops.
    const std::size_t next = options.find(".TP\n", at + 4);
    paragraphs.push_back(options.substr(at + 4, next - at - 4));
    at = next;
  }
  const std::string readme = SourceFile("README.md");
  std::vector<std::string> rows;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("| `-", 0) == 0) rows.push_back(line);

  for (const OptionRow& row : OptionTable()) {
    const std::string option = "--" + std::string(row.name);
    // Only the paragraph's first line is searched, so an option merely mentioned in the text of
    // another one does not count as documented.
    const auto paragraph = std::find_if(
        paragraphs.begin(), paragraphs.end(), [&](const std::string& p) {
          return HasWord(p.substr(0, p.find('\n')), ManEscaped(option));
        });
    // The search is confined to the first cell, which ends at the first " |" after the opening
    // bar, so mentions in a description do not count.
    const auto readme_row =
        std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
          return HasWord(r.substr(0, r.find(" |", 2)), option);
        });
    // Both iterators are dereferenced in the loop below, so a missing entry has to end the test
    // here.
    ASSERT_NE(paragraph, paragraphs.end()) << "manual page: " << option;
    ASSERT_NE(readme_row, rows.end()) << "README: " << option;
    for (const OptionValue& value : row.values) {
      EXPECT_TRUE(HasWord(*paragraph, ManEscaped(value.name)))
          << "manual page: " << option << "=" << value.name;
      EXPECT_TRUE(HasWord(*readme_row, std::string(value.name)))
          << "README: " << option << "=" << value.name;
    }
  }
  // From here on the check runs the other way, from the documents back to the table.
  const auto in_table = [](const std::string& option) {
    const auto& table = OptionTable();
    return std::any_of(table.begin(), table.end(),
                       [&option](const OptionRow& row) {
                         return "--" + std::string(row.name) == option;
                       });
  };
  const std::regex long_option("--([a-z][-a-z]*)");
  for (const std::string& r : rows) {
    std::smatch found;
    const std::string first = r.substr(0, r.find(" |", 2));
    // Each README row must name a long option; the first one in its cell is looked up.
    ASSERT_TRUE(std::regex_search(first, found, long_option)) << r;
    EXPECT_TRUE(in_table(found.str())) << "README: " << found.str();
  }
  const std::regex man_option(R"(\\-\\-([a-z](\\-|[a-z])*))");
  for (const std::string& p : paragraphs) {
    std::smatch found;
    const std::string first = p.substr(0, p.find('\n'));
    // Unlike a README row, a paragraph whose first line has no long option is passed over.
    if (!std::regex_search(first, found, man_option)) continue;
    // The backslashes are removed before the look-up, since the table holds plain names:
    // "\-\-no\-pause" is looked up as "--no-pause".
    EXPECT_TRUE(
        in_table(std::regex_replace(found.str(), std::regex(R"(\\)"), "")))
        << "manual page: " << found.str();
  }
}

// The page reads the table as JSON: every option with its values, and a
// description in every language.
TEST(OptionTableTest, JsonForThePage) {
  const nlohmann::json json = nlohmann::json::parse(OptionTableJson());
  const std::vector<OptionRow>& table = OptionTable();
  // Entries are compared by index, so the JSON must keep the table's order, and equal sizes must
  // be certain before json[k] is read.
  ASSERT_EQ(json.size(), table.size());
  for (std::size_t k = 0; k < table.size(); ++k) {
    const std::string name(table[k].name);
    EXPECT_EQ(json[k]["name"], name);
    ASSERT_EQ(json[k]["values"].size(), table[k].values.size()) << name;
    for (std::size_t v = 0; v < table[k].values.size(); ++v)
      EXPECT_EQ(json[k]["values"][v]["name"],
                std::string(table[k].values[v].name))
          << name;
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
      // The descriptions are keyed by the same language codes that --lang is given in the help
      // test.
      const std::string text =
          json[k]["help"][LanguageCode(LanguageRows()[l].language)];
      EXPECT_FALSE(text.empty()) << name;
      // A "{values}" still in the text would reach the reader of the page as it stands.
      EXPECT_EQ(text.find("{values}"), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace lossless

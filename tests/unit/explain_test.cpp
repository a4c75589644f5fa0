#include "explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "escape.h"
#include "explanation.h"
#include "families.h"
#include "pipeline.h"
#include "test_support.h"
#include "writers.h"

namespace lossless {
namespace {

using Json = nlohmann::json;

struct Decided {
  dekompozicio d;
  fuggosegek f;
  tableau t;
  explicit Decided(const std::string& input) {
    ReadText(input, d, f);
    Decide(d, f, t);
  }
  std::string Write(ExplainFormat format,
                    Charset charset = Charset::kAuto) const {
    std::ostringstream out;
    WriteExplanation(out, format, d, f, t, charset);
    return out.str();
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ExplainTest, WorkedExamplesMatchTheirTextExplanations) {
  for (const char* name : {"cascade", "separate-rooms"}) {
    const std::string base =
        std::string(LOSSLESS_SOURCE_DIR) + "/examples/" + name;
    const std::string want = ReadFile(base + ".explain.txt");
    ASSERT_FALSE(want.empty()) << name;
    EXPECT_EQ(Decided(ReadFile(base + ".in.txt")).Write(ExplainFormat::kText),
              want)
        << name;
  }
}

// --compact: an answer key in every format. It holds the tableau as built,
// each step on one line, the tableau after the chase and the reason, and
// none of the longer sections.
TEST(ExplainTest, CompactIsAnAnswerKeyInEveryFormat) {
  const struct {
    const char* name;
    const char* input;
    ExplainFormat format;
    std::vector<std::string> held;  // in this order
    std::vector<std::string> left_out;
  } cases[] = {
      {"text, lossless",
       "A,B\nA,C\nC,D\n\nC->D\nA->C\n",
       ExplainFormat::kText,
       {"Verdict: lossless", "1. The tableau as built", "2. The steps",
        "- Step 1: C \xE2\x86\x92 D, rows 2 and 3; column 4 (D)",
        "- Step 3:", "3. The tableau after the chase",
        ("Row 1 (R1) holds only distinguished symbols after step 3, so the\n"
         "   decomposition is lossless.\n")},
       {"The rule", "The deciding row", "took step", "Pass 1"}},
      {"text, lossy",
       "A,B\nB,C\nD,E\n\nB->C\n",
       ExplainFormat::kText,
       {"Verdict: not lossless", "Step 1:", "No row holds only distinguished "},
       {"A counterexample", "A repair", "Why the chase stopped"}},
      {"html",
       "A,B\nB,C\nD,E\n\nB->C\n",
       ExplainFormat::kHtml,
       {"id=\"initial\"", "<li><strong>Step 1</strong>: B &rarr; C",
        "id=\"final\"", "No row holds only"},
       {"id=\"step1\"", "id=\"relation\"", "A repair"}},
      {"latex",
       "A,B\nB,C\nD,E\n\nB->C\n",
       ExplainFormat::kLatex,
       {R"(\item \textbf{Step 1}: B $\rightarrow$ C)", "No row holds only",
        "\\end{document}"},
       {"A counterexample", "A repair"}},
      {"json",
       "A,B\nB,C\nD,E\n\nB->C\n",
       ExplainFormat::kJson,
       {"\"initial\":", "\"steps\":", "\"final\":"},
       {"\"counterexample\"", "\"repair\"", "\"proof\""}},
  };
  for (const auto& c : cases) {
    const Decided run(c.input);
    ExplainSettings settings;
    settings.compact = true;
    std::ostringstream out;
    WriteExplanation(out, c.format, run.d, run.f, run.t, Charset::kAuto,
                     Language::kEnglish, settings);
    ExpectPieces(out.str(), c.held, c.left_out, c.name);
  }
}

// The Hungarian of a lecture note: the verdict once, the „a” and „b”
// symbols, steps, cells and projections as the course writes them, and the
// note on changed cells only where a cell changed.
TEST(ExplainTest, HungarianReadsAsTheCourseWrites) {
  const std::string steps = "A,B,C\nB,D\nD,E\nF\n\nB->D\nD->E\n";
  const std::string none = "A,B\nC\n\n";
  const struct {
    const char* name;
    const std::string& input;
    std::vector<std::string> held;
    std::vector<std::string> left_out;
  } cases[] = {
      {"steps",
       steps,
       {"Eredmény: a felbontás nem veszteségmentes.\n",
        "„a” szimbóluma (megkülönböztetett szimbólum)",
        "1. lépés: B \xE2\x86\x92 D; az~1. és a~2. sor",
        ("- az~5. (E) oszlopban: b₂,₅ \xE2\x86\x92 b₁,₅ (a~2. "
         "sorban)"),
        "(az~1. és a~2. sorban, 2 cella)",
        "A megváltozott cellák szögletes zárójelben állnak.",
        "egymástól különböző értékeknek", "Az~R1(A, B, C) komponensre vetítve:",
        "Minden vetületben van csupa „a” szimbólumból álló sor",
        "ha az~{A, B, C, F} komponenst is hozzávesszük.",
        "ennél kevesebb attribútumú javítás nincs"},
       {"index nélküli", "(chase)", "(tableau)",
        "Veszteségmentesség vizsgálata", "kimeneti fájlban", "1 cella",
        "ezt a komponenst:", "Miért állt meg"}},
      {"no cell changes",
       none,
       {"Eredmény: a felbontás nem veszteségmentes.\n", "Javítás"},
       {"megváltozott cellák", "A döntő sor"}},
  };
  for (const auto& c : cases) {
    const Decided run(c.input);
    std::ostringstream out;
    WriteExplanation(out, ExplainFormat::kText, run.d, run.f, run.t,
                     Charset::kAuto, Language::kHungarian);
    std::string text = out.str();
    // Sentences read across the lines they are wrapped into.
    for (std::size_t at = text.find("\n   "); at != std::string::npos;
         at = text.find("\n   ", at + 1)) {
      const std::size_t next = text.find_first_not_of(' ', at + 1);
      if (text[next] != '-' && text.compare(next, 3, "sor") != 0 &&
          (std::isdigit(static_cast<unsigned char>(text[next])) == 0)) {
        text.replace(at, next - at, " ");
      }
    }
    std::size_t at = 0;
    for (std::string piece : c.held) {
      // "~" stands for the no-break space between an article and a number.
      std::replace(piece.begin(), piece.end(), '~', '\x01');
      for (std::size_t k; (k = piece.find('\x01')) != std::string::npos;)
        piece.replace(k, 1, "\xC2\xA0");
      const std::size_t found = text.find(piece, at);
      EXPECT_NE(found, std::string::npos) << c.name << ": " << piece << "\n"
                                          << text;
      if (found != std::string::npos) at = found;
    }
    for (const std::string& piece : c.left_out)
      EXPECT_EQ(text.find(piece), std::string::npos) << c.name << ": " << piece;
  }
}

TEST(EscapeTest, EachFormatShowsBytesSafely) {
  struct Case {
    const char* name;
    std::string in;
    std::string terminal;
    std::string html;
    std::string latex;
  };
  const std::string esc = "<span class=\"esc\">";
  const Case cases[] = {
      {"plain", "emp", "emp", "emp", "emp"},
      {"empty name", "", "\"\"", esc + "\"\"</span>", R"(\texttt{""})"},
      {"escape sequence", "\x1b[31m", "\\e[31m", esc + "\\e</span>[31m",
       "\\texttt{\\textbackslash{}e}[31m"},
      {"line ends and NUL", std::string("a\r\n\0b", 5), R"(a\r\n\x00b)",
       "a" + esc + "\\r</span>" + esc + "\\n</span>" + esc + "\\x00</span>b",
       "a\\texttt{\\textbackslash{}r}\\texttt{\\textbackslash{}n}"
       "\\texttt{\\textbackslash{}x00}b"},
      {"UTF-8 letters", "n\xC3\xA9v", "n\xC3\xA9v", "n\xC3\xA9v", "n\xC3\xA9v"},
      {"Latin-1 byte", "n\xE9v", "n\\xE9v", "n" + esc + "\\xE9</span>v",
       "n\\texttt{\\textbackslash{}xE9}v"},
      {"right-to-left override",
       "a\xE2\x80\xAE"
       "b",
       "a\\u{202E}b", "a" + esc + "\\u{202E}</span>b", "a\\texttt{U+202E}b"},
      {"zero-width space and Arabic letter mark", "Z\xE2\x80\x8BW\xD8\x9C",
       "Z\\u{200B}W\\u{061C}",
       "Z" + esc + "\\u{200B}</span>W" + esc + "\\u{061C}</span>",
       "Z\\texttt{U+200B}W\\texttt{U+061C}"},
      {"letter LaTeX's fonts lack", "\xC4\xA7", "\xC4\xA7", "\xC4\xA7",
       "\\texttt{U+0127}"},
      {"markup", "</td><script>alert(1)</script>",
       "</td><script>alert(1)</script>",
       "&lt;/td&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
       "\\textless{}/td\\textgreater{}\\textless{}script\\textgreater{}"
       "alert(1)\\textless{}/script\\textgreater{}"},
      {"TeX input", "\\input{/etc/passwd}", "\\\\input{/etc/passwd}",
       "\\input{/etc/passwd}", R"(\textbackslash{}input\{/etc/passwd\})"},
      {"TeX specials", "$#&_%^~|'\"-", "$#&_%^~|'\"-",
       "$#&amp;_%^~|&#39;&quot;-",
       "\\$\\#\\&\\_\\%\\textasciicircum{}\\textasciitilde{}\\textbar{}"
       "\\textquotesingle{}\\textquotedbl{}-{}"},
      {"overlong encoding", "\xC0\xAF", "\\xC0\\xAF",
       esc + "\\xC0</span>" + esc + "\\xAF</span>",
       R"(\texttt{\textbackslash{}xC0}\texttt{\textbackslash{}xAF})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalText(c.in), c.terminal) << c.name;
    EXPECT_EQ(HtmlText(c.in), c.html) << c.name;
    EXPECT_EQ(LatexText(c.in), c.latex) << c.name;
  }
  EXPECT_EQ(Utf8OrLatin1("n\xC3\xA9v"), "n\xC3\xA9v");
  EXPECT_EQ(Utf8OrLatin1("n\xE9v"), "n\xC3\xA9v");
  EXPECT_EQ(DisplayWidth("n\xC3\xA9v"), 3U);
  EXPECT_EQ(DisplayWidth("\xE6\x97\xA5\xE6\x9C\xAC"), 4U);  // two wide
  EXPECT_EQ(DisplayWidth("e\xCC\x81"), 1U);  // e and a combining accent
  const struct {
    const char* name;
    const char* text;
    std::size_t width;
  } widths[] = {
      {"grinning face", "\xF0\x9F\x98\x80", 2},
      {"rocket", "\xF0\x9F\x9A\x80", 2},
      {"red apple", "\xF0\x9F\x8D\x8E", 2},
      {"fullwidth A", "\xEF\xBC\xA1", 2},
      {"Hangul syllable", "\xEA\xB0\x80", 2},
      {"Hebrew point", "\xD6\xB0", 0},
      {"ohm sign", "\xE2\x84\xA6", 1},
  };
  for (const auto& w : widths)
    EXPECT_EQ(DisplayWidth(w.text), w.width) << w.name;
  // A name far longer than TeX's input line goes on over several lines;
  // prose breaks its source lines at blanks, never inside a word.
  const std::string latex = LatexText(std::string(10000, 'L'));
  EXPECT_GE(std::count(latex.begin(), latex.end(), '\n'), 9);
  EXPECT_EQ(latex.find_first_not_of("L%\n"), std::string::npos);
  std::string prose;
  for (int k = 0; k < 100; ++k) prose += "felbontás ";
  const std::string lines = LatexText(prose);
  EXPECT_GE(std::count(lines.begin(), lines.end(), '\n'), 5);
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    EXPECT_LE(line.size(), 120U) << line;
    std::istringstream words(line);
    for (std::string word; words >> word;)
      EXPECT_EQ(word, "felbontás") << "a word split: " << line;
  }
}

// --- Checks of a JSON explanation against the rules it states. ---

int ColumnOf(const Json& j, const std::string& name) {
  const auto& columns = j["columns"];
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == name) return static_cast<int>(c);
  }
  return -1;
}

std::vector<int> Columns(const Json& j, const Json& names) {
  std::vector<int> columns(names.size());
  std::transform(names.begin(), names.end(), columns.begin(),
                 [&j](const Json& name) { return ColumnOf(j, name); });
  return columns;
}

bool Agree(const Json& a, const Json& b, const std::vector<int>& columns) {
  return std::all_of(columns.begin(), columns.end(), [&](int c) {
    return a[static_cast<std::size_t>(c)] == b[static_cast<std::size_t>(c)];
  });
}

bool LosslessWith(const dekompozicio& d, const fuggosegek& f,
                  const std::vector<std::string>& extra) {
  dekompozicio x;
  for (int i = 0; i < d.size(); ++i) {
    x.add_component(
        std::vector<std::string>(d.component(i).begin(), d.component(i).end()));
  }
  x.add_component(extra);
  tableau t;
  Decide(x, f, t);
  return t.has_distinguished_row();
}

// The first `count` indices of the JSON steps.
std::vector<int> FirstSteps(std::size_t count) {
  std::vector<int> ids(count);
  for (std::size_t k = 0; k < count; ++k) ids[k] = static_cast<int>(k);
  return ids;
}

// Applies the JSON steps `ids` to the initial tableau; each step's rows
// must agree on the left side where it is applied. With `strict`, each
// step must also keep the rule and change as many cells as it says.
Json Replay(const Json& j, const std::vector<int>& ids, bool strict,
            std::string* error) {
  Json grid = j["initial"];
  for (int id : ids) {
    const Json& step = j["steps"][static_cast<std::size_t>(id)];
    const int i = step["rows"][0];
    const int k = step["rows"][1];
    const Json& dep = j["dependencies"][step["dependency"].get<std::size_t>()];
    if (!Agree(grid[static_cast<std::size_t>(i)],
               grid[static_cast<std::size_t>(k)], Columns(j, dep["left"]))) {
      *error = "rows of step " + std::to_string(id) + " do not agree";
      return grid;
    }
    const std::size_t c = step["column"];
    const Json x = grid[static_cast<std::size_t>(i)][c];
    const Json y = grid[static_cast<std::size_t>(k)][c];
    // The rule itself: the distinguished symbol wins, else row i's.
    const Json from = y.get<std::string>()[0] == 'a' ? x : y;
    const Json to = y.get<std::string>()[0] == 'a' ? y : x;
    if (strict && (from != step["from"] || to != step["to"])) {
      *error = "step " + std::to_string(id) + " breaks the rule";
      return grid;
    }
    std::size_t cells = 0;
    for (auto& row : grid) {
      if (row[c] == from) {
        row[c] = to;
        ++cells;
      }
    }
    if (strict && cells != step["cells"]) {
      *error = "step " + std::to_string(id) + " changes another cell count";
      return grid;
    }
  }
  return grid;
}

// The lowest row of `grid` with only distinguished symbols in its first
// `attributes` columns, or -1.
int FirstCompleteRow(const Json& grid, std::size_t attributes) {
  for (std::size_t r = 0; r < grid.size(); ++r) {
    bool all = true;
    for (std::size_t c = 0; c < attributes; ++c)
      all = all && grid[r][c].get<std::string>()[0] == 'a';
    if (all) return static_cast<int>(r);
  }
  return -1;
}

// The deciding row and step of a lossless JSON explanation: the steps up to
// deciding_step complete the deciding row and no lower one, the steps
// before it complete none, and the proof (steps up to it) completes it.
std::string CheckDecidingRow(const Json& j) {
  const std::size_t attributes = j["attribute_columns"];
  const Json& row = j["deciding_row"];
  const Json& step = j["deciding_step"];
  if (!row.is_number()) return "no deciding row";
  std::string error;
  if (step.is_null()) {
    if (FirstCompleteRow(j["initial"], attributes) != row)
      return "deciding row from the start";
    return {};
  }
  const std::size_t last = step;
  if (last >= j["steps"].size()) return "deciding step out of range";
  if (FirstCompleteRow(Replay(j, FirstSteps(last), true, &error), attributes) >=
      0) {
    return "a row was complete before the deciding step";
  }
  if (FirstCompleteRow(Replay(j, FirstSteps(last + 1), true, &error),
                       attributes) != row) {
    return "the deciding step does not complete the deciding row";
  }
  const std::vector<int> proof = j["proof"];
  if (std::any_of(proof.begin(), proof.end(),
                  [last](int id) { return id > static_cast<int>(last); })) {
    return "the proof goes past the deciding step";
  }
  const Json replayed = Replay(j, proof, false, &error);
  if (!error.empty()) return "proof: " + error;
  for (std::size_t c = 0; c < attributes; ++c) {
    if (replayed[row.get<std::size_t>()][c].get<std::string>()[0] != 'a')
      return "the proof does not make the deciding row distinguished";
  }
  return {};
}

// Every rule a JSON explanation must keep; an empty string when it does.
std::string CheckJson(const Json& j, const dekompozicio& d, const fuggosegek& f,
                      bool lossless) {
  if (j["format"] != 1) return "format";
  if (j["verdict"] != (lossless ? "lossless" : "not lossless"))
    return "verdict";
  if (j["truncated"] != false) return "truncated";
  const std::size_t attributes = j["attribute_columns"];
  std::string error;
  if (Replay(j, FirstSteps(j["steps"].size()), true, &error) != j["final"])
    return error.empty() ? "replay does not reach the final tableau" : error;
  const int first = FirstCompleteRow(j["final"], attributes);
  if (lossless) {
    if (first < 0) return "no complete row in the final tableau";
    std::string deciding = CheckDecidingRow(j);
    if (!deciding.empty()) return deciding;
    if (!j["repair"].is_null() || !j["counterexample"].is_null())
      return "a lossless verdict with a repair";
    return {};
  }
  if (!j["deciding_row"].is_null() || !j["deciding_step"].is_null() ||
      first >= 0) {
    return "lossy deciding row";
  }
  const Json& relation = j["counterexample"]["relation"];
  for (const auto& dep : j["dependencies"]) {
    const std::vector<int> left = Columns(j, dep["left"]);
    const std::vector<int> right = Columns(j, dep["right"]);
    for (const auto& a : relation) {
      const bool broken =
          std::any_of(relation.begin(), relation.end(), [&](const Json& b) {
            return Agree(a, b, left) && !Agree(a, b, right);
          });
      if (broken) return "the counterexample breaks a dependency";
    }
  }
  const Json& extra = j["counterexample"]["extra_tuple"];
  for (const auto& row : relation) {
    bool same = true;
    for (std::size_t c = 0; c < attributes; ++c)
      same = same && row[c] == extra[c];
    if (same) return "the relation holds the extra tuple";
  }
  for (const auto& projection : j["counterexample"]["projections"]) {
    bool holds = false;
    for (const auto& tuple : projection["tuples"]) {
      bool all = true;
      for (const auto& symbol : tuple)
        all = all && symbol.get<std::string>()[0] == 'a';
      holds = holds || all;
    }
    if (!holds) return "a projection lacks the distinguished tuple";
  }
  const std::vector<std::string> repair = j["repair"];
  if (!LosslessWith(d, f, repair)) return "the repair does not repair";
  for (std::size_t k = 0; k < repair.size(); ++k) {
    std::vector<std::string> smaller = repair;
    smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(k));
    if (LosslessWith(d, f, smaller)) return "the repair is not minimal";
  }
  return {};
}

// Random small inputs whose rows often agree: few names, sides of several
// names, repeats, empty sides and names that no component holds.
std::string RandomInput(std::mt19937& rng) {
  const char* const names[] = {"A", "B", "C", "D", "E", "F", "Z"};
  auto pick = [&rng](int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(rng);
  };
  auto side = [&](int low, int high, int pool) {
    std::string text;
    const int count = low + pick(high - low + 1);
    for (int k = 0; k < count; ++k)
      text += (k > 0 ? "," : "") + std::string(names[pick(pool)]);
    return text;
  };
  const int attributes = 3 + pick(4);
  std::string text;
  for (int rows = 1 + pick(9); rows > 0; --rows)
    text += side(1, 3, attributes) + "\n";
  text += "\n";
  for (int deps = pick(7); deps > 0; --deps)
    text += side(pick(8) == 0 ? 0 : 1, 2, 7) + "->" + side(1, 2, 7) + "\n";
  return text;
}

TEST(ExplainTest, JsonKeepsItsRulesAndAgreesWithTheFastChase) {
  std::mt19937 rng(20261215);
  int lossless = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string input = RandomInput(rng);
    const Decided run(input);
    const Explanation e = BuildExplanation(run.d, run.f, run.t);
    ASSERT_TRUE(e.has_final) << input;
    const bool verdict = run.t.has_distinguished_row();
    ASSERT_EQ(FirstDistinguishedRow(e.chase.final, e.attribute_columns) >= 0,
              verdict)
        << input;
    lossless += verdict ? 1 : 0;
    if (!verdict) {
      // The fast chase ran to the end: the same tableau up to the naming of
      // non-distinguished symbols.
      for (int c = 0; c < e.chase.final.columns(); ++c) {
        const std::string& name = e.columns[static_cast<std::size_t>(c)];
        for (int r = 0; r < run.d.size(); ++r) {
          for (int s = 0; s < run.d.size(); ++s) {
            ASSERT_EQ(e.chase.final.at(r, c) == e.chase.final.at(s, c),
                      run.t.Symbol(r, name) == run.t.Symbol(s, name))
                << input << "column " << name << " rows " << r << "," << s;
          }
        }
      }
    }
    const Json j = Json::parse(run.Write(ExplainFormat::kJson));
    ASSERT_EQ(CheckJson(j, run.d, run.f, verdict), "") << input;
  }
  EXPECT_GT(lossless, 200);
  EXPECT_LT(lossless, 1300);
}

TEST(ExplainTest, JsonKeepsItsRulesOnShapesThatNeedThem) {
  const struct {
    const char* name;
    const char* input;
  } cases[] = {
      // Row 1 takes a2 only because step 1 gave row 2 row 1's symbol.
      {"proof through a merge of two plain symbols",
       "A,C\nA,D\nB,D\n\nA->B\nD->B\nA->D\n"},
      {"proof through a name no component holds", "A,B\nB,C\n\nB->Z\nZ->C\n"},
      {"empty left side", "A\nB\nC\n\n->A,B\nB->C\n"},
      {"several passes", "A,B\nA,C\nC,D\n\nC->D\nA->C\n"},
      {"lossy with steps", "A,B\nB,C\nD,E\n\nB->C\nE->A\n"},
  };
  for (const auto& c : cases) {
    const Decided run(c.input);
    const Json j = Json::parse(run.Write(ExplainFormat::kJson));
    EXPECT_EQ(CheckJson(j, run.d, run.f, run.t.has_distinguished_row()), "")
        << c.name;
  }
}

// The row a chase that stops at the first complete row would stop at, in
// every way the explanation can be built.
TEST(ExplainTest, DecidingRowIsTheFirstCompletedInTextbookOrder) {
  std::string copies_10;
  std::string copies_10000;
  std::string rows;
  for (int r = 0; r < 199; ++r) rows += "K\n";
  rows += "K,Y\n\n";
  copies_10 = rows;
  copies_10000 = rows;
  for (int k = 0; k < 10; ++k) copies_10 += "K->Y\n";
  for (int k = 0; k < 10000; ++k) copies_10000 += "K->Y\n";
  ExplainLimits stop_after_pass_1;
  stop_after_pass_1.stepwise.max_work = 40;
  const struct {
    const char* name;
    std::string input;
    ExplainLimits limits;
    int row;   // from 0
    int step;  // index into the changes, -1 for none
    bool finished;
  } cases[] = {
      // Row 3 is complete after step 3 of pass 1; row 1 only in pass 3.
      {"AD, AC, BCD",
       "A,D\nA,C\nB,C,D\n\nA->B\nB->C\nC,D->A\n",
       {},
       2,
       2,
       true},
      {"AD, AC, BCD stopped after pass 1",
       "A,D\nA,C\nB,C,D\n\nA->B\nB->C\nC,D->A\n", stop_after_pass_1, 2, 2,
       false},
      {"one change completes two rows, the lower one decides",
       "A,B\nA,B\nA\n\nA->B\n",
       {},
       0,
       -1,
       true},
      {"complete from the start", "A\nA,B\n\nA->B\n", {}, 1, -1, true},
      {"10 copies of K->Y", copies_10, {}, 199, -1, true},
      {"10,000 copies of K->Y", copies_10000, {}, 199, -1, false},
  };
  for (const auto& c : cases) {
    const Decided run(c.input);
    const Explanation e = BuildExplanation(run.d, run.f, run.t, c.limits);
    ASSERT_TRUE(e.lossless) << c.name;
    EXPECT_EQ(e.has_final, c.finished) << c.name;
    EXPECT_EQ(e.deciding_by, Deciding::kTextbook) << c.name;
    EXPECT_EQ(e.deciding_row, c.row) << c.name;
    EXPECT_EQ(e.deciding_change, c.step) << c.name;
    std::ostringstream json;
    WriteJson(json, e);
    const Json j = Json::parse(json.str());
    EXPECT_EQ(j["deciding_row"], c.row) << c.name;
    EXPECT_EQ(j["deciding_step"], c.step < 0 ? Json() : Json(c.step)) << c.name;
    if (j.contains("initial")) {
      EXPECT_EQ(CheckDecidingRow(j), "") << c.name;
    }
  }
  // The sentence, and the proof stops at the deciding step.
  const Decided run("A,D\nA,C\nB,C,D\n\nA->B\nB->C\nC,D->A\n");
  std::string text = run.Write(ExplainFormat::kText);
  // Sentences read across the lines they are wrapped into.
  for (std::size_t at = text.find('\n'); at != std::string::npos;
       at = text.find('\n', at + 1)) {
    const std::size_t next = text.find_first_not_of(' ', at + 1);
    text.replace(at, next - at, " ");
  }
  EXPECT_NE(text.find("Row 3 (R3) holds only distinguished symbols after "
                      "step 3 (pass 1); a chase"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("The later steps do not change the verdict. The deciding "
                      "row took steps 1, 2 and 3, each relying only on those "
                      "of them before it."),
            std::string::npos)
      << text;
}

// The repair's search tries as many attributes as its bound allows: all of
// them (a minimal repair) and then, within what is left, every smaller set
// (a repair of the fewest attributes), the first few (a repair that may
// not be minimal, and says so), or none (left out, and said why). Each try of
// this input costs 35 cells: 15 of input and 4 rows x 5 attributes.
TEST(ExplainTest, RepairSearchKeepsToItsBound) {
  const Decided run("A,B\nB,C\nD,E\n\nB->C\nE->A\n");
  const struct {
    const char* name;
    long long max_work;
    int tried;
    std::vector<std::string> repair;  // empty: left out
    const char* says;
  } cases[] = {
      {"every attribute",
       35LL * 5,
       5,
       {"A", "B", "D", "E"},
       "minimal in that sense"},
      {"every attribute, and every smaller set (26 of them)",
       35LL * (5 + 26),
       5,
       {"A", "B", "D", "E"},
       "no repair has fewer attributes: every smaller set of attributes was "
       "tried (26 sets)"},
      {"every attribute, but one set too few",
       35LL * (5 + 26) - 1,
       5,
       {"A", "B", "D", "E"},
       "minimal in that sense), but a smaller set may exist"},
      {"three attributes",
       35LL * 3 + 34,
       3,
       {"A", "B", "D", "E"},
       "only the first 3 of the 5 attributes were tried"},
      {"two attributes",
       35LL * 2,
       2,
       {"A", "B", "C", "D", "E"},
       "only the first 2 of the 5 attributes were tried"},
      {"none", 34, 0, {}, "each try to leave out an attribute is a chase"},
  };
  for (const auto& c : cases) {
    ExplainLimits limits;
    limits.max_repair_work = c.max_work;
    const Explanation e = BuildExplanation(run.d, run.f, run.t, limits);
    EXPECT_EQ(e.repair_tried, c.tried) << c.name;
    EXPECT_EQ(e.has_repair, !c.repair.empty()) << c.name;
    EXPECT_EQ(e.repair, c.repair) << c.name;
    if (e.has_repair) {
      EXPECT_TRUE(LosslessWith(run.d, run.f, e.repair)) << c.name;
    }
    std::ostringstream text;
    WriteText(text, e);
    std::string flat = text.str();
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    flat.erase(std::unique(flat.begin(), flat.end(),
                           [](char x, char y) { return x == ' ' && y == ' '; }),
               flat.end());
    EXPECT_NE(flat.find(c.says), std::string::npos) << c.name << "\n" << flat;
  }
}

// A try whose chase passes its bound with no verdict without the chase
// (orthogonal-vectors-like sides) ends the search there: the repair is
// still one, and the explanation says how many attributes were tried.
TEST(ExplainTest, RepairSearchStopsAtATryTooCostlyToChase) {
  const Decided run(families::OrthogonalVectors(2000));
  ASSERT_FALSE(run.t.has_distinguished_row());
  const Explanation e = BuildExplanation(run.d, run.f, run.t, ExplainLimits());
  ASSERT_TRUE(e.has_repair);
  EXPECT_LT(e.repair_tried, e.attribute_count);
  EXPECT_TRUE(LosslessWith(run.d, run.f, e.repair));
  std::ostringstream text;
  WriteText(text, e);
  std::string flat = text.str();
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  EXPECT_NE(flat.find("only the first " + std::to_string(e.repair_tried) +
                      " of the 80 attributes were tried"),
            std::string::npos)
      << flat;
}

TEST(ExplainTest, SizeLimitsSayWhatTheyLeaveOut) {
  const Decided run("A,B\nB,C\nC,D\n\nB->C\nC->D\n");
  struct Case {
    const char* name;
    ExplainLimits limits;
    bool tableaux;
    bool steps;
  };
  ExplainLimits rows;
  rows.max_rows = 2;
  ExplainLimits changes;
  changes.stepwise.max_changes = 1;
  ExplainLimits work;
  work.stepwise.max_work = 3;
  const Case cases[] = {{"rows", rows, false, false},
                        {"recorded changes", changes, true, false},
                        {"work", work, true, false}};
  for (const Case& c : cases) {
    const Explanation e = BuildExplanation(run.d, run.f, run.t, c.limits);
    EXPECT_TRUE(e.lossless) << c.name;
    EXPECT_FALSE(e.omissions.empty()) << c.name;
    EXPECT_EQ(e.within_limits, c.tableaux) << c.name;
    EXPECT_EQ(e.has_steps, c.steps) << c.name;
    EXPECT_EQ(e.deciding_row, 0) << c.name;  // the only row that gets A to D
    EXPECT_EQ(e.deciding_by,
              c.steps || c.tableaux ? e.deciding_by : Deciding::kTooLarge)
        << c.name;
    std::ostringstream json;
    WriteJson(json, e);
    const Json j = Json::parse(json.str());
    EXPECT_EQ(j["truncated"], true) << c.name;
    EXPECT_EQ(j.contains("initial"), c.tableaux) << c.name;
    std::ostringstream text;
    WriteText(text, e);
    EXPECT_NE(text.str().find("Left out"), std::string::npos) << c.name;
  }
  // A lossy input over the row limit still gets its repair.
  const Decided lossy("A,B\nB,C\nC,D\n\nB->C\n");
  const Explanation e = BuildExplanation(lossy.d, lossy.f, lossy.t, rows);
  EXPECT_TRUE(e.has_repair);
  EXPECT_EQ(e.repair, (std::vector<std::string>{"A", "B", "D"}));

  // A name that only a dependency uses is a column too: within the limit
  // it follows the attributes (which stand in order of first appearance in
  // the components), and over it the text counts it.
  const Decided unknown("C,D\nB,C\nA,B\n\nB->C\nC->D\nX,X->A\n");
  ExplainLimits five;
  five.max_columns = 5;
  const Explanation within =
      BuildExplanation(unknown.d, unknown.f, unknown.t, five);
  ASSERT_TRUE(within.within_limits);
  EXPECT_EQ(within.columns,
            (std::vector<std::string>{"C", "D", "B", "A", "X"}));
  EXPECT_EQ(within.held[0], (std::vector<int>{0, 1}));
  ASSERT_EQ(within.left_sides[2].size(), 1U);
  EXPECT_EQ(within.left_sides[2][0].count, 2);
  EXPECT_EQ(within.dependencies[2].left, (std::vector<int>{4}));
  ExplainLimits four;
  four.max_columns = 4;
  const Explanation over =
      BuildExplanation(unknown.d, unknown.f, unknown.t, four);
  EXPECT_FALSE(over.within_limits);
  std::ostringstream text;
  WriteText(text, over);
  std::string flat = text.str();
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  EXPECT_NE(flat.find("5 columns"), std::string::npos) << flat;
}

// Past the explanation's bounds the deciding row is still given, counted
// from 1 in the text and from 0 in JSON, and both say how it was chosen:
// by the near-linear lossless check (a star); as the lowest-numbered row
// that a chase to the end leaves all distinguished, where the single-name
// verdict decided (a star whose leaves come through a name that no
// component holds); or as the first row that the fast chase completed,
// which an earlier row may follow, so that no row order is claimed for it.
TEST(ExplainTest, DecidingRowPastTheBoundsSaysHowItWasChosen) {
  std::string through_z;
  std::string leaves;
  for (int i = 0; i < 1000; ++i) {
    through_z += "K,A" + std::to_string(i) + "\n";
    leaves += (i > 0 ? ",A" : "A") + std::to_string(i);
  }
  through_z += "\nK->Z\nZ->" + leaves + "\n";
  // The first row never ends all distinguished; the others do.
  std::string wide = "P,A0\nX,Y,P,A0,A1\n";
  std::string right = "P,A0,A1";
  for (int i = 2; i <= 250; ++i) {
    wide += "X,Y,A" + std::to_string(i) + "\n";
    right += ",A" + std::to_string(i);
  }
  wide += "\nX,Y->" + right + "\n";
  const struct {
    const char* name;
    std::string input;
    DecidingRow by;
    int row;  // -1: whichever the fast chase completed
    const char* order;
    const char* said;
    const char* not_said;
  } cases[] = {
      {"the lossless check", families::Star(1000), DecidingRow::kPaths, 0,
       "single-name paths", "Row 1 holds only distinguished symbols", "Row 0"},
      {"the single-name verdict", through_z, DecidingRow::kLowest, 0,
       "row order", "first such row in row order", "Row 0"},
      {"the fast chase", wide, DecidingRow::kChase, -1, "fast chase",
       "the fast chase completed", "first such row in row order"},
  };
  for (const auto& c : cases) {
    const Decided decided(c.input);
    ASSERT_TRUE(decided.t.has_distinguished_row()) << c.name;
    ASSERT_EQ(decided.t.deciding_by(), c.by) << c.name;
    const Json j = Json::parse(decided.Write(ExplainFormat::kJson));
    if (c.row >= 0) {
      EXPECT_EQ(j["deciding_row"], c.row) << c.name;
    }
    EXPECT_EQ(j["deciding_row_order"], c.order) << c.name;
    std::string text = decided.Write(ExplainFormat::kText);
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find(c.said), std::string::npos) << c.name << ": " << text;
    EXPECT_EQ(text.find(c.not_said), std::string::npos)
        << c.name << ": " << text;
  }
}

// Names of blanks, doubled blanks, the empty name and a Latin-1 byte beside
// its UTF-8 look-alike are told apart in every format, shown as UTF-8 (the
// byte that is not is escaped); by default such an input reads as
// Windows-1250, where the two differ too.
TEST(ExplainTest, NamesShowAsWrittenInEveryFormat) {
  const Decided run("  ,A  B\n,\xE9,\xC3\xA9\n \n\n  ->\xE9\n");
  const std::string blank = "\xE2\x90\xA3";  // U+2423, the open box
  const std::string esc = "<span class=\"esc\">";
  const struct {
    ExplainFormat format;
    std::vector<std::string> shown;
  } cases[] = {
      {ExplainFormat::kText,
       {"R2(\"\", \\xE9, \xC3\xA9)",
        blank + blank + ", A" + blank + blank + "B", "R3(" + blank + ")"}},
      {ExplainFormat::kHtml,
       {esc + "\"\"</span>", esc + "\\xE9</span>", "\xC3\xA9",
        "A" + esc + "&#9251;</span>" + esc + "&#9251;</span>B"}},
      {ExplainFormat::kLatex,
       {R"(\texttt{""})", R"(\texttt{\textbackslash{}xE9})",
        R"(A\textvisiblespace{}\textvisiblespace{}B)"}},
  };
  for (const auto& c : cases) {
    const std::string out = run.Write(c.format, Charset::kUtf8);
    for (const std::string& shown : c.shown) {
      EXPECT_NE(out.find(shown), std::string::npos)
          << static_cast<int>(c.format) << ": " << shown;
    }
  }
  // By default: é for E9 and the two letters of C3 A9 in Windows-1250.
  const std::string cp1250 = run.Write(ExplainFormat::kText);
  EXPECT_NE(cp1250.find("\"\", \xC3\xA9, \xC4\x82\xC2\xA9"), std::string::npos)
      << cp1250;
  const Json decoded = Json::parse(run.Write(ExplainFormat::kJson));
  EXPECT_EQ(decoded["components"][1],
            Json({"", "\xC3\xA9", "\xC4\x82\xC2\xA9"}));
  EXPECT_EQ(decoded["column_bytes"],
            Json({"2020", "41202042", "", "e9", "c3a9", "20"}));
  // JSON: the names round-trip, the Latin-1 one through its bytes.
  const Json j = Json::parse(run.Write(ExplainFormat::kJson, Charset::kUtf8));
  EXPECT_EQ(j["components"][0], Json({"  ", "A  B"}));
  EXPECT_EQ(j["components"][1], Json({"", "\xC3\xA9", "\xC3\xA9"}));
  EXPECT_EQ(j["component_bytes"][1], Json({nullptr, "e9", nullptr}));
  EXPECT_EQ(j["components"][2], Json({" "}));
  EXPECT_EQ(j["dependencies"][0]["left"], Json({"  "}));
  EXPECT_EQ(j["dependencies"][0]["right_bytes"], Json({"e9"}));
  EXPECT_EQ(j["column_bytes"],
            Json({"2020", "41202042", "", "e9", "c3a9", "20"}));
  // A repair with a Latin-1 name gives its bytes too; its names stand in
  // the columns' order.
  const Decided lossy("\xE9,A\nA,B\n\n");
  const Json repair = Json::parse(lossy.Write(ExplainFormat::kJson));
  EXPECT_EQ(repair["repair"], Json({"\xC3\xA9", "A", "B"}));
  EXPECT_EQ(repair["repair_bytes"], Json({"e9", nullptr, nullptr}));
}

TEST(ExplainTest, HostileNamesReachNoFormatRaw) {
  const Decided run(
      "\x1b]0;owned\x07,\\input{/etc/passwd}\n"
      "</td><script>alert(1)</script>,n\xE9v\n\n"
      "\\input{/etc/passwd}-></td><script>alert(1)</script>\n");
  const std::string text = run.Write(ExplainFormat::kText);
  EXPECT_EQ(std::count_if(text.begin(), text.end(),
                          [](char c) {
                            return static_cast<unsigned char>(c) < 0x20 &&
                                   c != '\n';
                          }),
            0);
  EXPECT_NE(text.find("\\e]0;owned\\x07"), std::string::npos);
  const std::string json = run.Write(ExplainFormat::kJson);
  EXPECT_EQ(std::count_if(json.begin(), json.end(),
                          [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return byte >= 0x7F || (byte < 0x20 && c != '\n');
                          }),
            0);
  const Json j = Json::parse(json);
  EXPECT_EQ(j["components"][0][0], "\x1b]0;owned\x07");
  EXPECT_EQ(j["components"][1][1], "n\xC3\xA9v");
  // The Latin-1 reading of n\xE9v is given with the exact bytes beside it.
  const auto at =
      std::find(j["columns"].begin(), j["columns"].end(), Json("n\xC3\xA9v"));
  ASSERT_NE(at, j["columns"].end());
  EXPECT_EQ(j["column_bytes"][static_cast<std::size_t>(
                std::distance(j["columns"].begin(), at))],
            "6ee976");
  const std::string html = run.Write(ExplainFormat::kHtml);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find('\x1b'), std::string::npos);
  const std::string latex = run.Write(ExplainFormat::kLatex);
  EXPECT_EQ(latex.find("\\input"), std::string::npos);
  EXPECT_EQ(latex.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace lossless

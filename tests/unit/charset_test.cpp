// Names read in the code page they were typed in, for explanations and
// messages; the output's bytes stay as they are.
#include "charset.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "explain.h"
#include "options.h"
#include "pipeline.h"

namespace lossless {
namespace {

// The same bytes go through four code pages: F5 is U+0151 in cp1250 and latin2 but U+00F5 in
// cp1252 and latin1, while F3 is U+00F3 in all four. The literals are split because a hex escape
// would swallow the letters a and d after it as further digits.
TEST(CharsetTest, DecodesEachCodePageByItsTable) {
  const struct {
    const char* name;
    std::string bytes;
    Charset charset;
    std::string text;
  } cases[] = {
      {"cp1250 o with double acute",
       "El\xF5"
       "ad\xF3",
       Charset::kCp1250,
       "El\xC5\x91"
       "ad\xC3\xB3"},
      {"latin2 o with double acute",
       "El\xF5"
       "ad\xF3",
       Charset::kLatin2,
       "El\xC5\x91"
       "ad\xC3\xB3"},
      {"cp1252 o with tilde",
       "El\xF5"
       "ad\xF3",
       Charset::kCp1252,
       "El\xC3\xB5"
       "ad\xC3\xB3"},
      {"latin1 o with tilde",
       "El\xF5"
       "ad\xF3",
       Charset::kLatin1,
       "El\xC3\xB5"
       "ad\xC3\xB3"},
      {"cp1250 S with caron and the euro", "\x8A\x80", Charset::kCp1250,
       "\xC5\xA0\xE2\x82\xAC"},
      {"latin2 S with caron", "\xA9", Charset::kLatin2, "\xC5\xA0"},
      {"cp1250 undefined byte stays", "A\x81", Charset::kCp1250, "A\x81"},
      {"latin1 C1 control", "\x81", Charset::kLatin1, "\xC2\x81"},
      {"UTF-8 unchanged", "El\xC5\x91", Charset::kUtf8, "El\xC5\x91"},
      {"ASCII unchanged", "A,B", Charset::kCp1250, "A,B"},
  };
  // A byte without a character in its page comes back as it is, like 81 in cp1250. In latin1 each
  // byte is its own code point, so the same 81 becomes U+0081, which is C2 81 in UTF-8.
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeName(c.bytes, c.charset), c.text) << c.name;
  }
}

TEST(CharsetTest, TellsAndDecodesUtf16AndUtf32) {
  using std::string_literals::operator""s;
  struct Case {
    const char* name;
    // The s suffix keeps the full length of each literal; built from a plain C string, the text
    // would end at its first NUL byte.
    std::string bytes;
    WideText text;
    // True only when a byte order mark settled the encoding; false when the places of the NUL
    // bytes did, and for text that is not wide.
    bool by_mark;
    std::string utf8;  // the decoded text
  } const cases[] = {
      {"UTF-16 LE with its mark",
       "\xFF\xFE"
       "A\0,\0\x51\x01\n\0"s,
       WideText::kUtf16Le, true, "A,\xC5\x91\n"},
      {"UTF-16 BE with its mark", "\xFE\xFF\0A\x21\x92\0B"s, WideText::kUtf16Be,
       true,
       "A\xE2\x86\x92"
       "B"},
      {"UTF-16 LE by its NUL bytes", "A\0B\0"s, WideText::kUtf16Le, false,
       "AB"},
      {"UTF-16 BE by its NUL bytes", "\0A\0B"s, WideText::kUtf16Be, false,
       "AB"},
      {"UTF-16 surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, WideText::kUtf16Le,
       true, "\xF0\x9F\x98\x80"},
      {"UTF-16 lone surrogate and a cut unit",
       "\xFF\xFE\x00\xD8"
       "A"s,
       WideText::kUtf16Le, true, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"UTF-32 LE with its mark",
       "\xFF\xFE\0\0"
       "A\0\0\0\x92\x21\0\0"s,
       WideText::kUtf32Le, true, "A\xE2\x86\x92"},
      {"UTF-32 BE by its NUL bytes", "\0\0\0A\0\0\0B"s, WideText::kUtf32Be,
       false, "AB"},
      {"UTF-32 beyond U+10FFFF", "\0\0\xFE\xFF\0\x11\0\0"s, WideText::kUtf32Be,
       true, "\xEF\xBF\xBD"},
      {"UTF-8",
       "\xEF\xBB\xBF"
       "A,B\n"s,
       WideText::kNone, false,
       "\xEF\xBB\xBF"
       "A,B\n"},
      {"ASCII", "A,B\n"s, WideText::kNone, false, "A,B\n"},
      {"empty", ""s, WideText::kNone, false, ""},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value shows that DetectWideText writes the flag
    // in every case, also when the answer is false.
    bool by_mark = !c.by_mark;
    // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, FF FE, so the longer
    // mark has to be considered before the shorter is accepted.
    EXPECT_EQ(DetectWideText(c.bytes, &by_mark), c.text) << c.name;
    EXPECT_EQ(by_mark, c.by_mark) << c.name;
    // Decoding drops the mark of wide text, yet leaves the UTF-8 mark in place under kNone. The
    // units D83D DE00 join to U+1F600. A lone surrogate, a unit cut in half and the value 110000
    // (hex) each become one U+FFFD.
    EXPECT_EQ(DecodeWideText(c.bytes, c.text), c.utf8) << c.name;
  }
  EXPECT_STREQ(WideTextName(WideText::kUtf16Le), "UTF-16 (little-endian)");
  EXPECT_STREQ(WideTextName(WideText::kUtf32Be), "UTF-32 (big-endian)");
}

TEST(CharsetTest, NamesOfCodePagesAndTheOption) {
  const struct {
    const char* name;
    bool known;
    // Not compared in the rows where known is false.
    Charset charset;
  } cases[] = {
      {"utf-8", true, Charset::kUtf8},
      {"UTF8", true, Charset::kUtf8},
      {"cp1250", true, Charset::kCp1250},
      {"windows-1250", true, Charset::kCp1250},
      {"latin2", true, Charset::kLatin2},
      {"ISO-8859-2", true, Charset::kLatin2},
      {"cp1252", true, Charset::kCp1252},
      {"latin1", true, Charset::kLatin1},
      {"ebcdic", false, Charset::kAuto},
      {"", false, Charset::kAuto},
  };
  for (const auto& c : cases) {
    // Fresh options for each name, so a charset set by an earlier case cannot make a later one
    // pass.
    Options options;
    std::string problem;
    // Both file names are given, which leaves the charset as the only thing to object to. The
    // empty name yields "--input-charset=", which is refused like an unknown name and not taken as
    // automatic.
    const std::string arg = std::string("--input-charset=") + c.name;
    EXPECT_EQ(ParseOptions({arg, "in", "out"}, &options, &problem), c.known)
        << c.name;
    if (c.known) {
      EXPECT_EQ(options.input_charset, c.charset) << c.name;
    } else {
      EXPECT_EQ(problem, "unknown input charset '" + std::string(c.name) +
                             "' (utf-8, cp1250, latin2, cp1252 or latin1)");
    }
  }
}

// The explanation of `input` in `format`.
std::string Explain(const std::string& input, ExplainFormat format,
                    Charset charset) {
  std::istringstream in(input);
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  tableau t;
  // The tableau is filled here from the parsed components and dependencies; the explanation below
  // needs all three.
  Decide(d, f, t);
  std::ostringstream out;
  WriteExplanation(out, format, d, f, t, charset);
  return out.str();
}

TEST(CharsetTest, Windows1250NamesShowDecodedInEveryFormat) {
  // Notepad's "ANSI" on a Hungarian Windows: Előadó, Tárgy.
  const std::string input =
      "El\xF5"
      "ad\xF3,T\xE1rgy\nT\xE1rgy,Terem\n\n"
      "T\xE1rgy->Terem\n";
  const std::string eloado =
      "El\xC5\x91"
      "ad\xC3\xB3";
  for (const ExplainFormat format :
       {ExplainFormat::kText, ExplainFormat::kJson, ExplainFormat::kLatex,
        ExplainFormat::kHtml}) {
    // F5 occurs in no valid UTF-8 text, so under kAuto the names cannot pass as UTF-8 and are read
    // as Windows-1250.
    const std::string shown = Explain(input, format, Charset::kAuto);
    const std::string json_escaped = "El\\u0151ad\\u00f3";
    EXPECT_TRUE(shown.find(eloado) != std::string::npos ||
                (format == ExplainFormat::kJson &&
                 shown.find(json_escaped) != std::string::npos))
        << static_cast<int>(format) << "\n"
        << shown.substr(0, 600);
    // This looks for the four visible characters \xF5, the escaped form of a byte that was not
    // decoded, and not for the byte itself.
    EXPECT_EQ(shown.find("\\xF5"), std::string::npos)
        << static_cast<int>(format);
  }
  const std::string json = Explain(input, ExplainFormat::kJson, Charset::kAuto);
  // Beside the decoded names, JSON gives the input's own bytes in hex: E, l, F5, a, d, F3 become
  // 45 6c f5 61 64 f3. The match is on the first column, hence the opening bracket.
  EXPECT_NE(json.find("\"column_bytes\":[\"456cf56164f3\""), std::string::npos)
      << json.substr(0, 400);
  // Asked for Latin-1, the same byte is another letter.
  EXPECT_NE(Explain(input, ExplainFormat::kText, Charset::kLatin1)
                .find("El\xC3\xB5"
                      "ad\xC3\xB3"),
            std::string::npos);
  // UTF-8 names are shown as they are, with no bytes beside them.
  const std::string utf8 = Explain(
      "El\xC5\x91"
      "ad\xC3\xB3,T\n",
      ExplainFormat::kJson, Charset::kAuto);
  // The member is absent altogether here, not present with an empty list.
  EXPECT_EQ(utf8.find("column_bytes"), std::string::npos);
}

}  // namespace
}  // namespace lossless

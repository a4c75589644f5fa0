// The homework sections as the explanation gives them (--analyze): JSON
// members on worked inputs, read through the real readers, and the
// two-component rule against the chase's verdict on random inputs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "explain.h"
#include "pipeline.h"
#include "tableau.h"
#include "test_support.h"
#include "textbook.h"

namespace lossless {
namespace {

using Json = nlohmann::json;

// Reads `input` in the given notation, decides it and returns the JSON explanation with the
// analysis of `closures`. Each call builds its own decomposition, dependencies and tableau, so a
// caller's objects play no part in the result.
Json Analyzed(const std::string& input, Notation notation,
              std::vector<std::string> closures = {}) {
  dekompozicio d;
  fuggosegek f;
  // Declared out here because `settings` keeps only its address, which must still be good when
  // WriteExplanation runs, after the branch has ended.
  InputLayout layout;
  ExplainSettings settings;
  if (notation == Notation::kTextbook) {
    std::istringstream in(input);
    std::vector<Warning> warnings;
    Warning refusal;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; after a
    // failed read the run goes on.
    EXPECT_TRUE(ReadTextbook(in, d, f, &warnings, &refusal, Encoding::kLatin1,
                             &layout));
    settings.layout = &layout;
  } else {
    ReadText(input, d, f);
  }
  tableau t;
  Decide(d, f, t);
  std::ostringstream out;
  const AnalysisRequest request{std::move(closures), notation};
  settings.analysis = &request;
  WriteExplanation(out, ExplainFormat::kJson, d, f, t, Charset::kAuto,
                   Language::kEnglish, settings);
  return Json::parse(out.str());
}

// In the lecture note, A,D gains C by dependency 0 and then nothing more. C,E gains D by
// dependency 2 and A by dependency 4. B and E stand on no right side, so every key holds them, and
// as their closure is the whole schema, {B, E} is the only key. Component 3 is C,D,E with keys C,E
// and D,E: C->D breaks BCNF because C is no key, but D is in a key, so 3NF holds.
TEST(AnalysisExplainTest, WorkedInputs) {
  const struct {
    const char* name;
    const char* input;
    Notation notation;
    // Written in the case's own notation: AD and {C, E} are both sets of two names.
    std::vector<std::string> closures;
    const char* want;  // members of the JSON, as one object
  } kCases[] = {
      {"lecture note",
       R"(R(A,B,C,D,E)
AD
AB
BE
CDE
AE

A -> C
B -> C
C -> D
DE -> C
CE -> A
)",
       Notation::kTextbook,
       {"AD", "{C, E}"},
       R"({"closures": [
             {"of": ["A", "D"], "closure": ["A", "C", "D"],
              "steps": [{"dependency": 0, "added": ["C"]}], "complete": true},
             {"of": ["C", "E"], "closure": ["A", "C", "D", "E"],
              "steps": [{"dependency": 2, "added": ["D"]},
                        {"dependency": 4, "added": ["A"]}], "complete": true}],
           "preservation": {"preserved": false, "lost": [0, 1, 4],
                            "complete": true},
           "keys": {"keys": [["B", "E"]], "prime": ["B", "E"],
                    "complete": true},
           "normal_forms": [
             {"component": 0, "form": "BCNF", "violation": null,
              "complete": true},
             {"component": 1, "form": "BCNF", "violation": null,
              "complete": true},
             {"component": 2, "form": "BCNF", "violation": null,
              "complete": true},
             {"component": 3, "form": "3NF",
              "violation": {"left": ["C"], "right": ["D"], "dependency": 2},
              "complete": true},
             {"component": 4, "form": "BCNF", "violation": null,
              "complete": true}],
           "minimal_cover": {"dependencies": [
             {"left": ["A"], "right": ["C"], "dependency": 0},
             {"left": ["B"], "right": ["C"], "dependency": 1},
             {"left": ["C"], "right": ["D"], "dependency": 2},
             {"left": ["D", "E"], "right": ["C"], "dependency": 3},
             {"left": ["C", "E"], "right": ["A"], "dependency": 4}],
             "steps": [], "complete": true}})"},
      // A name that only a dependency uses (Z, D: columns after the
      // attributes, in order of first mention) is in closures but in no
      // key; an empty left side holds always, so the cover leaves Z out of
      // Z->D and A and B out of A,B->D, and drops the first of the two
      // that become -> D as redundant.
      {"two components",
       "A,B\nB,C\n\nB->C\n->Z\nZ->D\nA,B->D\n",
       Notation::kStrict,
       {"B"},
       R"({"two_components": {"common": ["B"], "closure": ["B", "C", "Z", "D"],
                              "lossless": true},
           "closures": [{"of": ["B"], "closure": ["B", "C", "Z", "D"],
              "steps": [{"dependency": 1, "added": ["Z"]},
                        {"dependency": 0, "added": ["C"]},
                        {"dependency": 2, "added": ["D"]}],
              "complete": true}],
           "preservation": {"preserved": false, "lost": [1, 2, 3],
                            "complete": true},
           "keys": {"keys": [["A", "B"]], "prime": ["A", "B"],
                    "complete": true},
           "normal_forms": [
             {"component": 0, "form": "BCNF", "violation": null,
              "complete": true},
             {"component": 1, "form": "BCNF", "violation": null,
              "complete": true}],
           "minimal_cover": {"dependencies": [
             {"left": ["B"], "right": ["C"], "dependency": 0},
             {"left": [], "right": ["Z"], "dependency": 1},
             {"left": [], "right": ["D"], "dependency": 3}],
             "steps": [
               {"kind": "extraneous", "dependency": 2, "right": ["D"],
                "attribute": ["Z"], "closure": ["Z", "D"]},
               {"kind": "extraneous", "dependency": 3, "right": ["D"],
                "attribute": ["A"], "closure": ["B", "C", "Z", "D"]},
               {"kind": "extraneous", "dependency": 3, "right": ["D"],
                "attribute": ["B"], "closure": ["Z", "D"]},
               {"kind": "redundant", "dependency": 2, "right": ["D"],
                "closure": ["Z", "D"]}],
             "complete": true}})"},
      // 2NF broken: A -> C with A a proper part of the key A,B; the schema
      // is the component.
      {"partial dependency", "A,B,C\n\nA->C\n", Notation::kStrict, {}, R"({
           "schema_normal_form": {"form": "1NF",
             "violation": {"left": ["A"], "right": ["C"], "dependency": 0},
             "complete": true},
           "normal_forms": [{"component": 0, "form": "1NF",
             "violation": {"left": ["A"], "right": ["C"], "dependency": 0},
             "complete": true}]})"},
      // Z runs to the end for a preserved dependency too, over as many
      // rounds as it takes: D -> A needs three, as R3, R2, R1 each wait for
      // the one after them; a trivial dependency is tested with no
      // growth.
      {"preservation rounds",
       "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\nA,B->A\n",
       Notation::kStrict,
       {},
       R"({"preservation": {"preserved": true, "lost": [], "tests": [
             {"dependency": 0, "preserved": true, "z": ["A", "B", "C", "D"],
              "growth": [{"component": 0, "round": 1, "added": ["B"]},
                         {"component": 1, "round": 1, "added": ["C"]},
                         {"component": 2, "round": 1, "added": ["D"]}],
              "rounds": 2},
             {"dependency": 1, "preserved": true, "z": ["A", "B", "C", "D"],
              "growth": [{"component": 0, "round": 1, "added": ["A"]},
                         {"component": 1, "round": 1, "added": ["C"]},
                         {"component": 2, "round": 1, "added": ["D"]}],
              "rounds": 2},
             {"dependency": 2, "preserved": true, "z": ["A", "B", "C", "D"],
              "growth": [{"component": 1, "round": 1, "added": ["B"]},
                         {"component": 2, "round": 1, "added": ["D"]},
                         {"component": 0, "round": 2, "added": ["A"]}],
              "rounds": 3},
             {"dependency": 3, "preserved": true, "z": ["A", "B", "C", "D"],
              "growth": [{"component": 2, "round": 1, "added": ["C"]},
                         {"component": 1, "round": 2, "added": ["B"]},
                         {"component": 0, "round": 3, "added": ["A"]}],
              "rounds": 4},
             {"dependency": 4, "preserved": true, "z": ["A", "B"],
              "growth": [], "rounds": 0}]},
           "schema_normal_form": {"form": "BCNF", "violation": null}})"},
      // The empty set as the input writes it, alone, in braces or beside
      // a name: its closure is what the empty left sides give.
      {"the empty set",
       "R(A,B,C)\nAB\nBC\nAC\n\n\xE2\x88\x85 -> A\nA -> B\n",
       Notation::kTextbook,
       {"\xE2\x88\x85", "{\xE2\x88\x85}", "\xE2\x88\x85, C"},
       R"({"closures": [
             {"of": [], "closure": ["A", "B"], "complete": true,
              "steps": [{"dependency": 0, "added": ["A"]},
                        {"dependency": 1, "added": ["B"]}]},
             {"of": [], "closure": ["A", "B"], "complete": true,
              "steps": [{"dependency": 0, "added": ["A"]},
                        {"dependency": 1, "added": ["B"]}]},
             {"of": ["C"], "closure": ["A", "B", "C"], "complete": true,
              "steps": [{"dependency": 0, "added": ["A"]},
                        {"dependency": 1, "added": ["B"]}]}]})"},
      // A --closure value with a name the input lacks is not answered: no
      // closure of the other names in its place.
      {"unknown name",
       "A,B\nB,C\nA,C\n\nA->B\n",
       Notation::kStrict,
       {"X,A", "A"},
       R"({"closures": [
             {"of": ["A"], "closure": null, "steps": [], "complete": true,
              "unknown": ["X"]},
             {"of": ["A"], "closure": ["A", "B"], "complete": true,
              "steps": [{"dependency": 0, "added": ["B"]}]}]})"},
  };
  for (const auto& row : kCases) {
    const Json got = Analyzed(row.input, row.notation, row.closures);
    const Json want = Json::parse(row.want);
    // A member that is an object is held to the fields the row gives.
    for (const auto& [key, value] : want.items()) {
      if (!value.is_object()) {
        EXPECT_EQ(got[key], value) << row.name << ": " << key;
        continue;
      }
      for (const auto& [field, wanted] : value.items())
        EXPECT_EQ(got[key][field], wanted)
            << row.name << ": " << key << "." << field;
    }
    EXPECT_EQ(got.contains("two_components"), want.contains("two_components"))
        << row.name;
  }
}

// Two components are lossless exactly when the closure of their common names holds all of one of
// them. For A,B and B,C with B->C, the closure of B is B,C, the whole second component. The chase
// reaches its verdict by another path, so agreement on random inputs tests both.
TEST(AnalysisExplainTest, TwoComponentRuleAgreesWithTheChase) {
  std::mt19937 random(2715);
  const std::string names = "ABCDEF";
  // Takes each of the six names with the given chance in percent, so 50 gives three on average. A
  // draw of nothing becomes A: an empty component line would end the list of components early.
  auto pick = [&](int percent) {
    std::string text;
    for (char name : names) {
      if (static_cast<int>(random() % 100) >= percent) continue;
      if (!text.empty()) text += ',';
      text += name;
    }
    return text.empty() ? std::string("A") : text;
  };
  for (int run = 0; run < 400; ++run) {
    std::string input = pick(50) + "\n" + pick(50) + "\n\n";
    // Zero to four dependencies. `pick` never returns an empty text, so empty left sides are made
    // here, about one in five. They matter because they can make components without a common name
    // lossless, as ->A does for A and B.
    for (int d = static_cast<int>(random() % 5); d > 0; --d)
      input += (random() % 5 == 0 ? std::string() : pick(25)) + "->" +
               pick(25) + "\n";
    dekompozicio d;
    fuggosegek f;
    ReadText(input, d, f);
    tableau t;
    Decide(d, f, t);
    const Json got = Analyzed(input, Notation::kStrict);
    ASSERT_EQ(got["two_components"]["lossless"], t.has_distinguished_row())
        << input;
  }
}

// The text explanation of the lecture-note homework (textbook notation,
// English), with --analyze and, where `compact`, --compact.
std::string AnalyzedText(bool compact) {
  std::istringstream in(
      "R(A,B,C,D,E)\nAD\nAB\nBE\nCDE\nAE\n\n"
      "A -> C\nB -> C\nC -> D\nDE -> C\nCE -> A\n");
  dekompozicio d;
  fuggosegek f;
  InputLayout layout;
  std::vector<Warning> warnings;
  Warning refusal;
  EXPECT_TRUE(
      ReadTextbook(in, d, f, &warnings, &refusal, Encoding::kLatin1, &layout));
  tableau t;
  Decide(d, f, t);
  const AnalysisRequest request{{"AD"}, Notation::kTextbook};
  ExplainSettings settings;
  settings.layout = &layout;
  settings.compact = compact;
  settings.analysis = &request;
  std::ostringstream out;
  WriteExplanation(out, ExplainFormat::kText, d, f, t, Charset::kAuto,
                   Language::kEnglish, settings);
  return out.str();
}

// The text of the explanation of `input` (strict notation) with
// --analyze, in `language`.
std::string AnalyzedStrict(const std::string& input, Language language,
                           std::vector<std::string> closures = {}) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  tableau t;
  Decide(d, f, t);
  const AnalysisRequest request{std::move(closures), Notation::kStrict};
  ExplainSettings settings;
  settings.analysis = &request;
  std::ostringstream out;
  WriteExplanation(out, ExplainFormat::kText, d, f, t, Charset::kAuto, language,
                   settings);
  // Sentences read across the lines they are wrapped into.
  std::string text = out.str();
  for (std::size_t at; (at = text.find("\n       ")) != std::string::npos;)
    text.replace(at, text.find_first_not_of(' ', at + 1) - at, " ");
  return text;
}

// Dependencies are quoted as the input writes them, whatever the analyses
// read: a trivial part (B of A,B -> B) is said to be left out, never
// dropped unsaid; the left side keeps its order; names of one letter run
// together (AB -> C) as the course writes them, and any longer name keeps
// the separators.
TEST(AnalysisExplainTest, DependenciesAreQuotedAsWritten) {
  const struct {
    const char* name;
    const char* input;
    Language language;
    std::vector<std::string> held;
    std::vector<std::string> left_out;
  } kCases[] = {
      {"trivial parts",
       "A,B\nB,C\n\nA,B->A\nB->B,C\n",
       Language::kEnglish,
       {("(1) AB \xE2\x86\x92 A: trivial (its right side is part of its "
         "left), so it always holds and is preserved"),
        "(2) B \xE2\x86\x92 BC: preserved, as {B, C} \xE2\x8A\x86 Z",
        ("     - (1) AB \xE2\x86\x92 A: trivial, it always holds; left out "
         "of the minimal cover\n"),
        ("     - (2) B \xE2\x86\x92 B: trivial, it always holds; left out of "
         "the minimal cover\n     - (2) B \xE2\x86\x92 C\n"),
        "The minimal cover:\n     - (2) B \xE2\x86\x92 C\n"},
       {"\xE2\x86\x92 {}", "(1) A, B"}},
      {"the order written, in Hungarian",
       "Id\xC5\x91pont,Terem,T\xC3\xA1rgy\n\nTerem,Id\xC5\x91pont->"
       "T\xC3\xA1rgy\nT\xC3\xA1rgy,Id\xC5\x91pont,Terem->Terem\n",
       Language::kHungarian,
       {("(1) Terem, Id\xC5\x91pont \xE2\x86\x92 T\xC3\xA1rgy: "
         "megőrződik"),
        ("(2) T\xC3\xA1rgy, Id\xC5\x91pont, Terem \xE2\x86\x92 Terem: "
         "triviális")},
       {"(1) Id\xC5\x91pont, Terem", "Id\xC5\x91pontTerem"}},
      {"a name of two letters",
       "A1,B\nB,C\n\nA1,B->C\n",
       Language::kEnglish,
       {"(1) A1, B \xE2\x86\x92 C"},
       {"A1B"}},
  };
  for (const auto& row : kCases) {
    const std::string text = AnalyzedStrict(row.input, row.language);
    for (const std::string& piece : row.held)
      EXPECT_NE(text.find(piece), std::string::npos)
          << row.name << ": " << piece << "\n"
          << text;
    for (const std::string& piece : row.left_out)
      EXPECT_EQ(text.find(piece), std::string::npos)
          << row.name << ": " << piece;
  }
}

// The homework sections' sentences where the first readings of a
// teacher found them short of a lecture note: both conditions of the
// two-component rule, an empty rest said to hold trivially, every visit of
// Z for a lost dependency with the round that ends it, the violation an
// input dependency and why 3NF still holds, no dependencies and the empty
// key said plainly, and a closure's growing set.
TEST(AnalysisExplainTest, HomeworkSentencesReadAsALectureNote) {
  const struct {
    const char* name;
    const char* input;
    Language language;
    std::vector<std::string> closures;
    std::vector<std::string> held;  // in this order
    std::vector<std::string> left_out;
  } kCases[] = {
      {"the rule, both conditions",
       "A,B\nB,C\n\nB->C\n",
       Language::kHungarian,
       {},
       {"R1 \xE2\x88\xAA R2 = R teljesül. R1 \xE2\x88\xA9 R2 = {B}, és "
        "{B}\xE2\x81\xBA = {B, C}. A lezárt tartalmazza R2 többi "
        "attribútumát: {B}\xE2\x81\xBA \xE2\x8A\x87 R2 \xE2\x88\x92 R1 = "
        "{C}, vagyis R1 \xE2\x88\xA9 R2 \xE2\x86\x92 R2 \xE2\x88\x92 R1, így "
        "a felbontás veszteségmentes, ahogy a Chase-teszt is mutatta."},
       {"tehát R1", "A felbontás tehát veszteségmentes"}},
      {"the rule, an empty rest",
       "A,B\nA,B,C\n\nA->C\n",
       Language::kEnglish,
       {},
       {"R1 \xE2\x88\x92 R2 = \xE2\x88\x85, as every attribute of R1 is in "
        "R2 too, so R1 \xE2\x88\xA9 R2 \xE2\x86\x92 R1 \xE2\x88\x92 R2 holds "
        "trivially, and the decomposition is lossless, as the chase found."},
       {"the other attributes of R1"}},
      {"a lost dependency, visit by visit",
       "Utca,Irsz\nV\xC3\xA1ros,Irsz\n\nV\xC3\xA1ros,Utca->Irsz\n"
       "Irsz->V\xC3\xA1ros\n",
       Language::kHungarian,
       {},
       {"Utca \xE2\x86\x92 Irsz: elvész, mert Irsz \xE2\x88\x89 Z = {Utca,",
        "- 1. kör, R1: {Utca}\xE2\x81\xBA \xE2\x88\xA9 R1 = {Utca}, Z nem",
        "- 1. kör, R2: {V\xC3\xA1ros}\xE2\x81\xBA \xE2\x88\xA9 R2 =",
        "{V\xC3\xA1ros}, Z nem változik",
        "- Az\xC2\xA0\x31. kör nem változtat Z-n, így Z nem is nő tovább.",
        "- 1. kör, R2: {Irsz}\xE2\x81\xBA \xE2\x88\xA9 R2 = {Irsz,",
        "így Z = {Irsz, V\xC3\xA1ros}",
        "- A\xC2\xA0\x32. kör már nem változtat Z-n.",
        "a nem őrzött (elveszett) függőség: (1) V\xC3\xA1ros, Utca",
        "nem BCNF: (2) Irsz \xE2\x86\x92 V\xC3\xA1ros, ahol {Irsz} nem",
        "V\xC3\xA1ros viszont elsődleges attribútum, ezért ez a",
        "függőség a 3NF feltételét nem sérti"},
       {"elveszett) függőségek"}},
      {"no dependencies",
       "A,B\nB,C\n\n",
       Language::kHungarian,
       {},
       {"2 komponens, 3 attribútum, funkcionális függőség nincs",
        "Nincs funkcionális függőség, így nincs mit megőrizni: a felbontás "
        "függőségőrző.",
        "Nincs funkcionális függőség, így a minimális fedés is üres: "
        "\xE2\x88\x85."},
       {"0 funkcionális", "tehát függőségőrző", "egyetlen függőség sem marad",
        "A jobb oldalak szétbontása"}},
      {"the empty key",
       "A,B\nB,C\n\n->A,B,C\n",
       Language::kHungarian,
       {},
       {"Elsődleges attribútum nincs (az egyetlen kulcs az üres halmaz); nem "
        "elsődleges attribútumok: {A, B, C}."},
       {"hagyható el attribútum", "attribútum sem hagyható el"}},
      {"a closure's growing set",
       "A,B\nB,C\n\nA->B\nB->C\n",
       Language::kEnglish,
       {"A"},
       {"- start: {A}",
        "- by (1) A \xE2\x86\x92 B: {A} \xE2\x88\xAA {B} = {A, B}",
        "- by (2) B \xE2\x86\x92 C: {A, B} \xE2\x88\xAA {C} = {A, B, C}",
        "No attribute can be left out of the key:"},
       {" adds "}},
  };
  for (const auto& row : kCases) {
    std::string text = AnalyzedStrict(row.input, row.language, row.closures);
    // Sentences read across the lines they are wrapped into.
    for (std::size_t at; (at = text.find("\n   ")) != std::string::npos;) {
      const std::size_t next = text.find_first_not_of(' ', at + 1);
      text.replace(at, next - at, text[next] == '-' ? "\n" : " ");
      if (text[at] == '\n') ++at;
    }
    ExpectPieces(text, row.held, row.left_out, row.name);
  }
}

// The formulas' variables are set as each format sets a variable, and
// the sentences' closure mark as that of the sets: X, Z and Rᵢ in italics
// in LaTeX and HTML as the symbols' indices are.
TEST(AnalysisExplainTest, FormulasSetTheirVariablesAsTheFormatDoes) {
  const struct {
    ExplainFormat format;
    std::vector<std::string> held;
  } kCases[] = {
      {ExplainFormat::kText,
       {"Z := X to start; then for each component R\xE1\xB5\xA2, Z := Z "
        "\xE2\x88\xAA ((Z \xE2\x88\xA9 R\xE1\xB5\xA2)\xE2\x81\xBA"}},
      {ExplainFormat::kLatex,
       {"$Z$ := $X$ to start; then for each component $R_i$",
        "(($Z$ $\\cap$ $R_i$)$^+$ $\\cap$ $R_i$)", "in BCNF when"}},
      {ExplainFormat::kHtml,
       {"<i>Z</i> := <i>X</i> to start; then for each component "
        "<i>R</i><sub><i>i</i></sub>",
        "((<i>Z</i> \xE2\x88\xA9 <i>R</i><sub><i>i</i></sub>)<sup>+</sup>"}},
  };
  for (const auto& row : kCases) {
    dekompozicio d;
    fuggosegek f;
    ReadText("A,B\nB,C\n\nB->C\n", d, f);
    tableau t;
    Decide(d, f, t);
    const AnalysisRequest request{{}, Notation::kStrict};
    ExplainSettings settings;
    settings.analysis = &request;
    std::ostringstream out;
    WriteExplanation(out, row.format, d, f, t, Charset::kAuto,
                     Language::kEnglish, settings);
    ExpectPieces(out.str(), row.held, {"{var_"},
                 std::to_string(static_cast<int>(row.format)));
  }
}

// An answer key gives every section's results and none of their
// derivations; the full explanation gives both.
TEST(AnalysisExplainTest, AnAnswerKeyGivesTheResultsWithoutDerivations) {
  const std::string compact = AnalyzedText(true);
  const std::string full = AnalyzedText(false);
  const char* const kLost =
      "A \xE2\x86\x92 C; (2) B \xE2\x86\x92 C; (5) CE \xE2\x86\x92 A.";
  for (const char* result : {
           "{A, D}\xE2\x81\xBA = {A, C, D}\n",
           "The key of the schema: {B, E}.\n",
           "Prime attributes (those in some key): {B, E}",
           kLost,
           "R4(C, D, E): 3NF; keys: {C, E}, {D, E}\n",
           "The schema itself, R(A, B, C, D, E): 1NF; key: {B, E}\n",
           "     - CE \xE2\x86\x92 A\n",
       }) {
    EXPECT_NE(compact.find(result), std::string::npos) << result << compact;
  }
  for (const char* derivation : {
           "{A, D}\xE2\x81\xBA = {A, C, D}:",      // a derivation follows
           "as {B, E}\xE2\x81\xBA",                // a key's closure
           "not in BCNF",                          // the violating dependency
           "R4: {C}\xE2\x81\xBA \xE2\x88\xA9 R4",  // the growth of Z
           "The right sides split",                // the cover's first step
       }) {
    EXPECT_EQ(compact.find(derivation), std::string::npos) << derivation;
    EXPECT_NE(full.find(derivation), std::string::npos) << derivation << full;
  }
}

}  // namespace
}  // namespace lossless

// The textbook notation's grammar, form by form: each row an input as a
// student or a lecture note writes it and what it must read (the
// components and dependencies, in the strict echo, and the verdict), or
// the error and its line. The strict reading of the same bytes is in the
// second table: its output and its warnings stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "test_support.h"

namespace lossless {
namespace {

// The verdict as the tool prints it in UTF-8: the bytes C3 A9 are é, so the text is 16 bytes long.
// The runs that compare against it pass --encoding=utf-8 to match. The strict table at the end of
// these tests expects the single byte E9 in the same place and spells its verdicts out itself. The
// escape \xA9 can stand directly before the g because g is no hexadecimal digit, so the escape
// ends there.
const char kLossless[] = "vesztes\xC3\xA9gmentes";
// This text holds kLossless whole, after "nem ". A search for the lossless verdict would therefore
// also succeed on a lossy output, which is why the tests compare complete outputs for equality
// instead of looking for a piece.
const char kLossy[] = "nem vesztes\xC3\xA9gmentes";

// The output of a read: `components` and `dependencies` with '|' for
// their line ends.
std::string Output(std::string components, std::string dependencies,
                   const char* verdict) {
  // The loop goes over pointers so that the replacement edits the two parameters themselves; a
  // braced list of the strings would hold const copies, which cannot be changed. Both parameters
  // are passed by value, so the row that a caller passes in keeps its '|' and can be used again.
  for (std::string* text : {&components, &dependencies}) {
    // Each '|' becomes a line end, so "A,B|B,C" turns into the two lines A,B and B,C. An expected
    // name can therefore not contain '|' itself. The texts carry no '|' at their end, because the
    // return statement below adds the last line end.
    std::replace(text->begin(), text->end(), '|', '\n');
  }
  // The first "\n\n" ends the last component's line and adds the blank line between the sections.
  // With "A,B|B,C" and "B->C" the result is A,B / B,C / blank / B->C / blank / verdict. With no
  // dependencies there is no line to end, so the extra "\n" is left out and three line ends in a
  // row stand between the last component and the verdict. Nothing follows the verdict, not even a
  // line end.
  return components + "\n\n" + dependencies +
         (dependencies.empty() ? "" : "\n") + "\n" + verdict;
}

// The README's homework: AD, AB, BE, CDE, AE under A->C, B->C, C->D,
// DE->C, CE->A; lossless.
const char kComponents[] = "A,D|A,B|B,E|C,D,E|A,E";
// Worked by the chase over the columns A to E, with the rows AD, AB, BE, CDE, AE: A->C and B->C
// give rows 1, 2, 3 and 5 one common symbol for C. C->D then gives those rows a4. Now rows 3, 4
// and 5 agree on D and E, so D,E->C brings a3 from row 4, and C,E->A brings a1 from row 5. Row 3,
// the component BE, is then a1 a2 a3 a4 a5. Without C,E->A its A would stay b31, which is the
// lossy homework at the end of the table.
const char kDependencies[] = "A->C|B->C|C->D|D,E->C|C,E->A";

// The rows fill this struct by position. The components and dependencies are both strings, and the
// name and verdict are both character pointers, so two values in the wrong order still compile and
// show up as a failing comparison at run time.
struct Row {
  // This is printed when an expectation fails and has no part in the run. It is the quickest way
  // to find the row, so it should differ from the other names in the table.
  const char* name;
  // The input is a std::string and not a pointer because many rows build it at run time by adding
  // the shared dependency lines. The bytes are passed on as written. Some literals are cut in two
  // after an escape, such as "rel\xC3\xA1" "ci", because the c that follows is a hexadecimal digit
  // and would otherwise be taken into the escape.
  std::string input;
  // Names are joined by ',' without blanks, and the components come in the order in which the
  // input gives them, unsorted: the lines C, R2(A,B,C) and A,B are expected as "C|A,B,C|A,B". A
  // schema does not appear here, and neither does a component's own name such as R2.
  std::string components;  // '|' between lines
  // There is one entry for each dependency that the text states, repeats included: a text that
  // states D -> E four times is expected to give D->E four times. An empty left side is written as
  // "->C", and an empty string means that the input holds no dependency.
  std::string dependencies;
  // This is kLossless or kLossy, compared as text at the end of the output. It has to follow from
  // the expected components and dependencies together with the schema of the input, if it has one.
  const char* verdict;
};

// Each row is run through the whole tool, from the input bytes to the printed verdict, so the
// reading, the echo and the decision are checked together. The echo shows how the text was cut:
// "AD AB" must come back as the two lines A,D and A,B, while "emp, dept" must come back as one
// line with two names. That makes the expected output the same for many layouts of one task.
TEST(TextbookFormsTest, EveryFormReadsWhatItWrites) {
  // These are the homework's dependencies as a student writes them, with DE and CE as runs of
  // letters; the echo has to cut them into D,E and C,E as kDependencies shows. It is a std::string
  // so that a row can write "literal" + fds, since two plain literals cannot be added with +. It
  // ends in a line end, so whatever is appended after it starts a new line.
  const std::string fds = "A -> C\nB -> C\nC -> D\nDE -> C\nCE -> A\n";
  // A schema leaves no trace in the echo, but it can change the verdict. With AB, BC and B -> C,
  // the schema R = (A, B, C) is expected lossless, while R = {A, B, C, D} is expected lossy: D is
  // in no component, so no row of the tableau can get the distinguished symbol for it. When adding
  // a row with a schema, check that the components cover it before writing down the verdict.
  const Row rows[] = {
      // Several components on one line.
      {"runs separated by commas", "AD, AB, BE, CDE, AE\n" + fds, kComponents,
       kDependencies, kLossless},
      {"runs separated by semicolons", "AD; AB; BE; CDE; AE\n" + fds,
       kComponents, kDependencies, kLossless},
      {"runs separated by blanks", "AD AB BE CDE AE\n" + fds, kComponents,
       kDependencies, kLossless},
      {"decomposition set d", "d = {AD, AB, BE, CDE, AE}\n" + fds, kComponents,
       kDependencies, kLossless},
      {"decomposition set rho, parentheses",
       "\xCF\x81 = (AD, AB, BE, CDE, AE)\n" + fds, kComponents, kDependencies,
       kLossless},
      {"braced groups on one line",
       "{A,D}, {A,B}, {B,E}, {C,D,E}, {A,E}\n" + fds, kComponents,
       kDependencies, kLossless},
      {"named components on one line",
       "R1(A,D), R2(A,B), R3(B,E), R4(C,D,E), R5(A,E)\n" + fds, kComponents,
       kDependencies, kLossless},
      {"decomposition set over lines",
       "d = {\n  AD,\n  AB,\n  BE,\n  CDE,\n  AE\n}\n" + fds, kComponents,
       kDependencies, kLossless},
      {"LaTeX set", "$\\rho = \\{AD, AB, BE, CDE, AE\\}$\n" + fds, kComponents,
       kDependencies, kLossless},
      // Several dependencies on one line, and sets of them.
      {"dependency set F",
       "AD\nAB\nBE\nCDE\nAE\nF = {A -> C, B -> C, C -> D, DE -> C, CE -> A}\n",
       kComponents, kDependencies, kLossless},
      {"dependencies separated by semicolons",
       "AD\nAB\nBE\nCDE\nAE\nA -> C; B -> C; C -> D; DE -> C; CE -> A\n",
       kComponents, kDependencies, kLossless},
      {"dependency set over lines",
       "AD, AB, BE, CDE, AE\nF = {\n  A -> C,\n  B -> C,\n  C -> D,\n"
       "  DE -> C,\n  CE -> A\n}\n",
       kComponents, kDependencies, kLossless},
      {"names separated by commas, dependencies by semicolons",
       "A,B\nB,C,D\n\nB -> C,D; A -> B\n", "A,B|B,C,D", "B->C,D|A->B",
       kLossless},
      {"dependencies joined by ',' where a side holds ','",
       "AB, BC, CD\nA,B -> C, C -> D\n", "A,B|B,C|C,D", "A,B->C|C->D", kLossy},
      {"the one cut that leaves no dependency trivial",
       "N\xC3\xA9v, Szak\nSzak, Kar\nN\xC3\xA9v -> Szak, Kar, Szak -> Kar\n",
       "N\xC3\xA9v,Szak|Szak,Kar", "N\xC3\xA9v->Szak,Kar|Szak->Kar", kLossless},
      // Blank lines carry no meaning.
      {"no blank line at all", "AD\nAB\nBE\nCDE\nAE\n" + fds, kComponents,
       kDependencies, kLossless},
      {"blank lines everywhere",
       "\n\nAD\n\nAB\nBE\n\n\nCDE\nAE\n\n\nA -> C\n\nB -> C\nC -> D\n\n"
       "DE -> C\n\n\nCE -> A\n\n",
       kComponents, kDependencies, kLossless},
      {"a dependency before a component", "AB\nA -> C\nBC\n", "A,B|B,C", "A->C",
       kLossy},
      // Decorations.
      {"title, headers and bullets",
       "3. h\xC3\xA1zi feladat\n\nKomponensek:\n- AD\n- AB\n- BE\n- CDE\n"
       "- AE\nF\xC3\xBCgg\xC5\x91s\xC3\xA9gek:\n" +
           fds,
       kComponents, kDependencies, kLossless},
      {"numbering and labels",
       "Feladat\na)\n1. AD\n2. AB\n3) BE\n4) CDE\n(5) AE\nFD:\nf1: A -> C\n"
       "f2: B -> C\nf3: C -> D\nf4: DE -> C\nf5: CE -> A\n",
       kComponents, kDependencies, kLossless},
      {"labels with data", "R1: A, B\nR2: B, C\nFD: B -> C\n", "A,B|B,C",
       "B->C", kLossless},
      {"LaTeX items",
       "\\begin{itemize}\n\\item $AB$\n\\item $BC$\n"
       "\\end{itemize}\n$B \\to C$\n",
       "A,B|B,C", "B->C", kLossless},
      {"trailing marks", "A, B,\nB, C;\nB -> C.\n", "A,B|B,C", "B->C",
       kLossless},
      {"comments of every kind",
       "# h\xC3\xA1zi\n% LaTeX\n// C\n-- 2. feladat\n/* a block\n   over lines "
       "*/ AB\nBC // the second\nB -> C -- the dependency\n",
       "A,B|B,C", "B->C", kLossless},
      {"HTML comments and struck-out text",
       "<!-- the task -->\nAB, BC\n<!-- B -> A\n  over lines -->\n"
       "B -> C\n~~C -> A~~\nF = {~~A -> C,~~ B -> C}\n",
       "A,B|B,C", "B->C|B->C", kLossless},
      {"a Markdown heading that holds the schema",
       "# R(A,B,C,D)\n## H\xC3\xA1zi feladat\nAB, BC\nB -> C\n", "A,B|B,C",
       "B->C", kLossy},
      {"question and summary lines",
       "R1(A,B)\nR2(B,C)\nahol R = R1 \xE2\x88\xAA R2\nB -> C\n"
       "Vesztes\xC3\xA9gmentes-e a felbont\xC3\xA1s?\n",
       "A,B|B,C", "B->C", kLossless},
      {"a reference to components defined before",
       "R1(A,B)\nR2(B,C)\n\xCF\x81 = {R1, R2}\nB -> C\n", "A,B|B,C", "B->C",
       kLossless},
      // Arrows.
      {"every arrow",
       "AB, BC, CD, DE, EF, FG, GH, HI, IJ, JK, KL, LM, MN, NO, OP, PQ\n"
       "A --> B\nB => C\nC ==> D\nD \xE2\x86\x92 E\nE \xE2\x9F\xB6 F\n"
       "F \xE2\x87\x92 G\nG \xE2\x9F\xB9 H\nH \xE2\x88\x92> I\n"
       "I \xE2\x80\x94> J\nJ \xE2\x86\xA6 K\n$K \\to L$\nL \\rightarrow M\n"
       "M \\Rightarrow N\n$N \\longrightarrow O$\nO -> P\nP->Q\n",
       "A,B|B,C|C,D|D,E|E,F|F,G|G,H|H,I|I,J|J,K|K,L|L,M|M,N|N,O|O,P|P,Q",
       "A->B|B->C|C->D|D->E|E->F|F->G|G->H|H->I|I->J|J->K|K->L|L->M|M->N|"
       "N->O|O->P|P->Q",
       kLossless},
      {"sides in braces, parentheses and LaTeX braces",
       "AB\nBC\nCD\n{A} -> {B}\n(B) -> (C)\n\\{C\\} -> \\{D\\}\n",
       "A,B|B,C|C,D", "A->B|B->C|C->D", kLossless},
      {"the empty set as a side", "AB\nBC\n\xE2\x88\x85 -> C\n", "A,B|B,C",
       "->C", kLossless},
      // Schema forms.
      {"schema R = {...}", "R = {A, B, C, D}\nAB\nBC\nB -> C\n", "A,B|B,C",
       "B->C", kLossy},
      {"schema R = (...)", "R = (A, B, C)\nAB\nBC\nB -> C\n", "A,B|B,C", "B->C",
       kLossless},
      {"schema R[...]", "R[A, B, C]\nAB\nBC\nB -> C\n", "A,B|B,C", "B->C",
       kLossless},
      {"schema after Legyen, with a period",
       "Legyen R(A, B, C, D).\nAB\nBC\nCD\nB -> C\nC -> D\n", "A,B|B,C|C,D",
       "B->C|C->D", kLossless},
      {"schema in a sentence that goes on after a comma",
       "Legyen R(A, B, C, D) rel\xC3\xA1"
       "ci\xC3\xB3s\xC3\xA9ma, \xC3\xA9s\n"
       "\xCF\x81 = {AB, BCD}\nF = {B -> CD}\n",
       "A,B|B,C,D", "B->C,D", kLossless},
      {"schema R0 before R1, R2", "R0(A,B,C,D)\nR1(A,B)\nR2(C,D)\nB -> C\n",
       "A,B|C,D", "B->C", kLossy},
      {"schema R1 before R11, R12", "R1(A,B,C)\nR11(A,B)\nR12(B,C)\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"schema R before R1, R2, not covered",
       "R(A,B,C,D)\nR1(A,B)\nR2(B,C)\nB -> C\n", "A,B|B,C", "B->C", kLossy},
      {"named line after a component is a component", "C\nR2(A,B,C)\nA,B\n\n",
       "C|A,B,C|A,B", "", kLossless},
      {"schema R0 with a component name outside it",
       "R0(A,B,C,D)\nR1(A,B)\nR2(C,D,E)\nA -> B\nC -> E\n", "A,B|C,D,E",
       "A->B|C->E", kLossy},
      {"an indexed decomposition set",
       "R(A,B,C,D,E)\n\xCF\x81\xE2\x82\x81 = {AB, BCD, DE}\n"
       "F = {A -> C, B -> D}\n",
       "A,B|B,C,D|D,E", "A->C|B->D", kLossy},
      {"a set of runs under a name of no decomposition",
       "R(A,B,C)\np = {AB, BC}\nF = {A -> B}\n", "A,B|B,C", "A->B", kLossy},
      {"a set of runs under a Greek letter of no decomposition",
       "R(A,B,C)\n\xCF\x86 = {AB, BC}\nF = {B -> C}\n", "A,B|B,C", "B->C",
       kLossless},
      {"an unnamed braced set of runs", "R(A,B,C,D)\n{AB, BC, CD}\nA -> B\n",
       "A,B|B,C|C,D", "A->B", kLossy},
      {"a set chooses among the defined components",
       "R(A,B,C)\nR1(A,B)\nR2(B,C)\nR3(A,C)\n\xCF\x81 = {R1, R2}\nA -> C\n",
       "A,B|B,C", "A->C", kLossy},
      {"a line of the solution is no data",
       "R(A,B,C,D)\nd = {AB, CD}\nA -> B\nKulcsok: {A, C}\n", "A,B|C,D", "A->B",
       kLossy},
      {"Windows-1250 bullets, dash and dash arrow",
       "R(A,B,C)\n\x95 A, B\n\x96 B, C\n\nB \x97> C\n", "A,B|B,C", "B->C",
       kLossless},
      {"an accent written as a combining mark",
       "Ne\xCC\x81v, Szak\nN\xC3\xA9v, Kar\nN\xC3\xA9v -> Kar\n",
       "N\xC3\xA9v,Szak|N\xC3\xA9v,Kar", "N\xC3\xA9v->Kar", kLossless},
      {"the schema named again in the question",
       "R(A,B,C,D)\nd = {AB, CD}\nA -> B\nIs the R(A,B,C,D) split lossless?\n",
       "A,B|C,D", "A->B", kLossy},
      {"components named with a subscript",
       "R(A,B,C)\nR_{1,2}(A,B)\n"
       "R_{3}(B,C)\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"first named line is a component: S, T", "S(A,B)\nT(B,C)\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"first named line is a component: EMP, PROJ",
       "EMP(emp, dept)\nPROJ(emp, proj)\nemp -> dept\n", "emp,dept|emp,proj",
       "emp->dept", kLossless},
      {"schema written after the components", "AB\nBC\nR(A,B,C)\nA -> B\n",
       "A,B|B,C", "A->B", kLossy},
      {"schema written after named components",
       "R1(A,B)\nR2(B,C)\nR(A,B,C)\nB -> C\n", "A,B|B,C", "B->C", kLossless},
      {"schema written after the decomposition set",
       "\xCF\x81 = {AB, BC}\nR(A,B,C)\nB -> C\n", "A,B|B,C", "B->C", kLossless},
      {"schema written after a set of defined components",
       "R1(A,B)\nR2(B,C)\n\xCF\x81 = {R1, R2}\nR(A,B,C,D)\nB -> C\n", "A,B|B,C",
       "B->C", kLossy},
      {"a first relation before a single other is a component",
       "S(A,B,C)\nT(B,C)\nB -> C\n", "A,B,C|B,C", "B->C", kLossless},
      {"sibling that holds everything is a component",
       "R1(A,B,C)\nR2(B,C)\nB -> C\n", "A,B,C|B,C", "B->C", kLossless},
      // Names.
      {"primes kept", "A', B\nB, C''\nB -> C''\n", "A',B|B,C''", "B->C''",
       kLossless},
      {"subscripts kept",
       "R_1(A_1, B)\nR_{2}(B, C\xE2\x82\x81)\nB -> C\xE2\x82\x81\n",
       "A_1,B|B,C\xE2\x82\x81", "B->C\xE2\x82\x81", kLossless},
      {"blank-separated words are names",
       "N\xC3\xA9v Szak\nSzak Tansz\xC3\xA9k\nSzak -> Tansz\xC3\xA9k\n",
       "N\xC3\xA9v,Szak|Szak,Tansz\xC3\xA9k", "Szak->Tansz\xC3\xA9k",
       kLossless},
      {"lower-case words", "emp, dept\ndept, mgr\n\ndept -> mgr\n",
       "emp,dept|dept,mgr", "dept->mgr", kLossless},
      {"named components with letter runs and DE",
       "R1(A,D)\nR2(A,B)\nR3(B,E)\nR4(C,D,E)\nR5(A,E)\n" + fds, kComponents,
       kDependencies, kLossless},
      {"run beside its letters is letters", "A, B, C\nBC\nA -> B\n",
       "A,B,C|B,C", "A->B", kLossless},
      {"run beside words is a word", "EMP, dept\ndept, MGR\ndept -> MGR\n",
       "EMP,dept|dept,MGR", "dept->MGR", kLossless},
      {"run that is a schema attribute is a word",
       "R(A, B, EMP)\nA, EMP\nEMP, B\nEMP -> B\n", "A,EMP|EMP,B", "EMP->B",
       kLossless},
      // Indexed letters in runs, in each way of writing an index.
      {"run of letters with digits", "R(A1, A2, B)\nA1A2, A2B\nA2 -> B\n",
       "A1,A2|A2,B", "A2->B", kLossless},
      {"run of letters with _ indices",
       "R(A_1, A_2, B)\nA_1A_2, A_2B\nA_2 -> B\n", "A_1,A_2|A_2,B", "A_2->B",
       kLossless},
      {"run of letters with braced indices",
       "R(A_{1}, A_{12}, B)\nA_{1}A_{12}\nA_{12}B\nA_{1} -> B\n",
       "A_{1},A_{12}|A_{12},B", "A_{1}->B", kLossy},
      {"run of letters with subscript digits",
       "R(A\xE2\x82\x81, A\xE2\x82\x82, B)\nA\xE2\x82\x81"
       "A\xE2\x82\x82, A\xE2\x82\x82"
       "B\nA\xE2\x82\x82 -> B\n",
       "A\xE2\x82\x81,A\xE2\x82\x82|A\xE2\x82\x82,B", "A\xE2\x82\x82->B",
       kLossless},
      {"indexed run in a dependency", "A_1, A_2, C\nA_1, A_2, B\nA_1A_2 -> B\n",
       "A_1,A_2,C|A_1,A_2,B", "A_1,A_2->B", kLossless},
      // Lower-case letters: runs are cut where one-letter lower-case names
      // stand beside them and each run holds one of them; otherwise they
      // stay words.
      {"lower-case runs separated by commas", "ab, bc\nb -> c\n", "a,b|b,c",
       "b->c", kLossless},
      {"lower-case runs separated by blanks", "ab bc\nb -> c\n", "a,b|b,c",
       "b->c", kLossless},
      {"lower-case runs in a set", "d = {ab, bcd}\nF = {b -> cd; b -> d}\n",
       "a,b|b,c,d", "b->c,d|b->d", kLossless},
      {"lower-case runs under a schema", "R(a,b,c)\nab\nbc\nb -> c\n",
       "a,b|b,c", "b->c", kLossless},
      {"lower-case runs, lossy", "ab, bc\na -> b\n", "a,b|b,c", "a->b", kLossy},
      {"lower-case title beside lower-case runs", "the end\nab, bc\na -> b\n",
       "a,b|b,c", "a->b", kLossy},
      {"lower-case words beside a one-letter name stay words",
       "{dept, emp}, {emp, x}\nx -> dept\n", "dept,emp|emp,x", "x->dept",
       kLossy},
      {"mixed case stays a word beside a run of letters", "aB, bc\nb -> c\n",
       "aB,b,c", "b->c", kLossless},
      {"blank-separated lower-case names on a side",
       "{emp, dept}, {dept, mgr}\ndept -> mgr emp\n", "emp,dept|dept,mgr",
       "dept->mgr,emp", kLossless},
      {"';' between the single names of a side", "AB, BC\nB -> A;C\n",
       "A,B|B,C", "B->A,C", kLossless},
      // Typographic primes, old Mac line ends.
      {"typographic apostrophe and prime as primes",
       "A\xE2\x80\x99, B\nA', C\nA\xE2\x80\xB2 -> B\n", "A',B|A',C", "A'->B",
       kLossless},
      {"the code page's apostrophe as a prime", "A\x92, B\nA', C\nA' -> B\n",
       "A',B|A',C", "A'->B", kLossless},
      {"a double prime", "A\xE2\x80\xB3, B\nA'', C\nA'' -> B\n", "A'',B|A'',C",
       "A''->B", kLossless},
      {"lines ended by a carriage return alone", "AB, BC\rB -> C\r", "A,B|B,C",
       "B->C", kLossless},
      {"a carriage return alone, lossy", "AB\rBC\r\rC -> B\r", "A,B|B,C",
       "C->B", kLossy},
      // Lines of the solution hold no data, whatever their label says.
      {"a labelled key",
       "d = {AB, CD}\nF = {A -> B}\nJel\xC3\xB6lt kulcs: AC\n", "A,B|C,D",
       "A->B", kLossy},
      {"a key in words", "d = {AB, CD}\nA -> B\nAz R kulcsa: AC\n", "A,B|C,D",
       "A->B", kLossy},
      {"a key assigned", "d = {AB, CD}\nA -> B\nKulcs = {AC}\n", "A,B|C,D",
       "A->B", kLossy},
      {"a key with its ending in brackets", "Kulcs(ok): AC\nAB, BC\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"a closure", "AB, BC, CD\nB -> C\n(AC)\xE2\x81\xBA = ABCD\n",
       "A,B|B,C|C,D", "B->C", kLossy},
      {"closures and intersections of the solution",
       "R(A,B,C,D,E)\n\xCF\x81 = {AB, BC, CD, DE}\nF = {B -> C, C -> D}\n"
       "{B}+ = {B, C, D}\nB\xE2\x81\xBA = {B, C, D}\n"
       "F+ = {B -> C, B -> D}\nR1 \xE2\x88\xA9 R2 = B\n"
       "Metszet: R1 \xE2\x88\xA9 R2 = {B}\n",
       "A,B|B,C|C,D|D,E", "B->C|C->D", kLossy},
      {"a normal form's decomposition",
       "d = {AB, CD}\nA -> B\n3NF: AB, CD, AC\n", "A,B|C,D", "A->B", kLossy},
      // More list markers.
      {"Word's o bullet", "AB\no BC\nCD\nB -> C\nC -> D\n", "A,B|B,C|C,D",
       "B->C|C->D", kLossless},
      {"numbers without a dot", "1 AB\n2 BC\nB -> C\n", "A,B|B,C", "B->C",
       kLossless},
      {"numbers in square brackets", "[1] AB\n[2] BC\nB -> C\n", "A,B|B,C",
       "B->C", kLossless},
      {"a decimal number", "AB, BC\n1.1 B -> C\n", "A,B|B,C", "B->C",
       kLossless},
      {"Markdown's bold", "**R(A,B,C)**\nAB\nBC\nB -> C\n", "A,B|B,C", "B->C",
       kLossless},
      // A decomposition set in the question.
      {"a set asked about",
       "R(A,B,C,D)\nF = {A -> B}\nVesztes\xC3\xA9gmentes-e a "
       "\xCF\x81 = {AB, CD} felbont\xC3\xA1s?\n",
       "A,B|C,D", "A->B", kLossy},
      {"a decomposition by its label", "Felbont\xC3\xA1s: AB, BC\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      // What a PDF or a word processor makes of names and bullets.
      {"a soft hyphen",
       "Szak, Tan\xC2\xADsz\xC3\xA9k\nSzak, Kar\nSzak -> Kar\n",
       "Szak,Tansz\xC3\xA9k|Szak,Kar", "Szak->Kar", kLossless},
      {"a ligature",
       "Pro\xEF\xAC\x81l, N\xC3\xA9v\nProfil, Kar\nProfil -> Kar\n",
       "Profil,N\xC3\xA9v|Profil,Kar", "Profil->Kar", kLossless},
      {"an acute accent as a prime", "A\xC2\xB4, B\nA', C\nA' -> B\n",
       "A',B|A',C", "A'->B", kLossless},
      {"an underlined key", "R1(A\xCC\xB2,B)\nR2(B,C)\nB -> C\n", "A,B|B,C",
       "B->C", kLossless},
      {"a key underlined in LaTeX", "R1(\\underline{A},B)\nR2(B,C)\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"closures written otherwise",
       "AB, BC\nB -> C\nBC+ = BC\n(B)+ = {B, C}\n{B}\xE2\x81\xBA_F = {B,C}\n",
       "A,B|B,C", "B->C", kLossless},
      {"Symbol font bullets", "\xEF\x82\xB7 AB\n\xEF\x82\xB7 BC\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      // Lines of words: components where their names chain, titles where a
      // word of text stands beside components written otherwise.
      {"words whose names chain",
       "N\xC3\xA9v Szak\nSzak Kar\nKar D\xC3\xA9k\xC3\xA1n\nKar -> "
       "D\xC3\xA9k\xC3\xA1n\n",
       "N\xC3\xA9v,Szak|Szak,Kar|Kar,D\xC3\xA9k\xC3\xA1n",
       "Kar->D\xC3\xA9k\xC3\xA1n", kLossy},
      {"words whose names chain later",
       "N\xC3\xA9v Szak\nSzak Kar D\xC3\xA9k\xC3\xA1n\nKar -> "
       "D\xC3\xA9k\xC3\xA1n\n",
       "N\xC3\xA9v,Szak|Szak,Kar,D\xC3\xA9k\xC3\xA1n",
       "Kar->D\xC3\xA9k\xC3\xA1n", kLossy},
      {"lower-case words that chain", "emp dept\ndept mgr\nemp -> mgr\n",
       "emp,dept|dept,mgr", "emp->mgr", kLossy},
      {"a title beside components with commas",
       "Hallgat\xC3\xB3 nyilv\xC3\xA1ntart\xC3\xA1s\nHallgat\xC3\xB3, "
       "Szak\nSzak, Tansz\xC3\xA9k\nSzak -> Tansz\xC3\xA9k\n",
       "Hallgat\xC3\xB3,Szak|Szak,Tansz\xC3\xA9k", "Szak->Tansz\xC3\xA9k",
       kLossless},
      {"a title beside a written set",
       "R(A,B,C,D)\n\xCF\x81 = {AB, BC, CD}\nB -> A\nC -> D\nA "
       "felbont\xC3\xA1s vesztes\xC3\xA9gmentes.\n",
       "A,B|B,C|C,D", "B->A|C->D", kLossless},
      // The schema or a component written again is no new component.
      {"the schema restated",
       "R(A,B,C)\nR = ABC\n\xCF\x81 = {AB, BC}\nB -> C\n", "A,B|B,C", "B->C",
       kLossless},
      {"a component defined again alike", "R1(A,B)\nR2(B,C)\nR1 = BA\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"a set without a name in the question",
       "R(A,B,C,D)\nA -> B\nVesztes\xC3\xA9gmentes-e a {ABC, CD} "
       "felbont\xC3\xA1s?\n",
       "A,B,C|C,D", "A->B", kLossy},
      {"a set in a sentence",
       "R(A,B,C,D)\nA -> B\nVizsg\xC3\xA1lja meg, hogy a \xCF\x81 = {AB, CD} "
       "felbont\xC3\xA1s vesztes\xC3\xA9gmentes-e!\n",
       "A,B|C,D", "A->B", kLossy},
      {"a decomposition's name before the brackets of its components",
       "R(A,B,C,D)\nd(AB, BC, CD)\nB -> C\nC -> D\n", "A,B|B,C|C,D",
       "B->C|C->D", kLossless},
      {"a decomposition's name before brackets in a sentence",
       "R(A,B,C,D,E)\nAdott a \xCF\x81(AD, AB, BE, CDE) felbont\xC3\xA1s "
       "\xC3\xA9s F = {A -> C, B -> C}.\n",
       "A,D|A,B|B,E|C,D,E", "A->C|B->C", kLossy},
      {"a set without a name in a sentence of a decomposition",
       "R(A,B,C,D) with the FD set F = {A -> B, C -> D} is decomposed into "
       "{AB, CD, AC}.\n",
       "A,B|C,D|A,C", "A->B|C->D", kLossless},
      {"words before a set without a name",
       "R(A,B,C,D)\nDecomposition into {AB, CD, AC}\nA -> B\n", "A,B|C,D|A,C",
       "A->B", kLossy},
      // A capital letter alone is an attribute, not the article "a" or
      // the conjunction "s"; words of text before a left side are none.
      {"an attribute A on a left side of blank-separated names",
       "R(A,B,C,D)\n\xCF\x81 = {ABC, BD}\nC -> A, A B -> D\nS T -> A\n",
       "A,B,C|B,D", "C->A|A,B->D|S,T->A", kLossy},
      {"the attribute A before a conjunction and before '&'",
       "R(A,B,C,D)\nA \xC3\xA9s B\nB, C, D\nA \xC3\xA9s B -> D\nA & B -> C\n",
       "A,B|B,C,D", "A,B->D|A,B->C", kLossy},
      {"the article A that begins a sentence",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nA C -> D \xC3\xA9s a D -> E "
       "f\xC3\xBCgg\xC5\x91s\xC3\xA9gek adottak.\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"words of text before a left side",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nC -> D, also D -> E\n"
       "Moreover D -> E.\nThen, D -> E.\nTudjuk, hogy D -> E.\n",
       "A,B,C|C,D|D,E", "C->D|D->E|D->E|D->E|D->E", kLossless},
      {"an abbreviation's '.', a conjunction that ends the line",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nA -> B, ill. C -> D, "
       "\xC3\xA9s\n"
       "D -> E\n",
       "A,B,C|C,D|D,E", "A->B|C->D|D->E", kLossless},
      {"a label with its ending after a hyphen, runs that go on",
       "R(A,B,C,D,E)\nABC, CD \xC3\xA9s\nDE\nFF-ek: C -> D, D -> E\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"the capital A before a letter that takes 'az' is the attribute",
       "R(A,B,C,D,E)\nABC, CD, DE\nA E -> B f\xC3\xBCgg\xC5\x91s\xC3\xA9g "
       "teljes\xC3\xBCl.\nC -> D\n",
       "A,B,C|C,D|D,E", "A,E->B|C->D", kLossy},
      {"an example's row of two cells that begins with a capital alone",
       "AB, BC\nB -> C\n| A | B |\n", "A,B|B,C", "B->C", kLossless},
      {"an equation's number or a label after a dependency",
       "R(A,B,C,D)\nAB, BCD\nB -> C (1)\nC -> D (f2)\n", "A,B|B,C,D",
       "B->C|C->D", kLossless},
      {"a table of dependencies under a header that names the sides",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\n| Bal oldal | Jobb oldal |\n"
       "|---|---|\n| C | D |\n| D | E |\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"a TeX table of dependencies",
       "R(A,B,C,D)\nAB, BCD\n\\begin{tabular}{c|c}\nLHS & RHS \\\\\n"
       "\\hline\nB & C \\\\\n\\end{tabular}\n",
       "A,B|B,C,D", "B->C", kLossy},
      {"the name of a normal form as a title", "BCNF\nABC\nCD\nDE\nC -> D\n",
       "A,B,C|C,D|D,E", "C->D", kLossy},
      {"a title of capitals just before the schema",
       "EA\nR(A,B,C,D,E)\nABC\nCD\nDE\nC -> D\nA -> E\n", "A,B,C|C,D|D,E",
       "C->D|A->E", kLossy},
      {"a run beside a capital alone in a relation is a name",
       "R1(ID, A)\nR2(A, B, D)\nD -> B\n", "ID,A|A,B,D", "D->B", kLossy},
      {"a run that repeats a letter makes every run a name",
       "EMP(SSN, ENAME)\nDEPT(DNO, DNAME)\nDNO -> DNAME\n",
       "SSN,ENAME|DNO,DNAME", "DNO->DNAME", kLossy},
      {"a word before a left side that a component holds",
       "R(N\xC3\xA9v, Szak, Kar)\n\xCF\x81 = {{N\xC3\xA9v, Szak}, {Szak, "
       "Kar}}\n"
       "N\xC3\xA9v Szak -> Kar\n",
       "N\xC3\xA9v,Szak|Szak,Kar", "N\xC3\xA9v,Szak->Kar", kLossy},
      {"a set without brackets over lines ending in ','",
       "R(A,B,C,D)\n\xCF\x81 = AB,\n  BC,\n  CD\nB -> C\nC -> D\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"the solution after its header",
       "AB, BC\nA -> C\nMegold\xC3\xA1s:\nB -> A\n", "A,B|B,C", "A->C", kLossy},
      // Sentences that hold the statements, and markup around them.
      {"a schema and a dependency set in one sentence",
       "Legyen R(A,B,C,D) \xC3\xA9s F = {B -> C, B -> D}.\n"
       "\xCF\x81 = {AB, BCD}\n",
       "A,B|B,C,D", "B->C|B->D", kLossless},
      {"the whole task in one question",
       "Feladat: Adott R(A,B,C,D) \xC3\xA9s F = {A -> B, C -> D}. "
       "Vesztes\xC3\xA9gmentes-e \xCF\x81 = {AC, AB, CD}?\n",
       "A,C|A,B|C,D", "A->B|C->D", kLossless},
      {"statements separated by commas",
       "R(A,B,C), \xCF\x81 = {AB, BC}, F = {B -> C}\n", "A,B|B,C", "B->C",
       kLossless},
      {"components defined after ahol",
       "R(A,B,C,D)\n\xCF\x81 = (R1, R2), ahol R1 = AB, R2 = BCD\nB -> CD\n",
       "A,B|B,C,D", "B->C,D", kLossless},
      {"components named inside the set",
       "R(A,B,C,D,E)\n\xCF\x81 = { R1 = (A, B, C), R2 = (A, D, E) }\n"
       "A -> DE\n",
       "A,B,C|A,D,E", "A->D,E", kLossless},
      {"a Markdown quote, rule and code",
       "> R(A,B,C)\n> \xCF\x81 = {AB, BC}\n---\n```\n`B -> C`\n```\n",
       "A,B|B,C", "B->C", kLossless},
      {"LaTeX alignment",
       "AB, BC\n\\begin{align*}\nB &\\to C \\\\\n\\end{align*}\n", "A,B|B,C",
       "B->C", kLossless},
      {"conjunctions between items, an article before the data",
       "A komponensek ABC, CD \xC3\xA9s DE\n"
       "A f\xC3\xBCgg\xC5\x91s\xC3\xA9gek legyenek C -> D \xC3\xA9s D -> E\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"prose with marks that no data holds",
       "H\xC3\xA1zi feladat (hat\xC3\xA1rid\xC5\x91: m\xC3\xA1rc. 15.)\n"
       "Feladat (Ullman\xE2\x80\x93Widom)\nAB, BC\nB -> C\n(ez nem adott)\n"
       "A felbont\xC3\xA1s vesztes\xC3\xA9gmentes-e\n",
       "A,B|B,C", "B->C", kLossless},
      {"two labels on one line, as two columns of a page",
       "Komponensek: AB, BCD   F\xC3\xBCgg\xC5\x91s\xC3\xA9gek: B -> C, B -> "
       "D\n",
       "A,B|B,C,D", "B->C|B->D", kLossless},
      {"two English labels on one line",
       "Components: AB, BCD  Dependencies: B -> C\n", "A,B|B,C,D", "B->C",
       kLossy},
      {"numbers alone are a score or a page, not a component",
       "K\xC3\xA9rd\xC3\xA9s 2\nEl\xC3\xA9rhet\xC5\x91 pontsz\xC3\xA1m: "
       "1,00\nOldal: 12, 13\nR(A,B,C,D)\n"
       "AB, BC, CD\nB -> C\nC -> D\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"Markdown's bold and HTML's tags before a sentence",
       "**Feladat.** Legyen R(A,B,C,D,E,G) \xC3\xA9s \xCF\x81 = {ABC, CD, "
       "DE}.\n"
       "<b>F:</b> C -> D, D -> E\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossy},
      {"the schema last among relations of no number",
       "P(A,B)\nQ(B,C)\nR(A,B,C)\nC -> B\n", "A,B|B,C", "C->B", kLossy},
      {"a remark in brackets alone",
       "R(A,B,C,D)\nAB, BC, CD\n(opcion\xC3\xA1lis)\nB -> C\nC -> D\n"
       "(szerkesztve)\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"conjunctions between letters and in a group",
       "Hallgat\xC3\xB3(Neptun, N\xC3\xA9v, Szak, Tansz\xC3\xA9k)\n"
       "H1 = {Neptun, N\xC3\xA9v \xC3\xA9s Szak}\n"
       "H2 = {Szak \xC3\xA9s Tansz\xC3\xA9k}\nSzak -> Tansz\xC3\xA9k\n",
       "Neptun,N\xC3\xA9v,Szak|Szak,Tansz\xC3\xA9k", "Szak->Tansz\xC3\xA9k",
       kLossless},
      {"components joined by a conjunction",
       "A, B \xC3\xA9s C\nC \xC3\xA9s D\nC -> D\n", "A,B,C|C,D", "C->D",
       kLossless},
      {"a set of attributes, as for a closure, is no component",
       "R(A,B,C,D)\nAB, CD\nB -> C\nX = {B, C}\n", "A,B|C,D", "B->C", kLossy},
      {"bullets of a symbol font and capital roman numbers",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nF:\n\xC3\x98\tC -> D\n"
       "\xC2\xA7\tD -> E\nII. A -> B\n",
       "A,B,C|C,D|D,E", "C->D|D->E|A->B", kLossless},
      {"labelled sentences one after another",
       "A s\xC3\xA9ma: ABCDE. A felbont\xC3\xA1s: ABC, CD, DE. "
       "A f\xC3\xBCgg\xC5\x91s\xC3\xA9gek: C -> D, D -> E.\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"dependencies named in a sentence",
       "Tekints\xC3\xBCk az R(A,B,C,D,E) rel\xC3\xA1"
       "ci\xC3\xB3s\xC3\xA9m\xC3\xA1t, amelyen a C -> D, D -> E "
       "f\xC3\xBCgg\xC5\x91s\xC3\xA9gek teljes\xC3\xBClnek.\n"
       "Bontsuk fel R-t a \xCF\x81 = {ABC, CD, DE} szerint.\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"a sentence of word names and a dependency set after a colon",
       "Az R(A,B,C,D,E) s\xC3\xA9m\xC3\xA1t a \xCF\x81 = {ABC, CD, DE} "
       "felbont\xC3\xA1ssal bontottuk fel. Teljes\xC3\xBCl: C -> D, D -> E.\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"a remark of several words in a list is a sentence",
       "AB, BC\nB -> C\nNem, nem vesztes\xC3\xA9gmentes\n", "A,B|B,C", "B->C",
       kLossless},
      {"LaTeX's sections, items with options and braces by name",
       "\\section*{3. feladat}\n\\begin{itemize}\n"
       "\\item[a)] S\xC3\xA9ma: $\\mathcal{R}(A,B,C,D)$\n"
       "\\item[b)] $F=\\lbrace B\\to C, C\\to D \\rbrace$\n"
       "\\end{itemize}\n$\\rho = \\{AB, BC, CD\\}$\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"a table in LaTeX",
       "\\begin{tabular}{|l|l|}\n\\hline\nS\xC3\xA9ma & $R(A,B,C,D,E)$ "
       "\\\\\nFelbont\xC3\xA1s & $\\{ABC, CD, DE\\}$ \\\\\n"
       "F\xC3\xBCgg\xC5\x91s\xC3\xA9gek & $D \\to E$ \\\\\n"
       "\\hline\n\\end{tabular}\n",
       "A,B,C|C,D|D,E", "D->E", kLossy},
      {"a table in Markdown",
       "| S\xC3\xA9ma | R(A,B,C,D) |\n|---|---|\n"
       "| Felbont\xC3\xA1s | AB, BC, CD |\n"
       "| F\xC3\xBCgg\xC5\x91s\xC3\xA9gek | B -> C, C -> D |\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"escaped underscores and a conjunction after a comma",
       "R(A\\_1, A\\_2, A\\_3)\nA\\_1A\\_2, illetve A\\_2A\\_3\n"
       "A\\_2 -> A\\_3\n",
       "A_1,A_2|A_2,A_3", "A_2->A_3", kLossless},
      {"a table copied with tabs, labels in its first column",
       "S\xC3\xA9ma\tR(A,B,C,D)\nFelbont\xC3\xA1s\tAB, BC, CD\n"
       "F\xC3\xBCgg\xC5\x91s\xC3\xA9gek\tB -> C, C -> D\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"the answers of a quiz",
       "AB, BC\nB -> C\nV\xC3\xA1lasszon egyet:\na. Igen, "
       "vesztes\xC3\xA9gmentes\nb. Nem, nem vesztes\xC3\xA9gmentes\n",
       "A,B|B,C", "B->C", kLossless},
      {"an alignment of TeX with its equals signs",
       "\\begin{align*}\nR &= ABCD\\\\\n\\rho &= \\{AB, BC, CD\\}\\\\\n"
       "F &= \\{B\\to C,\\ C\\to D\\}\n\\end{align*}\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"an article before a label in the line",
       "AB, BC\nIndokold! A f\xC3\xBCgg\xC5\x91s\xC3\xA9gek:\nB -> C\n",
       "A,B|B,C", "B->C", kLossless},
      {"lower-case runs read one way on a line", "abc, cd, de\nd -> e\n",
       "a,b,c|c,d|d,e", "d->e", kLossy},
      {"lines of lower-case runs in any order", "abc\ncd\nde\nd -> e\n",
       "a,b,c|c,d|d,e", "d->e", kLossy},
      {"a remark's dependency is not given",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nF = {D -> E}\n"
       "UI: szerintem a C -> D is kellene, de nincs megadva.\n"
       "P\xC3\xA9lda: ha C -> D \xC3\xA9s D -> E, akkor C -> E is.\n",
       "A,B,C|C,D|D,E", "D->E", kLossy},
      {"what the solution needs is given",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\n"
       "Megold\xC3\xA1s el\xC5\x91tt: F = {C -> D, D -> E}\n",
       "A,B,C|C,D|D,E", "C->D|D->E", kLossless},
      {"groups one after another in a question",
       "Legyen R(A,B,C) \xC3\xA9s F = {B -> C}. Vesztes\xC3\xA9gmentes-e a "
       "{A,B}, {B,C} felbont\xC3\xA1s?\n",
       "A,B|B,C", "B->C", kLossless},
      {"the schema under its own header, after the rest",
       "F\xC3\xBCgg\xC5\x91s\xC3\xA9gek:\n  D -> E\nFelbont\xC3\xA1s:\n"
       "  ABC\n  CD\n  DE\nS\xC3\xA9ma:\n  ABCDE\n",
       "A,B,C|C,D|D,E", "D->E", kLossy},
      {"the schema after a set of runs under another name",
       "X = {ABC, CD, DE}\nF = {D -> E}\nR(A,B,C,D,E)\n", "A,B,C|C,D|D,E",
       "D->E", kLossy},
      {"emoji, quotation marks and invisible characters",
       "\xF0\x9F\x93\x8C \xE2\x80\x9ER(A,B,C,D)\xE2\x80\x9D "
       "\xF0\x9F\x99\x8F\nAB, BC\xE2\x80\x8D, CD\nB \xE2\x86\x92\xEF\xB8\x8F "
       "C\xE2\x80\x8E, C\xE2\x81\xA0 -> D \xE2\x9C\x85\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      {"the fields of an exam sheet and page numbers",
       "Hallgat\xC3\xB3 neve: Kiss Anna\nNeptun k\xC3\xB3"
       "dja: XYZ9K1\nCsoport: A\nPontsz\xC3\xA1m: ___ / 10\n"
       "R(A,B,C,D)\n\xCF\x81 = {AB, BC, CD}\n2/3\n\xE2\x80\x93 2 "
       "\xE2\x80\x93\nF = {B -> C, C -> D}\n",
       "A,B|B,C|C,D", "B->C|C->D", kLossless},
      // Lossy cases.
      {"lossy set", "d = {AB, CD}\nF = {A -> B}\n", "A,B|C,D", "A->B", kLossy},
      {"lossy homework without CE -> A",
       "R(A,B,C,D,E)\nAD\nAB\nBE\nCDE\nAE\n\nA -> C\nB -> C\nC -> D\n",
       kComponents, "A->C|B->C|C->D", kLossy},
  };
  // RunTool builds new streams for each call, so one row hands no text on to the next, and rows
  // can be added, moved or taken out without touching the others. The reference avoids copying the
  // row's strings.
  for (const Row& row : rows) {
    // RunTool adds the two "-" arguments that select standard input and output, so they are not
    // listed here. The encoding option makes the verdict come out in the UTF-8 bytes of kLossless
    // and kLossy. It does not keep the input from being in other bytes: the row with Windows-1250
    // bullets begins its lines with \x95 and \x96 and is still expected to be read.
    const ToolRun run =
        RunTool(row.input, {"--notation=textbook", "--encoding=utf-8", "-q"});
    // The error text is part of the failure message because a refused input is the likeliest
    // reason for a wrong status, and its message names the line and the cause. The check is an
    // EXPECT, so a failing row does not stop the table and one run shows the failures of all rows.
    EXPECT_EQ(run.status, kExitSuccess) << row.name << ": " << run.err;
    // The whole output is compared, not just the last line. There are two verdicts, so a wrongly
    // cut component or a lost dependency could still end in the right one by chance; the echoed
    // lines show such a misreading. A refused row fails here too, since its output is then not the
    // expected one.
    EXPECT_EQ(run.out, Output(row.components, row.dependencies, row.verdict))
        << row.name;
  }
}

// The solution's heading, however it is written, ends the task: the C -> D
// of the solution after it would make the homework lossless.
TEST(TextbookFormsTest, TheSolutionsHeadingEndsTheTaskInEveryShape) {
  // The spellings vary in accents, capitals, punctuation, numbering, articles and in Markdown or
  // LaTeX marks around the word, and several words besides Megoldás count as headings. One entry,
  // "Megoldás: C -> D", carries a dependency on the heading's own line, which must be dropped
  // together with the lines after it. The entry with the byte E1 is placed into an input whose ρ
  // is in UTF-8, so that input mixes two encodings.
  const char* const headings[] = {
      "Megold\xC3\xA1s:",
      "Megoldas:",
      "MEGOLD\xC3\x81S",
      "megold\xC3\xA1s.",
      "Megold\xC3\xA1s\xEF\xBC\x9A",  // a full-width colon
      "Megold\xC3\xA1s -",
      "**Megold\xC3\xA1s:**",
      "*Megold\xC3\xA1s*",
      "## Megold\xC3\xA1s",
      "> Megold\xC3\xA1s:",
      "__Megold\xC3\xA1s:__",
      "\\textbf{Megold\xC3\xA1s:}",
      "\\section*{Megold\xC3\xA1s}",
      "1. Megold\xC3\xA1s:",
      "A megold\xC3\xA1s (v\xC3\xA1zlat):",
      "Saj\xC3\xA1t megold\xC3\xA1s",
      "Megold\xC3\xB3kulcs:",
      "V\xC3\xA1lasz:",
      "Levezet\xC3\xA9s:",
      "Tabl\xC3\xB3:",
      "Ellen\xC5\x91rz\xC3\xA9s:",
      "Solution.",
      "Answer:",
      "Megold\xC3\xA1s: C -> D",
      // Latin-2 / Windows-1250 bytes.
      "Megold\xE1s:",
  };
  for (const char* heading : headings) {
    const std::string input = std::string("R(A,B,C,D,E)\n") +
                              "\xCF\x81 = {ABC, CD, DE}\nF = {D -> E}\n" +
                              heading + "\nC -> D\n";
    // This run leaves out -q, unlike the table above, because the warning that the heading causes
    // is part of what is checked.
    const ToolRun run =
        RunTool(input, {"--notation=textbook", "--encoding=utf-8"});
    // Leaving out the solution is no failure: the task before the heading is complete, so the tool
    // has to decide it and report success.
    EXPECT_EQ(run.status, kExitSuccess) << heading;
    // Two things show that the text after the heading was ignored: the echo lists D->E as the one
    // dependency, and the verdict is lossy. The components are expected in full, so a heading must
    // not affect the lines before it either.
    EXPECT_EQ(run.out, Output("A,B,C|C,D|D,E", "D->E", kLossy)) << heading;
    EXPECT_EQ(run.err,
              "lossless: -:4: warning: the lines after this one are the "
              "solution and are not read\n")
        << heading;
  }
  // Before any data such a line is a title; a word that only starts like
  // one is no heading.
  const struct {
    // The label that a failing expectation prints; the run does not see it.
    const char* name;
    // These inputs put B -> C after the line that looks like a heading. AB and BC are lossy
    // without a dependency and lossless with B -> C, so the verdict alone already tells whether
    // the reading wrongly stopped at that line.
    std::string input;
    // The complete expected output, built by Output() while the table is set up and not inside the
    // loop. It has to be a std::string, because a pointer into the returned temporary would dangle
    // as soon as the row was initialised.
    std::string output;
  } others[] = {
      {"a heading before the task", "Megold\xC3\xA1s\nAB, BC\nB -> C\n",
       Output("A,B|B,C", "B->C", kLossless)},
      {"an instruction", "AB, BC\nV\xC3\xA1laszoljon:\nB -> C\n",
       Output("A,B|B,C", "B->C", kLossless)},
      {"a task sentence that begins with a heading's word",
       "AB, BC\nTabl\xC3\xB3 m\xC3\xB3"
       "dszerrel vizsg\xC3\xA1ld meg, ha a "
       "f\xC3\xBCgg\xC5\x91s\xC3\xA9gek:\nB -> C\n",
       Output("A,B|B,C", "B->C", kLossless)},
      {"a heading's word before the task's sentence",
       "AB, BC\nA megold\xC3\xA1s menete: el\xC5\x91sz\xC3\xB6r a "
       "f\xC3\xBCgg\xC5\x91s\xC3\xA9gek\nB -> C\n",
       Output("A,B|B,C", "B->C", kLossless)},
  };
  // The element type has no name, so the loop has to deduce it with auto.
  for (const auto& other : others) {
    // Here -q is given and the error stream is not compared: what matters is that the lines after
    // the look-alike heading are read, not which remarks the tool makes about that line. A row
    // that must pin down a warning belongs in the table of warnings further down.
    const ToolRun run =
        RunTool(other.input, {"--notation=textbook", "--encoding=utf-8", "-q"});
    EXPECT_EQ(run.status, kExitSuccess) << other.name;
    // An output that ended too early would differ twice, in the absent B->C line and in the
    // verdict, which would be kLossy.
    EXPECT_EQ(run.out, other.output) << other.name;
  }
}

// These inputs must be refused, not guessed at. Some fit no form, and others can be read in two
// ways that lead to different verdicts. For the words Név Szak, Szak Tanszék and Kar Dékán with
// Szak -> Tanszék, the last line shares no name with the others: as a component it makes the
// decomposition lossy, as a title it leaves a lossless one. Where both readings agree on the
// verdict the tool may go on with a warning, which the next test covers.
TEST(TextbookFormsTest, AnInputThatFitsNoFormIsAnErrorWithItsLine) {
  // The struct is declared together with its table and has no name, since no other code needs it;
  // the loop below therefore deduces the type. Both are const, so the expectations cannot be
  // changed during the run.
  const struct {
    const char* name;
    // A plain pointer is enough, as no row puts its input together at run time. It is turned into
    // a std::string at the call to RunTool, which stops at the first NUL, so a row that needs a
    // NUL byte in its input would need another type here.
    const char* input;
    const char* error;
  } rows[] = {
      {"an unknown mark", "AB\nA + B\n",
       "lossless: -:2: error: 'A + B' fits no form of the textbook notation: "
       "expected a schema such as R(A,B,C), components such as AB, BC or "
       "{A,B}, dependencies such as A -> B, or a set such as d = {AB, BC}\n"},
      {"a set names components never defined",
       "R(A,B,C)\nd = {R1, R2}\n\nA -> B\n",
       "lossless: -:2: error: the set names R1, but no component of that name "
       "is given, and no attribute is called so: define it, such as "
       "R1(A,B)\n"},
      {"a word after a named component's comma is no text of a sentence",
       "R1(A,B), emp\nR2(B,C)\n",
       "lossless: -:1: error: 'R1(A,B), emp' mixes components and names: "
       "write each component in braces, {A,B}, or on a line of its own\n"},
      {"a set names a component numbered like the others but never defined",
       "R(A,B,C,D)\nR1(A,B)\nR2(B,C,D)\n\xCF\x81 = {R1, R3}\nB -> CD\n",
       "lossless: -:4: error: the set names R3, but no component of that name "
       "is given, and no attribute is called so: define it, such as "
       "R3(A,B)\n"},
      {"two questions under titles a) and b)",
       "R(A,B,C,D)\na) feladat\nAB, BCD\nb) feladat\nAC, BCD\nB -> CD\n",
       "lossless: -:4: error: a second decomposition, after the one on line "
       "2: the tool decides one at a time, so give each in a file of its "
       "own\n"},
      {"unclosed brackets", "R(A,B,C\nAB\n",
       "lossless: -:1: error: the brackets of 'R(A,B,C' do not match\n"},
      {"a set never closed", "AB\nF = {\nA -> B\n",
       "lossless: -:2: error: the set 'F = { A -> B' is not closed before "
       "the end of the input\n"},
      {"two arrows in one dependency", "AB\nA -> B -> C\n",
       "lossless: -:2: error: 'A -> B -> C' holds two arrows: write one "
       "dependency for each arrow, separated by ';'\n"},
      {"a part after ';' without an arrow", "AB, BCE\nA -> B; CE\n",
       "lossless: -:2: error: 'CE' follows a ';' but holds no arrow: after a "
       "dependency, ';' starts the next one, which needs an arrow too\n"},
      {"a remark beside a dependency",
       "R(A,B,C,D)\nAB, BC, CD\nA -> B\n(C -> D nem adott)\n",
       "lossless: -:4: error: 'C -> D nem adott' holds words that are no "
       "attribute (nem, adott): write a remark after '#'\n"},
      {"the schema alone", "R(A,B,C)\nA -> B\n",
       "lossless: -:1: error: only the schema was found, no decomposition: "
       "write the components too, such as AB, BC or R1(A,B)\n"},
      {"no component", "# only a comment\nA -> B\n",
       "lossless: -:1: error: no component was read: write the components, "
       "such as AB, BC or R1(A,B), or a set such as d = {AB, BC}\n"},
      {"a component beside the set",
       "R(A,B,C,D)\n\xCF\x81 = {AB, CD}\nA -> B\nAC\n",
       "lossless: -:4: error: this line, 'AC', gives components beside the "
       "decomposition set on line 2, which is the decomposition: is it a line "
       "of the solution or of another question? Put such a line after '#', "
       "and give each decomposition in a file of its own\n"},
      {"two questions marked a) and b)", "A -> B\na) AB, CD\nb) ABC, CD\n",
       "lossless: -:3: error: a second decomposition, after the one on line 2: "
       "the tool decides one at a time, so give each in a file of its own\n"},
      {"a) and b) alone", "A -> B\na)\nAB\nCD\nb)\nABC\nCD\n",
       "lossless: -:5: error: a second decomposition, after the one on line 2: "
       "the tool decides one at a time, so give each in a file of its own\n"},
      {"two decompositions by their labels",
       "A -> B\n1. felbont\xC3\xA1s: AB, CD\n2. felbont\xC3\xA1s: ABC, CD\n",
       "lossless: -:3: error: a second decomposition, after the one on line 2: "
       "the tool decides one at a time, so give each in a file of its own\n"},
      {"a name defined twice", "R1 = AB\nR2 = CD\nR1 = ABC\nA -> B\n",
       "lossless: -:3: error: R1 is defined a second time, with other "
       "attributes (first on line 1): give each decomposition in a file of its "
       "own\n"},
      {"two sets of dependencies", "AB, BC\nF = {A -> B}\nG = {B -> C}\n",
       "lossless: -:3: error: a second set of dependencies, G, after F on line "
       "2: the tool decides under one set, so give each in a file of its "
       "own\n"},
      {"a multivalued dependency", "AB, BC\nA ->> B\n",
       "lossless: -:2: error: 'A ->> B' holds a multivalued dependency's arrow "
       "(->>), and the tool decides under functional dependencies only: write "
       "them with ->, such as A -> B\n"},
      {"a remark in brackets beside a dependency",
       "AB, BC\nB -> C (nem adott)\n",
       "lossless: -:2: error: 'B -> C (nem adott)' holds words that are no "
       "attribute (nem, adott): write a remark after '#'\n"},
      {"words amid the data: a title or a component",
       "N\xC3\xA9v Szak\nSzak Tansz\xC3\xA9k\nKar D\xC3\xA9k\xC3\xA1n\nSzak -> "
       "Tansz\xC3\xA9k\n",
       "lossless: -:3: error: 'Kar D\xC3\xA9k\xC3\xA1n' may be a title or a "
       "component, and the two readings give different verdicts (not lossless "
       "as a component, lossless as a title): separate a component's names by "
       "',', or put a title after '#'\n"},
      {"two groups of runs", "A -> B\n{AB, CD}\n{ABC, CD}\n",
       "lossless: -:3: error: a second decomposition, after the one on line 2: "
       "the tool decides one at a time, so give each in a file of its own\n"},
      {"two labelled lines of components",
       "A -> B\nEls\xC5\x91: AB, CD\nM\xC3\xA1sodik: ABC, CD\n",
       "lossless: -:3: error: a second decomposition, after the one on line 2: "
       "the tool decides one at a time, so give each in a file of its own\n"},
      {"a dependency that does not hold", "AB, BC\nNem adott: B -> C\n",
       "lossless: -:2: error: 'Nem adott: B -> C' holds words that are no "
       "attribute (Nem adott): write a remark after '#'\n"},
      {"a remark in brackets after a component",
       "AB\nBC\nCD (\xC3\xBAj)\nB -> C\n",
       "lossless: -:3: error: 'CD (\xC3\xBAj)' holds words that are no "
       "attribute "
       "(\xC3\xBAj): write a remark after '#'\n"},
      {"dependencies run together", "AB\nA -> B, C, B -> D\n",
       "lossless: -:2: error: cannot tell where one dependency ends and the "
       "next begins in 'A -> B, C, B -> D': separate dependencies by ';'\n"},
      {"components and names mixed", "AB\nN\xC3\xA9v Szak, Kar\n",
       "lossless: -:2: error: 'N\xC3\xA9v Szak, Kar' mixes components and "
       "names: write each component in braces, {A,B}, or on a line of its "
       "own\n"},
      {"an empty side", "AB\n-> B\n",
       "lossless: -:2: error: the left side holds no name (write {} for an "
       "empty one)\n"},
      {"an empty component", "AB\n{}\n",
       "lossless: -:2: error: the component holds no name\n"},
      {"text that names an attribute", "AB, BC\nA -> B\nA is key!\n",
       "lossless: -:3: error: 'A is key!' fits no form of the textbook "
       "notation: expected a schema such as R(A,B,C), components such as AB, "
       "BC or {A,B}, dependencies such as A -> B, or a set such as d = {AB, "
       "BC}\n"},
      {"a subscript with a comma in an attribute", "A_{1,2}, B\nB, C\n",
       "lossless: -:1: error: the name A_{1,2} holds ',', which separates "
       "names: write its subscript without it, such as A_{12}\n"},
      {"two decompositions",
       "R(A,B,C,D)\nA -> B\na) d1 = {AB, BCD}\nb) d2 = {ABC, CD}\n",
       "lossless: -:4: error: a second decomposition, after the one on line 3: "
       "the tool decides one at a time, so give each in a file of its own\n"},
      {"a question that holds a dependency",
       "R(A,B,C)\nR1(A,B), R2(B,C)\nIs it lossless if B -> C?\n",
       "lossless: -:3: error: 'Is it lossless if B -> C?' holds an arrow, but "
       "it reads as a question or a header, which hold no data: write the "
       "dependency on a line of its own, such as B -> C\n"},
      {"a dash or slashes before a dependency",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nC -> D -- D -> E\n",
       "lossless: -:3: error: the text after '--' is read as a comment, yet it "
       "holds a dependency: write each dependency on a line of its own, or "
       "separate them by ',' or ';'; a comment after the data begins with "
       "'#'\n"},
      {"a sentence that names attributes",
       "R(A,B,C,D,E)\nABC, CD, DE\nC -> D\nD determines E.\n",
       "lossless: -:4: error: 'D determines E.' reads as text, yet it names "
       "the attributes D, E: write a dependency with an arrow (such as A -> "
       "B) or the schema as R(A,B,C), and text after '#'\n"},
      {"the schema in words, with an attribute the data lacks",
       "Consider a relation with attributes ABCDEF.\n\xCF\x81 = {ABC, CDE}\n"
       "C -> D, D -> E\n",
       "lossless: -:1: error: 'Consider a relation with attributes ABCDEF.' "
       "reads as text, yet it names the attributes ABCDEF: write a "
       "dependency with an arrow (such as A -> B) or the schema as R(A,B,C), "
       "and text after '#'\n"},
      {"a word alone after the data that no component shares",
       "ABC, CD, DE\nC -> D\nD -> E\nOK\n",
       "lossless: -:4: error: 'OK' stands alone on its line and shares no "
       "attribute with the other components or the dependencies, so it may "
       "be a remark: write a remark after '#', and the components, if it is "
       "one, as one set, such as d = {AB, BC, DE}\n"},
      {"a word alone after the dependencies with a name of its own",
       "ABC, CD, DE\nC -> D\nD -> E\nTODO\n",
       "lossless: -:4: error: 'TODO' stands alone on the last line, after the "
       "dependencies, and holds a name that no other component or dependency "
       "holds, so it may be a remark: write a remark after '#', and the "
       "components, if it is one, as one set, such as d = {AB, BC, DE}\n"},
      {"the article a before a left side where a is an attribute",
       "R(a,b,c,d,e)\n\xCF\x81 = {abc, cde}\nc -> d \xC3\xA9s a d -> e\n",
       "lossless: -:3: error: 'a' before 'd' may be the article or the "
       "attribute: write the dependency on a line of its own, with ',' "
       "between the names of its left side (a, d -> ...), or without the "
       "article\n"},
      {"a word alone with names outside the schema",
       "R(A,B,C,D,E)\nABC, CD, DE\nC -> D\nD -> E\nDONE\n",
       "lossless: -:5: error: 'DONE' cannot be a component of R: R has no "
       "attribute O, N; if it is a remark, write it after '#'; if it is a "
       "component, mend its names or add them to the schema\n"},
      {"a dependency's name that only looks like an attribute",
       "R(A,B,C,D,E)\nABC, CD, DE\nC -> D\nD -> E\xC2\xB9\n",
       "lossless: -:4: error: 'E\xC2\xB9' is no attribute, yet it looks like "
       "the attribute 'E' (in another case, without accents, in other "
       "letters, with its index written otherwise or with a footnote's "
       "mark): write it as 'E', or, if it is "
       "another attribute, give a component that holds it (and, "
       "where the schema is declared, add it there)\n"},
      {"a dependency's name in another case, in Cyrillic letters",
       "R1(A,B,C), R2(C,D)\nc -> D\n\xD0\xA1 -> D\n",
       "lossless: -:2: error: 'c' is no attribute, yet it looks like the "
       "attribute 'C' (in another case, without accents, in other letters, "
       "with its index written otherwise or with a footnote's mark): write "
       "it as 'C', or, if it is another "
       "attribute, give a component that holds it (and, "
       "where the schema is declared, add it there)\n"},
      {"a dependency's index written otherwise",
       "R(A_1,A_2,B)\nR1(A_1,A_2)\nR2(A_2,B)\nA\xE2\x82\x82 -> B\n",
       "lossless: -:4: error: 'A\xE2\x82\x82' is no attribute, yet it looks "
       "like the attribute 'A_2' (in another case, without accents, in other "
       "letters, with its index written otherwise or with a footnote's "
       "mark): write it as 'A_2', or, if it is another attribute, give a "
       "component that holds it (and, where the schema is declared, add it "
       "there)\n"},
      {"runs alone, two readings with two verdicts",
       "EMP, DEPT\nDEPT, MGR\n\nDEPT -> MGR\n",
       "lossless: -:1: error: 'EMP' may be the one-letter attributes E,M,P or "
       "one name, and the two readings give different verdicts (not lossless "
       "read as letters, lossless read as names): separate names by ',' or "
       "declare the schema, such as R(A,B,C)\n"},
  };
  // A row's input may hold more than one oddity, but the expected text is that of a single error.
  // When adding a row, keep the rest of its input plain, so that the message cannot come from
  // another line than the one meant.
  for (const auto& row : rows) {
    // Without -q, warnings could be printed too, so the comparison below also states that a
    // refused input gives its error and nothing else. For "AB / A + B" no warning about AB being
    // read as letters is expected beside the error, though the same run of letters gives one in an
    // input that is accepted. No encoding is asked for either, and the messages are still expected
    // to quote names such as Dékán in UTF-8.
    const ToolRun run = RunTool(row.input, {"--notation=textbook"});
    // The status is checked apart from the message because a caller such as a script sees the
    // status first: an input that was complained about but reported as a success would pass for
    // decided.
    EXPECT_EQ(run.status, kExitFailure) << row.name;
    // Nothing may reach the output when the reading fails, not even the echo of the lines that
    // were fine. In "AB / A + B" the first line is a proper component, yet the output stays empty,
    // so nobody can take a partial result for an answer.
    EXPECT_EQ(run.out, "") << row.name;
    // An exact comparison ties the tests to the wording: changing a message in the tool means
    // changing it in each row that quotes it, such as the one about a second decomposition, which
    // several rows share with other line numbers.
    EXPECT_EQ(run.err, row.error) << row.name;
  }
}

// These inputs are accepted, but the tool had to choose a reading and must say so. "AB / BC / A ->
// B" warns that AB is taken as the letters A,B; with R(A,B,C) in front, the schema settles the
// question and the same kind of run passes in silence. The test looks at the status and the
// warnings, not at the output, so the reading itself is pinned down in the first table of forms.
TEST(TextbookFormsTest, WarnsWhereItChoseAReading) {
  const struct {
    // It is printed on failure, which matters most for the rows that expect no warning, as the
    // compared text is then empty and does not tell which row it was.
    const char* name;
    // The input should settle what the row is not about. Several rows separate their names by ','
    // or declare a schema, because bare runs such as AB would add the warning about one-letter
    // attributes to the expected text.
    const char* input;
    // The complete error stream: the warnings in the order in which they are printed, each with
    // its line end, or "" where the tool must stay silent. AB and BC give one warning about letter
    // runs, for the first run, not one for each. Warnings can also exclude one another: {ABC}
    // under R(A,B,C) is told that it is the one component and so lossless, while {AB} under the
    // same schema is told that C is in no component and the result is lossy.
    const char* warnings;
  } rows[] = {
      {"letter runs", "AB\nBC\nA -> B\n",
       "lossless: -:1: warning: 'AB' is read as the one-letter attributes A,B "
       "(write names of several letters separated by ',')\n"},
      {"letter runs under a schema that settles them",
       "R(A,B,C)\nAB, BC\nB -> C\n", ""},
      {"runs alone, one verdict either way", "AB\nBC\n",
       "lossless: -:1: warning: 'AB' is read as the one-letter attributes A,B "
       "(write names of several letters separated by ',')\n"},
      {"a numbered schema", "R1(A,B,C)\nR11(A,B)\nR12(B,C)\n",
       "lossless: -:1: warning: R1 is read as the schema: it comes first and "
       "holds every attribute of the components after it\n"},
      {"a name outside the schema", "R(A,B)\nR1(A,B)\nR2(B,C)\n",
       "lossless: -:2: warning: this component holds every attribute of R, so "
       "the decomposition is lossless whatever the dependencies: is it the "
       "schema written again, or a line of the solution?\n"
       "lossless: -:3: warning: 'C' is not an attribute of R\n"},
      {"a component that holds everything", "A, B, C\nA, B\nA -> B\n",
       "lossless: -:1: warning: this component holds every attribute, so the "
       "decomposition is lossless whatever the dependencies; if it is the "
       "schema, write it as R(...) before the components\n"},
      {"text skipped", "Megold\xC3\xA1s 3.2\nA, B\nB, C\n",
       "lossless: -:1: warning: 'Megold\xC3\xA1s 3.2' is read as a title or "
       "text, not data, and skipped\n"},
      {"typographic primes", "A\xE2\x80\x99, B\nA', C\n",
       "lossless: -:1: warning: a typographic apostrophe or prime after a name "
       "(A\xE2\x80\x99, A\xE2\x80\xB2) is read as the apostrophe ' (A'), so "
       "that both spellings name one attribute\n"},
      {"lone carriage returns", "A, B\rB, C\r",
       "lossless: -:1: warning: lines end in a carriage return alone (as old "
       "Mac files do); each is read as the end of a line\n"},
      {"the solution's header", "A, B\nB, C\nMegold\xC3\xA1s:\nB -> A\n",
       "lossless: -:3: warning: the lines after this one are the solution and "
       "are not read\n"},
      {"a title is no data and says nothing", "Feladat\nA, B\nB, C\n", ""},
      {"letters of a mathematical style",
       "\xF0\x9D\x90\xB4\xF0\x9D\x90\xB5, BC\nB -> C\n",
       "lossless: -:1: warning: letters of a mathematical style "
       "(\xF0\x9D\x90\xB4, \xF0\x9D\x90\x81, as a PDF may copy a formula's) "
       "are read as the plain letters (A, B)\n"
       "lossless: -:1: warning: 'AB' is read as the one-letter attributes A,B "
       "(write names of several letters separated by ',')\n"},
      {"struck-out text", "A, B\nB, C\nB -> C\n~~C -> A~~\n",
       "lossless: -:4: warning: struck-out text (~~...~~) is not read: it "
       "was deleted\n"},
      {"a remark that writes a dependency",
       "A, B\nB, C\nB -> C\nMegjegyz\xC3\xA9s: C -> A nem adott\n",
       "lossless: -:4: warning: this line is a remark, and what it writes is "
       "not read: write a dependency or a set of the task on a line of its "
       "own\n"},
      {"a title among the data, quoted as written",
       "A, B\n2. h\xC3\xA1zi feladat\nB, C\n",
       "lossless: -:2: warning: '2. h\xC3\xA1zi feladat' is read as a title "
       "or text, not data, and skipped\n"},
      {"a short title before the data that names attributes",
       "T\xC3\xA1rgy \xC3\xA9s Oktat\xC3\xB3\nR(Hallgat\xC3\xB3, T\xC3\xA1rgy, "
       "Oktat\xC3\xB3)\n"
       "R1(Hallgat\xC3\xB3, T\xC3\xA1rgy)\nR2(T\xC3\xA1rgy, Oktat\xC3\xB3)\n"
       "T\xC3\xA1rgy -> Oktat\xC3\xB3\n",
       "lossless: -:1: warning: 'T\xC3\xA1rgy \xC3\xA9s Oktat\xC3\xB3' is read "
       "as a title or text, not data, and skipped\n"},
      {"the header of an example's table",
       "R(A,B,C,D)\nAB, BCD\nB -> C\n| B | C | D |\n|---|---|---|\n",
       "lossless: -:4: warning: this row of a table, one word in each cell, "
       "is read as the header or a row of an example, not as data, and "
       "skipped; write components as AB, BC and dependencies with an arrow\n"},
      {"a remark in words that names attributes",
       "R(A,B,C,D,E)\n\xCF\x81 = {ABC, CD, DE}\nC -> D\nFigyelem: a D "
       "meghat\xC3\xA1rozza az E-t!\n",
       "lossless: -:4: warning: this line is a remark, and what it writes is "
       "not read: write a dependency or a set of the task on a line of its "
       "own\n"},
      {"a signature beside the set, with names outside the schema",
       "R(A,B,C,D)\n\xCF\x81 = {AB, BCD}\nB -> C\nKP\n",
       "lossless: -:4: warning: 'KP' is read as a title or text, not data, and "
       "skipped\n"},
      {"a run on the first line that repeats a letter is a title",
       "ADATB\nABC\nCD\nDE\nC -> D\n",
       "lossless: -:1: warning: 'ADATB' is read as a title or text, not data, "
       "and skipped\n"
       "lossless: -:2: warning: 'ABC' is read as the one-letter attributes "
       "A,B,C (write names of several letters separated by ',')\n"},
      {"a word on the first line that no component shares is a title",
       "ZH\nABC\nCD\nDE\nC -> D\n",
       "lossless: -:1: warning: 'ZH' is read as a title or text, not data, and "
       "skipped\n"
       "lossless: -:2: warning: 'ABC' is read as the one-letter attributes "
       "A,B,C (write names of several letters separated by ',')\n"},
      {"a set of attributes", "A, B\nB, C\nX = {A, B}\n",
       "lossless: -:3: warning: X = {...} is read as a set of attributes, as "
       "for a closure, not as a component\n"},
      {"a set of the components' names names the decomposition",
       "R(A,B,C)\nR1(A,B)\nR2(B,C)\nK = {R1, R2}\nB -> C\n", ""},
      {"a dependency in a comment", "AB, BC\nB -> C\n# C -> A\n",
       "lossless: -:1: warning: 'AB' is read as the one-letter attributes A,B "
       "(write names of several letters separated by ',')\n"
       "lossless: -:3: warning: the comment on this line holds a dependency, "
       "which is not read: if the dependency belongs to the task, write it "
       "before the comment or on a line of its own\n"},
      {"words of text before a left side",
       "R(A,B,C)\nAB, BC\nMoreover B -> C.\nWe know that B -> C.\n",
       "lossless: -:3: warning: 'Moreover' before the dependency is read as "
       "text, not as an attribute: no component holds it; if it is an "
       "attribute, add it to a component\n"
       "lossless: -:4: warning: 'We know that' before the dependency is read "
       "as text, not as an attribute: no component holds it; if it is an "
       "attribute, add it to a component\n"},
      {"the article A of a sentence where A is an attribute",
       "R(A,B,C)\nAB, BC\nA B -> C f\xC3\xBCgg\xC5\x91s\xC3\xA9g "
       "adott.\n",
       "lossless: -:3: warning: the 'A' that begins this sentence is read as "
       "the article, not as the attribute A: if A belongs to the dependency's "
       "left side, write the dependency without the text, its names separated "
       "by ',' (such as A, B -> C)\n"},
      {"the schema written last", "AB\nBC\nR(A,B,C)\n",
       "lossless: -:3: warning: R is read as the schema, written after the "
       "components: it holds every attribute of theirs (write the schema "
       "first)\n"},
      {"a set of runs under another name", "R(A,B,C)\np = {AB, BC}\n",
       "lossless: -:2: warning: the set p of letter runs is read as a "
       "decomposition, each run a component (a relation's attributes are "
       "written one by one, such as R = {A, B, C})\n"},
      {"a first relation that is no schema",
       "S(A,B,C,D)\nR1(A,B)\nR2(C,D,E)\nA -> B\n",
       "lossless: -:1: warning: S is read as a component, not as the schema: "
       "it lacks E of the components after it\n"},
      // One component is lossless whatever the dependencies, written in any
      // form, unless it leaves out an attribute of the schema.
      {"one component in a set, under its schema",
       "R(A,B,C)\n\xCF\x81 = {ABC}\nA -> B\n",
       "lossless: -:2: warning: the decomposition has one component only, so "
       "it is lossless whatever the dependencies: were the other components "
       "left out?\n"},
      {"one component in a set", "d = {{A, B, C}}\nA -> B\n",
       "lossless: -:1: warning: the decomposition has one component only, so "
       "it is lossless whatever the dependencies: were the other components "
       "left out?\n"},
      {"one named component under its schema", "R(A,B)\nR1(A,B)\n",
       "lossless: -:2: warning: the decomposition has one component only, so "
       "it is lossless whatever the dependencies: were the other components "
       "left out?\n"},
      {"one component that leaves out an attribute of the schema",
       "R(A,B,C)\n\xCF\x81 = {AB}\n",
       "lossless: -:1: warning: the components do not cover R: C is in no "
       "component, so the decomposition is lossy\n"},
  };
  for (const auto& row : rows) {
    // -q is left out so that the warnings are printed. The output in run.out is not compared here,
    // so a change that alters the echo or the verdict of these inputs does not fail this test.
    const ToolRun run =
        RunTool(row.input, {"--notation=textbook", "--encoding=utf-8"});
    // A warning must not turn the run into a failure. The status tells apart the inputs of this
    // table and those of the error table above, which also write to the error stream.
    EXPECT_EQ(run.status, kExitSuccess) << row.name;
    EXPECT_EQ(run.err, row.warnings) << row.name;
  }
}

// The strict notation reads the same lecture-note files line by line, as it
// always did: the output is its own, whatever the layout.
TEST(TextbookFormsTest, TheStrictNotationReadsTheSameFilesAsBefore) {
  // The strict notation takes each line before the first blank line as one component and cuts it
  // at the commas, whatever it looks like. So "AD, AB" is one component with two names, which is
  // lossless by itself, while the textbook notation reads two components there. The header
  // "Komponensek:" becomes a component that shares no name with the others, and this turns A,B and
  // B,C under B->C from lossless into lossy.
  const struct {
    const char* name;
    // The blank line carries meaning here, unlike in the textbook notation: it ends the
    // components. In the row without one, B->C is read as a third component with the single name
    // "B->C" and the dependency section stays empty, hence the lossy verdict.
    const char* input;
    // The expected bytes are written out and not built by Output(), because they differ from its
    // result in two ways: the echo keeps the blanks of the input, as in "AD, AB" and "A -> D", and
    // é is the single byte E9. For the row without a blank line, three line ends stand before the
    // verdict, as there is no dependency line between the two blank ones.
    const char* output;
  } rows[] = {
      {"runs on one line", "AD, AB\n\nA -> D\n",
       "AD, AB\n\nA -> D\n\nvesztes\xE9gmentes"},
      {"a set", "d = {AB, BC}\n\nB->C\n",
       "d = {AB, BC}\n\nB->C\n\nvesztes\xE9gmentes"},
      {"a header", "Komponensek:\nA,B\nB,C\n\nB->C\n",
       "Komponensek:\nA,B\nB,C\n\nB->C\n\nnem vesztes\xE9gmentes"},
      {"no blank line", "A,B\nB,C\nB->C\n",
       "A,B\nB,C\nB->C\n\n\nnem vesztes\xE9gmentes"},
  };
  for (const auto& row : rows) {
    // Neither a notation nor an encoding is passed, so this run checks the defaults: the strict
    // reading and the verdict in single-byte text. Adding one of the options that the other tables
    // use would check something else.
    const ToolRun run = RunTool(row.input, {"-q"});
    // Inputs in textbook layout are no error for the strict reading. It takes them at face value,
    // even where the result is plainly not what the writer of such a file had in mind, and reports
    // success.
    EXPECT_EQ(run.status, kExitSuccess) << row.name;
    // The echo is compared together with the verdict, so a change to the textbook reading that
    // leaked into the default notation, for example by cutting "AD, AB" into A,D and A,B, would
    // fail here. The error stream is not compared, so the warnings of the strict reading are not
    // covered by this table.
    EXPECT_EQ(run.out, row.output) << row.name;
  }
}

}  // namespace
}  // namespace lossless

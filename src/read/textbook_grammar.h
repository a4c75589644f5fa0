// The textbook notation's grammar: each line is known by its form, wherever
// it stands, and gives the components and dependencies it writes, their
// names as written (letter runs such as "CDE" are not cut yet: that is the
// assembly's decision, textbook_assembly.h).
//
//   line        := decoration* statement? trailer
//   decoration  := \item | bullet (- * U+2022) | number ("1." "2)" "a)"
//                  "(b)") | label ("R1:" "Komponensek:" "FD:") |
//                  lead-in words ("Legyen" before R(...))
//   trailer     := "." "," ";" at the end; a line ending in "?" is a
//                  question and one ending in ":" a header (no data)
//   statement   := dependencies | set | relations | components | words
//   dependencies:= [NAME "=" | NAME ":"] dep (("," | ";") dep)*, any line
//                  with an arrow; dep := side ARROW side
//   set         := NAME ("=" | ":=") "{" item ("," item)* "}" (or ( ) or
//                  \{ \}), on one line or from "NAME = {" to the line that
//                  closes it; the name says what it holds: d, D, rho, ...
//                  components, anything else the attributes of NAME
//   relations   := NAME "(" names ")" | NAME "[" names "]" |
//                  NAME "=" names, one or more on a line
//   components  := group (sep group)* where a group is "{names}" or
//                  "(names)"; or runs ("AB, BCD", "AB BC")
//   words       := names separated by "," or ";" (one component), or by
//                  blanks alone (a component or a title, decided later)
//   names       := NAME ((","|";"|blank) NAME)*
// A union sign (R = R1 U R2) makes a summary line, which holds no data.
#ifndef LOSSLESS_TEXTBOOK_GRAMMAR_H_
#define LOSSLESS_TEXTBOOK_GRAMMAR_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input_reader.h"
#include "textbook_decorations.h"
#include "textbook_lexer.h"

namespace lossless {

/// A component as written, or a line that may be one.
struct WrittenComponent {
  enum class Form {
    kNames,      // one component of these names
    kRuns,       // letter runs alone on a line ("AB, BCD", "AB BC",
                 // "ab, bcd", not "ab bcd", which may be a title): one
                 // component per run where runs are letters, otherwise
                 // one component of these words
    kBareWords,  // blank-separated words alone on a line: a component, or
                 // a title where none of them is an attribute elsewhere
    kReference,  // one word in a decomposition set: the component of that
                 // name where one is defined, otherwise a component
    kProse,      // a line that fits no form but reads as text: skipped
                 // where none of its words is an attribute elsewhere,
                 // otherwise the error `error`
  };
  Form form = Form::kNames;
  std::size_t line = 0;
  std::string name;                // "R1", "EMP"; "" where none is given
  std::vector<std::string> words;  // the names as written
  bool relation = false;           // NAME(...) or NAME = ...: may be the
                                   // schema
  std::size_t set_line = 0;        // the first line of the decomposition
                                   // set that lists it, 0 when none
  Message error;                   // for kProse
  std::string text;                // for kBareWords: the line as written
  std::string marker;              // the list marker before it: "a", "1"
  bool grouped = false;            // an unnamed group: "{AB, CD}"
  bool run_set = false;            // NAME = {runs} under a name that names no
                                   // decomposition ("p = {AB, BC}"): components
                                   // where its runs are letters
};

struct WrittenDependency {
  std::size_t line = 0;
  std::vector<std::string> left;
  std::vector<std::string> right;
  // Lower-case words of a side that follow another word of it with no
  // ',' between ("C -> D nem adott"): a remark where no component or
  // schema holds them; `remark` is then the error.
  std::vector<std::string> text_words;
  Message remark;
  // Words that begin the left side, each before another name with a
  // blank between and each with a lower-case letter or an abbreviation of
  // "functional dependency" ("Moreover D -> E", "also the FD D -> E",
  // "Név Szak -> Kar"), or the first of them before a ',' ("Then, D ->
  // E", "Tudjuk, hogy C -> D"): words of text where no component or
  // schema holds them.
  std::vector<std::string> lead_words;
};

/// What the lines write, in input order.
struct WrittenInput {
  std::vector<WrittenComponent> components;
  std::vector<WrittenDependency> dependencies;
  struct DependencySet {
    std::string name;  // "F" of "F = {A -> B}"
    std::size_t line = 0;
  };
  std::vector<DependencySet> dependency_sets;
  std::vector<std::size_t> question_marks;  // lines of a marker alone: "a)"
  struct AttributeSet {
    std::string name;  // "X" of "X = {B, C}"
    std::size_t line = 0;
    std::vector<std::string> words;  // "B", "C"
  };
  std::vector<AttributeSet> attribute_sets;  // sets of attributes, as for a
                                             // closure: no component
  std::vector<std::size_t> article_lines;    // sentences whose first word
                                             // "A" is read as the article
  std::vector<std::size_t> remark_lines;     // remarks that hold a dependency
                                             // or a set, which is not read
  struct Remark {
    std::size_t line = 0;
    std::vector<std::string> words;
  };
  std::vector<Remark> remark_words;      // remarks in words alone, said
                                         // where they name attributes
  std::vector<std::size_t> table_lines;  // rows of an example's table,
                                         // which are not read
  std::size_t solution_line = 0;         // the heading of the solution
                                         // ("Megoldás:"), which the rest
                                         // follows unread; 0 when none
};

/// Reads lines one at a time into a WrittenInput.
class TextbookGrammar {
 public:
  /// Reads line `number`: `text` with its comments taken off, `written`
  /// as it stands in the input (a Markdown heading "# Megoldás" is a
  /// comment, yet it heads the solution).
  /// @return false on a line that fits no form, with its number and what
  /// was expected in `*error`.
  bool ReadLine(std::size_t number, std::string_view text,
                std::string_view written, Warning* error);

  /// Ends the input.
  /// @return false when a set statement is still open, with its first line
  /// in `*error`.
  bool Finish(Warning* error);

  const WrittenInput& written() const { return written_; }

 private:
  bool ReadStatement(std::vector<Token> tokens, std::string_view text,
                     Warning* error);

  // A sentence with statements in it ("Legyen R(A,B,C) és F = {A -> B}.",
  // "R(A,B,C), ρ = {AB, BC}, F = {B -> C}", "ahol R1 = AB, R2 = BC", and
  // with `dependencies` "amelyen a C -> D függőség teljesül"): each
  // statement read on its own, the words of text around them left. A
  // question may ask whether a dependency holds, so there only sets hold
  // them. False in `*sentence` where the line is no such sentence: a word
  // or mark between the statements that is no text, an arrow outside
  // them, a group that does not close, or one statement alone with no
  // text.
  bool Sentence(const std::vector<Token>& tokens, std::size_t line,
                std::string_view text, bool dependencies, bool* sentence,
                Warning* error);

  // The relations R(A,B,C) named in a header line ("Adott az R(A,B,C)
  // séma és a függőségek:"): the schema may be declared there.
  void HeaderRelations(const std::vector<Token>& tokens, std::size_t line);

  // A decomposition set asked about in a question or header
  // ("Veszteségmentes-e a ρ = {AB, CD} felbontás?"): it gives the
  // components.
  bool HeaderSets(const std::vector<Token>& tokens, std::size_t line,
                  std::string_view text, Warning* error);

  // A table of dependencies: its header, whose two cells name the sides
  // ("| Bal oldal | Jobb oldal |", "LHS & RHS"), is no data; each row of
  // two cells after it is a dependency, its cell mark the arrow.
  // False for a line that is neither.
  bool DependencyTable(std::vector<Token>* tokens);

  WrittenInput written_;
  textbook::Decorations open_decorations_;  // those of an open set's line
  std::vector<Token> open_set_;      // the tokens of an open set statement
  std::string open_text_;            // its lines' text
  std::size_t open_line_ = 0;        // its first line, 0 when none is open
  int open_depth_ = 0;               // its brackets still open
  bool open_comma_ = false;          // a set without brackets, going on while
                                     // its lines end in ','
  std::size_t solution_line_ = 0;    // the "Megoldás:" line, 0 before one
  std::string schema_follows_;       // after "Séma:" alone, the schema's name
  bool components_data_ = false;     // a component read is data, not words
  std::size_t components_seen_ = 0;  // the components looked at for it
  bool dependency_table_ = false;    // in a table of dependencies, after its
                                     // header ("| Bal oldal | Jobb oldal |")
};

/// True when `name` names a decomposition (d, D, rho, ρ, δ, "dekompozíció",
/// "felbontás", ...), not a relation.
bool IsDecompositionName(std::string_view name);

}  // namespace lossless

#endif  // LOSSLESS_TEXTBOOK_GRAMMAR_H_

#ifndef LOSSLESS_TEXTBOOK_DECORATIONS_H_
#define LOSSLESS_TEXTBOOK_DECORATIONS_H_

// What a textbook line wears around its data: list markers, \item,
// labels, lead-in words, a closing '.', and the lines that hold no data
// at all (headers, questions, summaries, lines of the solution).

#include <cstddef>
#include <string>
#include <string_view>

#include "textbook_spans.h"

namespace lossless::textbook {

enum class Shape { kData, kNoData };

/// What StripDecorations() took off a line.
struct Decorations {
  std::string label;        // "R1" of "R1:", "" when none or in words
  std::string marker;       // the list marker's word ("a", "1", "o"), else the
                            // label's first word
  std::string label_words;  // the label's words, as written
  bool negated = false;     // a label that denies: "Nem adott:"
  bool solution = false;    // a label of the solution: "Kulcsok:", "Válasz:"
  bool remark = false;      // a label of a remark: "UI:", "Megjegyzés:"
  bool schema = false;      // a label that names the schema:
                            // "A séma:", "Az R séma:"
  std::string schema_name;  // its capital word ("R"), if any
  bool decomposition = false;  // a label that names a decomposition:
                               // "Felbontás:", "BCNF felbontás:", "d:"
  bool table_row = false;      // a table's row of three cells or more, each one
                               // word: an example's header or tuple
                               // ("| Név | Szak | Kar |"), no data
};

/// True for a word that labels a line of a solution, not of the task:
/// keys, closures, normal forms, a cover, an answer, what the components
/// share or lack ("Kulcsok", "Jelölt kulcs", "Metszet", "BCNF").
bool IsSolutionWord(std::string_view word);

/// True for a word that labels a field of an exam sheet, which holds none
/// of the task's data ("Neptun", "Csoport", "Pontszám", "neve", "kódja").
bool IsSheetWord(std::string_view word);

/// True for a word that labels a remark beside the task, which holds none
/// of its data ("UI", "Megjegyzés", "Példa", "Note", "Hint").
bool IsRemarkWord(std::string_view word);

/// True for a line, as written (comments and markup not yet taken off),
/// that heads the solution of the task: a word such as "Megoldás",
/// "Válasz", "Levezetés", "Tabló" or "Solution" in any letter case, with
/// or without its accents, a number or article before it, a few words of
/// text after it, a ':' (or '：'), '.' or '-' at the end, in Markdown's
/// "#" heading, "**bold**", "*italics*" or "> " quote, or in LaTeX's
/// \textbf{...}, \section*{...} and the like ("1. Megoldás:", "A
/// megoldás (vázlat):", "**Megoldás**", "## Megoldás", "Megoldas").
bool IsSolutionHeading(std::string_view line);

/// Takes the decorations off the front and the end of `tokens`: list
/// markers, \item, labels ("R1:"), lead-in words before a relation,
/// Markdown's bold, and "." "," ";" at the end, saying what they were in
/// `*decorations`.
/// @return kNoData for a line that holds no data: a header (ends in ':'),
/// a question (ends in '?'), a summary (a union sign), a line of the
/// solution ("Kulcsok: ...", "(AC)⁺ = ABCD"), or decorations alone.
Shape StripDecorations(Tokens* tokens, Decorations* decorations);

}  // namespace lossless::textbook

#endif  // LOSSLESS_TEXTBOOK_DECORATIONS_H_

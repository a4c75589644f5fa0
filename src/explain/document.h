// The outline of an explanation: the order of its sections and every
// sentence in them, said through the catalogue and written through a
// format's Markup. Text, LaTeX and HTML all come from here.
#ifndef LOSSLESS_EXPLAIN_DOCUMENT_H_
#define LOSSLESS_EXPLAIN_DOCUMENT_H_

#include <string>
#include <string_view>
#include <vector>

#include "explanation.h"
#include "markup.h"

namespace lossless {

/// Bounds that keep an explanation's size in proportion, whatever the
/// input.
struct DocumentBounds {
  // A name longer than this many bytes is shortened where it is used and
  // given in full once, in a list of long names.
  std::size_t long_name = 48;
  // ... and in that list, a name longer than this shows its start and end.
  std::size_t max_name = 4'000;
  // A component whose names take more than this many columns is shown in
  // the tableaux by a label (R1, R2, ...).
  std::size_t long_component = 24;
  // The tableaux after the steps are shown while together they hold at
  // most this many cells.
  long long max_step_cells = 50'000;
};

/// Writes the explanation `e` through `markup`.
void WriteDocument(const Explanation& e, Markup& markup,
                   const DocumentBounds& bounds = DocumentBounds());

/// One sentence of the catalogue said through `markup`: its words as plain
/// text, its places filled with `fills` (already in the format), and the
/// places of the formulas' variables ({var_x}, {var_y}, {var_z}, {var_a},
/// {var_ri}: X, Y, Z, A, Rᵢ) as the format sets variables.
std::string SaySentence(const Markup& markup, Say key,
                        std::initializer_list<Fill> fills = {});

/// Each omission of `e` as one sentence, said through `markup`.
std::vector<std::string> OmissionTexts(const Explanation& e,
                                       const Markup& markup);

/// Whether every name of `names` is one letter (one character of UTF-8
/// that is no digit, blank or punctuation of ASCII): then a side of a
/// dependency is written as the course writes it, its names run together
/// (DE → C), and no two ways of reading it exist.
bool OneLetterNames(const std::vector<std::string>& names);

/// A number as people write it in `language`: 70000 as "70,000" in
/// English, as "70 000" (a no-break space) in Hungarian.
std::string Grouped(long long number, Language language = Language::kEnglish);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_DOCUMENT_H_

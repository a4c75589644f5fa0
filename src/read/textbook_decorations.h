#ifndef LOSSLESS_TEXTBOOK_DECORATIONS_H_
#define LOSSLESS_TEXTBOOK_DECORATIONS_H_

// What a textbook line wears around its data: list markers, \item,
// labels, lead-in words, a closing '.', and the lines that hold no data
// at all (headers, questions, summaries, lines of the solution).

#include <string>

#include "textbook_spans.h"

namespace lossless::textbook {

enum class Shape { kData, kNoData };

/// Takes the decorations off the front and the end of `tokens`: list
/// markers, \item, labels ("R1:", whose word goes to `*label`), lead-in
/// words before a relation, and "." "," ";" at the end.
/// @return kNoData for a line that holds no data: a header (ends in ':'),
/// a question (ends in '?'), a summary (a union sign), a line of the
/// solution ("Kulcsok: ..."), or decorations alone.
Shape StripDecorations(Tokens* tokens, std::string* label);

}  // namespace lossless::textbook

#endif  // LOSSLESS_TEXTBOOK_DECORATIONS_H_

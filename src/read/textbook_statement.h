#ifndef LOSSLESS_TEXTBOOK_STATEMENT_H_
#define LOSSLESS_TEXTBOOK_STATEMENT_H_

// One statement of the textbook notation, its decorations taken off, read
// by its form: dependencies (it holds an arrow), assignments ("NAME =
// ..."), or components (runs, names, groups and named groups).

#include <cstddef>
#include <string>

#include "textbook_decorations.h"
#include "textbook_grammar.h"
#include "textbook_spans.h"

namespace lossless::textbook {

/// Reads `tokens`, the statement that starts on input line `line` and is
/// written `source`, into `*written`; `decorations` are those taken off its
/// front (a label "R1:" names its component, a label "Felbontás:" makes it
/// a set, a list marker is kept with its components).
/// @return false on a statement that fits no form, with the line and what
/// was expected in `*error`. A statement that fits no form but reads as
/// text is kept as a component of form kProse for the assembly to judge.
bool ReadStatement(TokenSpan tokens, const Decorations& decorations,
                   std::size_t line, std::string source, WrittenInput* written,
                   Warning* error);

}  // namespace lossless::textbook

#endif  // LOSSLESS_TEXTBOOK_STATEMENT_H_

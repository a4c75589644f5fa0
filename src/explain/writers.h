// One writer per explanation format. Text, LaTeX and HTML each implement
// the Markup of document.h; JSON is a writer of its own.
#ifndef LOSSLESS_EXPLAIN_WRITERS_H_
#define LOSSLESS_EXPLAIN_WRITERS_H_

#include <ostream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "explanation.h"

namespace lossless {

/// Plain text for a terminal, in UTF-8; names are escaped so that no
/// control byte reaches the terminal. Prose within 78 columns, tables
/// within 100 unless a single name is longer.
void WriteText(std::ostream& out, const Explanation& e);

/// What `e` leaves out, one plain sentence per omission, in e.language.
std::vector<std::string> PlainOmissions(const Explanation& e);

/// One sentence of the catalogue as plain text in `language`; `fills` in
/// plain text.
std::string PlainSentence(Language language, Say key,
                          std::initializer_list<Fill> fills);

/// One JSON object (see the manual page for its members).
void WriteJson(std::ostream& out, const Explanation& e);

/// LaTeX for pdflatex: a standalone document, or with `body_only` the part
/// between \begin{document} and \end{document}, for \input into a document
/// that loads the packages fontenc (T1), inputenc (utf8), array and
/// colortbl.
void WriteLatex(std::ostream& out, const Explanation& e, bool body_only);

/// One self-contained HTML page: inline style, no script.
void WriteHtml(std::ostream& out, const Explanation& e);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_WRITERS_H_

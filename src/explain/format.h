// The formats of an explanation, as the command line names them.
#ifndef LOSSLESS_EXPLAIN_FORMAT_H_
#define LOSSLESS_EXPLAIN_FORMAT_H_

#include <string>

namespace lossless {

enum class ExplainFormat { kText, kJson, kLatex, kLatexBody, kHtml };

/// Sets `*format` from its name: "text", "json", "latex", "latex-body" (the
/// document's body alone, for \input) or "html".
/// @return false (and leaves `*format` alone) for any other name.
bool ParseExplainFormat(const std::string& name, ExplainFormat* format);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_FORMAT_H_

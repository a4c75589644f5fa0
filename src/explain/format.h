// The formats of an explanation, as the command line names them.
#ifndef LOSSLESS_EXPLAIN_FORMAT_H_
#define LOSSLESS_EXPLAIN_FORMAT_H_

namespace lossless {

/// The formats; their names are values of --explain in the option table
/// (options.cpp).
enum class ExplainFormat { kText, kJson, kLatex, kLatexBody, kHtml };

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_FORMAT_H_

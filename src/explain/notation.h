// The sentences of an explanation that every format says alike, built with
// the format's own way of writing names, symbols and arrows.
#ifndef LOSSLESS_EXPLAIN_NOTATION_H_
#define LOSSLESS_EXPLAIN_NOTATION_H_

#include <ostream>
#include <string>
#include <string_view>

#include "explain/explanation.h"

namespace lossless {

/// How one format writes the pieces of a sentence.
struct Notation {
  std::string (*name)(std::string_view);  // a name, escaped
  SymbolStyle symbol;                     // how symbols are set
  const char* names_separator;            // between a component's names
  const char* label_space;  // between a column's number and its name
  const char* implies;      // between a dependency's sides
  const char* becomes;      // between a change's old and new symbol
  const char* strong_open;  // around "Step N"
  const char* strong_close;
};

/// "3 C", and "*" after it for a name that no component holds.
std::string ColumnLabel(const Explanation& e, const Notation& n, int column);

/// Component `row`'s names as read.
std::string ComponentText(const Explanation& e, const Notation& n, int row);

/// Dependency `k` as read, such as "A,B->C".
std::string DependencyText(const Explanation& e, const Notation& n, int k);

/// "Step 3 (pass 1): A->B, rows 1 and 2 agree on A = a1", the pass left
/// out unless `with_pass`.
std::string StepText(const Explanation& e, const Notation& n, int step,
                     bool with_pass);

/// "column 3 C: b1.3 -> a3 in row 1 (1 cell)".
std::string ChangeText(const Explanation& e, const Notation& n,
                       const Change& change);

/// What every format's writer has: the stream, the explanation, the
/// format's notation and the shared sentences in it.
class SentenceWriter {
 protected:
  SentenceWriter(std::ostream& out, const Explanation& e, const Notation& n)
      : out_(out), e_(e), n_(n) {}

  std::string Symbol(Sym symbol, int column) const {
    return SymbolText(symbol, column, n_.symbol);
  }
  std::string ColumnLabel(int column) const {
    return lossless::ColumnLabel(e_, n_, column);
  }
  std::string ComponentText(int row) const {
    return lossless::ComponentText(e_, n_, row);
  }
  std::string StepText(int step, bool with_pass) const {
    return lossless::StepText(e_, n_, step, with_pass);
  }
  std::string ChangeText(const Change& change) const {
    return lossless::ChangeText(e_, n_, change);
  }

  std::ostream& out_;
  const Explanation& e_;
  const Notation& n_;
};

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_NOTATION_H_

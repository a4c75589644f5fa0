// The textbook notation's words and marks: comments taken off each line,
// and the rest cut into tokens (names, arrows, separators, brackets), the
// many ways of writing an arrow or a brace reduced to one token each.
#ifndef LOSSLESS_TEXTBOOK_LEXER_H_
#define LOSSLESS_TEXTBOOK_LEXER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class TokenKind {
  kWord,       // a name: letters, digits, '_', primes, subscripts
  kArrow,      // ->, -->, =>, ==>, U+2192, U+27F6, U+21D2, \to, ...
  kComma,      // ,
  kSemicolon,  // ;
  kOpen,       // ( { [ or \{   (text: the bracket, "{" for \{)
  kClose,      // ) } ] or \}
  kEquals,     // = or :=
  kColon,      // :
  kPeriod,     // .
  kQuestion,   // ?
  kBullet,     // - * U+2022 U+00B7 U+2013 standing alone
  kUnion,      // U+222A, \cup, U+2229, \cap, U+22C8 (a summary, not data)
  kItem,       // \item, \begin{...}, \end{...}
  kCell,       // & | between the cells of a table
  kOther,      // any other mark
};

struct Token {
  TokenKind kind = TokenKind::kOther;
  std::string text;      // as written; a word's bytes exactly
  std::size_t line = 0;  // the input line; Tokenize() leaves it 0
};

/// Takes comments off the lines of one input, which it is given in order:
/// "/* ... */" and HTML's "<!-- ... -->" anywhere (also across lines), and
/// from "#", "%", "//" or "--" (not an arrow) to the end of the line where
/// it stands at the start of the line or after a blank. Struck-out text,
/// Markdown's "~~...~~" within a line, is taken off too: it was deleted.
class CommentStripper {
 public:
  /// `line` without its comments.
  std::string Strip(std::string_view line);
  /// True while a "/*" or "<!--" is open at the end of the lines given so
  /// far.
  bool InBlock() const { return !block_end_.empty(); }
  /// True once some line held struck-out text.
  bool Struck() const { return struck_; }
  /// The line comment taken off the last line given, from its mark on; ""
  /// where it had none.
  const std::string& LineComment() const { return line_comment_; }
  /// True where that comment follows text of the line ("C -> D -- ...").
  bool CommentAfterText() const { return after_text_; }

 private:
  std::string_view block_end_;  // "*/" or "-->" while a block is open
  bool struck_ = false;
  std::string line_comment_;
  bool after_text_ = false;
};

/// The tokens of `line` (comments already taken off), in order. Blanks,
/// tabs, no-break spaces and "$" separate tokens and are not tokens;
/// LaTeX spacing (\, \quad \left \right) is dropped and \text{...},
/// \mathrm{...} and the like give the tokens of what they hold. A byte
/// that is not UTF-8 is a letter (names in a code page stay as they are).
/// Costs time in proportion to the length of `line`.
std::vector<Token> Tokenize(std::string_view line);

/// The text of the kOther token that a multivalued dependency's arrow
/// ("->>", U+21A0) makes.
inline constexpr std::string_view kMultivaluedArrow = "->>";

/// True when `word` is a run: two or more capital letters A-Z, each
/// perhaps followed by an index (digits, "_" and digits, "_{" digits "}",
/// or subscript digits) and by primes, and nothing else ("CDE", "A'B",
/// "A1A2", "A_1A_2", "A₁A₂").
bool IsRun(std::string_view word);

/// True when `word` is one capital letter A-Z with an index and primes as
/// a run's letters have them ("A", "B''", "A_1", "A₁'").
bool IsIndexedCapital(std::string_view word);

/// True when `word` is a lower-case run: two or more letters a-z, each
/// perhaps followed by primes, and nothing else ("ab", "a'b").
bool IsLowerRun(std::string_view word);

/// The letters of the run `word`, each with its index and primes ("A'B"
/// gives "A'", "B"; "A1A2" gives "A1", "A2"; "A_{1}B" gives "A_{1}",
/// "B"). REQUIRES: IsRun(word) or IsLowerRun(word).
std::vector<std::string> RunLetters(std::string_view word);

/// True when `word` holds a lower-case letter (ASCII, or any non-ASCII
/// letter that is not a capital of Latin-1 or Latin Extended-A).
bool HasLowerCase(std::string_view word);

}  // namespace lossless

#endif  // LOSSLESS_TEXTBOOK_LEXER_H_

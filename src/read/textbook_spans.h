#ifndef LOSSLESS_TEXTBOOK_SPANS_H_
#define LOSSLESS_TEXTBOOK_SPANS_H_

// Views of one statement's tokens and the tests that the textbook grammar
// makes on them: where a group ends, where the top-level separators cut,
// what kind of word a token is.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input_reader.h"
#include "messages.h"
#include "textbook_lexer.h"

namespace lossless::textbook {

using Tokens = std::vector<Token>;

// A run of tokens of one statement, seen in place: the grammar cuts a
// statement into sides, items and groups without copying a token.
class TokenSpan {
 public:
  TokenSpan() = default;
  TokenSpan(const Token* first, const Token* last)
      : first_(first), last_(last) {}
  // Not explicit: a statement's tokens are its whole span.
  // cppcheck-suppress noExplicitConstructor
  TokenSpan(const Tokens& tokens)  // NOLINT(google-explicit-constructor)
      : first_(tokens.data()), last_(tokens.data() + tokens.size()) {}

  const Token* begin() const { return first_; }
  const Token* end() const { return last_; }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  const Token& operator[](std::size_t at) const { return first_[at]; }
  const Token& back() const { return last_[-1]; }
  void pop_back() { --last_; }

 private:
  const Token* first_ = nullptr;
  const Token* last_ = nullptr;
};

/// True when `tokens` has a token of `kind` at `at`.
bool Is(TokenSpan tokens, std::size_t at, TokenKind kind);

/// `text` without the blanks around it.
std::string Trimmed(std::string_view text);

/// True for ',' and ';'.
bool IsSeparator(const Token& token);

/// One capital letter A-Z, perhaps with primes.
bool IsCapital(const std::string& word);

/// One letter a-z, perhaps with primes.
bool IsSmallLetter(const std::string& word);

/// A word of two or more letters, none of them a capital A-Z, some of them
/// lower-case: a word of text ("nem", "adott"), or an attribute so named.
bool IsLowerCaseWord(const std::string& word);

/// `text` in lower case ASCII where it can be: capitals A-Z in lower case,
/// and the accented letters of Hungarian, in UTF-8 or in a code page
/// (Latin-2, Windows-1250), without their accents ("Megoldás", "MEGOLDÁS"
/// and "Megoldas" all give "megoldas").
std::string Folded(std::string_view text);

/// True when a word holds a letter beyond ASCII: an accented letter (or a
/// byte of a code page).
bool HasAccent(std::string_view word);

/// True when a word begins with a small letter ("séma", "ahol"; not
/// "Kiadó", "R1").
bool StartsSmall(std::string_view word);

/// True when the word at `at` is the Hungarian article before a word of
/// text: "Az" before any, "A" before a word with an accent or "komponens"
/// ("A felbontás", "A komponensek"; but "A is key" names A).
bool IsArticle(TokenSpan tokens, std::size_t at);

/// True for a word without accents that joins the words of a sentence,
/// in Hungarian or English, with a capital first or not ("legyen", "és"
/// has its accent, "ahol", "adott", "let", "and", "where").
bool IsJoiningWord(std::string_view word);

/// A list marker's word: a number, one lower-case letter or a small roman
/// numeral ("1", "a", "iv").
bool IsMarkerWord(const std::string& word);

/// The tokens as the line wrote them, blanks after separators.
std::string Text(TokenSpan tokens);

/// The message `key` about the text of `tokens`, quoted.
Message About(Msg key, TokenSpan tokens);

/// `message` at input line `line`.
Warning At(std::size_t line, Message message);

/// The depth of the brackets at the end of `tokens`, never below 0 (a
/// close without an open makes it -1 and stops).
int Depth(TokenSpan tokens);

/// The index after the group that opens at `open`, or tokens.size() + 1
/// when it does not close.
std::size_t GroupEnd(TokenSpan tokens, std::size_t open);

/// True when `tokens` is one bracketed group.
bool IsOneGroup(TokenSpan tokens);

/// The tokens from `from` up to, not with, `to`.
TokenSpan Slice(TokenSpan tokens, std::size_t from, std::size_t to);

/// `tokens` cut at the ';' (and, with `commas`, the ',') that stand outside
/// brackets.
std::vector<TokenSpan> SplitTop(TokenSpan tokens, bool commas);

/// True for one word that is no run of capitals ("C", "Név", not "CE").
bool IsOneName(TokenSpan tokens);

/// The arrows among `tokens`.
std::size_t CountArrows(TokenSpan tokens);

/// True when `tokens` read as text: some word of two or more letters holds
/// lower-case letters.
bool ReadsAsText(TokenSpan tokens);

/// True when `tokens` are a sentence of prose and no data: no arrow, '='
/// or brace, no word without a lower-case letter but numbers and an
/// article before a word ("A felbontás"), a word with an accent or one
/// that joins a sentence (IsJoiningWord()), and a mark that no data holds
/// (a ':', '.', '?', a dash, brackets around several words): "Házi
/// feladat (határidő: márc. 15.)", "(ez nem adott)", "A felbontás
/// veszteségmentes-e".
bool IsProse(TokenSpan tokens);

}  // namespace lossless::textbook

#endif  // LOSSLESS_TEXTBOOK_SPANS_H_

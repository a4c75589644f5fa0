// Texts with named places, such as "Row {row} holds ...", as both
// catalogues (the console's messages and the explanation's sentences) write
// them: the names of the places, and the text with each filled in. A place
// written {row.az} (or {row.Az} at the start of a sentence) is the
// Hungarian article of the value in {row}: of its number ("az" before 1,
// 5, 50, 1000, ..., "a" before the others), or the one its fill gives (a
// name's, by ArticleOfName).
#ifndef LOSSLESS_PLACES_H_
#define LOSSLESS_PLACES_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

/// The names of the places in `text`, in order of appearance, each once;
/// an article's place {row.az} counts as a place named "row".
std::vector<std::string> PlacesOf(std::string_view text);

/// A value for the place `name` of a sentence, already written in the
/// output format.
struct Fill {
  std::string_view name;
  std::string value;
  /// The Hungarian article of `value` where it is not that of its first
  /// number ("a" or "az"; empty: by ArticleOf).
  std::string_view article = {};
};

/// `text` with each place replaced by its value from `fills`, and every
/// other piece of the text passed through `literal` (the format's escaping
/// of plain words). An article's place takes its fill's article, or else
/// the article of the first number in its value. A place without a value
/// stays as it is, braces and all.
std::string FillPlaces(
    std::string_view text, const std::vector<Fill>& fills,
    const std::function<std::string(std::string_view)>& literal);

/// The Hungarian article of the number whose digits `number` begins with
/// (grouping marks between digits skipped): "az" when its reading starts
/// with a vowel (1, 5, 50, 500, 1000, 5000, ...), else "a"; "a" when
/// `number` holds no digit.
std::string_view ArticleOf(std::string_view number);

/// The Hungarian article of the name `name` (UTF-8) as it is read aloud:
/// a name of one letter, or one whose second character is no lower-case
/// letter (A, A1, A', SQL, EMP), by the names of its letters ("az" before
/// A, E, F, I, L, M, N, O, R, S, U, X, Y and the accented vowels: "az R1",
/// "az F", "a B"); any other by its first sound ("az Osztály", "a Név");
/// one that begins with a digit by ArticleOf. "a" for the empty name.
std::string_view ArticleOfName(std::string_view name);

}  // namespace lossless

#endif  // LOSSLESS_PLACES_H_

// The sentences of an explanation, kept in one catalogue per language
// (sentences_en.def) so that every format says the same thing and a
// translation is one file. A sentence is a text with named places, such
// as "Row {row} holds ...", filled in when it is said.
#ifndef LOSSLESS_EXPLAIN_CATALOGUE_H_
#define LOSSLESS_EXPLAIN_CATALOGUE_H_

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

/// One key per sentence of the catalogue.
enum class Say {
#define SENTENCE(key, text) key,
#include "explain/sentences_en.def"
#undef SENTENCE
};

/// The key's name as the catalogue spells it, such as "deciding_after_step".
std::string_view SentenceKey(Say key);

/// The English text of `key`, with its places in braces.
std::string_view SentenceText(Say key);

/// Every key of the catalogue, in the catalogue's order.
const std::vector<Say>& AllSentences();

/// The names of the places in `text`, in order of appearance, each once.
std::vector<std::string> PlacesOf(std::string_view text);

/// A value for the place `name` of a sentence, already written in the
/// output format.
struct Fill {
  std::string_view name;
  std::string value;
};

/// `text` with each place replaced by its value from `fills`, and every
/// other piece of the text passed through `literal` (the format's escaping
/// of plain words). A place without a value stays as it is, braces and all.
std::string FillPlaces(
    std::string_view text, std::initializer_list<Fill> fills,
    const std::function<std::string(std::string_view)>& literal);

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_CATALOGUE_H_

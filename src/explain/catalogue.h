// The sentences of an explanation, kept in one catalogue per language
// (sentences_en.def, sentences_hu.def) so that every format says the same
// thing and a translation is one file. A sentence is a text with named
// places (places.h), such as "Row {row} holds ...", filled in when it is
// said. Entries are found by key; the build fails when the languages'
// keys or places differ (keyed_catalogue.h).
#ifndef LOSSLESS_EXPLAIN_CATALOGUE_H_
#define LOSSLESS_EXPLAIN_CATALOGUE_H_

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "language.h"
#include "places.h"

namespace lossless {

/// One key per sentence of the catalogue.
enum class Say {
#define SENTENCE(key, text) key,
#include "sentences_en.def"
#undef SENTENCE
};

/// The key's name as the catalogue spells it, such as "deciding_after_step".
std::string_view SentenceKey(Say key);

/// The text of `key` in `language`, with its places in braces.
std::string_view SentenceText(Say key, Language language = Language::kEnglish);

/// Every key of the catalogue, in the catalogue's order.
const std::vector<Say>& AllSentences();

}  // namespace lossless

#endif  // LOSSLESS_EXPLAIN_CATALOGUE_H_

#include "catalogue.h"

#include <array>
#include <iterator>

#include "keyed_catalogue.h"

namespace lossless {
namespace {

constexpr std::string_view kKeys[] = {
#define SENTENCE(key, text) #key,
#include "sentences_en.def"
#undef SENTENCE
};

// The catalogues, one per language; English, whose .def file makes the
// enum, is the model the others are held to.
constexpr CatalogueEntry<Say> kEnglish[] = {
#define SENTENCE(key, text) {Say::key, text},
#include "sentences_en.def"
#undef SENTENCE
};

constexpr CatalogueEntry<Say> kHungarian[] = {
#define SENTENCE(key, text) {Say::key, text},
#include "sentences_hu.def"
#undef SENTENCE
};

static_assert(SameKeysAndPlaces(kEnglish, kHungarian),
              "explain/sentences_hu.def: every key of sentences_en.def once, "
              "each with the same places");

constexpr std::size_t kCount = std::size(kEnglish);

// The texts by language (in the order of the language table) and key.
constexpr std::array<std::array<std::string_view, kCount>, kLanguageCount>
    kTexts = {TextsByKey(kEnglish), TextsByKey(kHungarian)};
static_assert(EveryLanguageListed(kTexts),
              "a catalogue of sentences for every row of the language table");

}  // namespace

std::string_view SentenceKey(Say key) {
  return kKeys[static_cast<std::size_t>(key)];
}

std::string_view SentenceText(Say key, Language language) {
  return kTexts[static_cast<std::size_t>(language)]
               [static_cast<std::size_t>(key)];
}

const std::vector<Say>& AllSentences() {
  static const std::vector<Say> all = [] {
    std::vector<Say> keys;
    for (std::size_t k = 0; k < kCount; ++k)
      keys.push_back(static_cast<Say>(k));
    return keys;
  }();
  return all;
}

}  // namespace lossless

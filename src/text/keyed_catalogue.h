// Catalogues of texts found by key, one per language, and the compile-time
// check that holds the languages to each other: every key once in each
// language, and under each key the same places (places.h), in any order.
// A catalogue is an array of entries written by a .def file, such as
//   constexpr CatalogueEntry<Msg> kHungarian[] = {
//   #define MESSAGE(key, text) {Msg::key, text},
//   #include "messages_hu.def"
//   #undef MESSAGE
//   };
// so that a key that the model language (English, whose .def file makes
// the enum) lacks does not compile, and SameKeysAndPlaces() in a
// static_assert catches a key left out, given twice, or a text that went
// to another key.
#ifndef LOSSLESS_KEYED_CATALOGUE_H_
#define LOSSLESS_KEYED_CATALOGUE_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace lossless {

/// One text of a catalogue and its key.
template <typename Key>
struct CatalogueEntry {
  Key key;
  std::string_view text;
};

namespace catalogue_internal {

// The most places one text may have; a text with more fails the check.
constexpr std::size_t kMaxPlaces = 16;

// The distinct place names of a text, an article's place {row.az} counted
// as "row".
struct PlaceNames {
  std::array<std::string_view, kMaxPlaces> names{};
  std::size_t count = 0;
  bool overflow = false;

  constexpr bool Has(std::string_view name) const {
    for (std::size_t k = 0; k < count; ++k)
      if (names[k] == name) return true;
    return false;
  }
};

constexpr PlaceNames PlacesIn(std::string_view text) {
  PlaceNames places;
  std::size_t at = 0;
  while ((at = text.find('{', at)) != std::string_view::npos) {
    const std::size_t end = text.find('}', at);
    if (end == std::string_view::npos) break;
    std::string_view name = text.substr(at + 1, end - at - 1);
    name = name.substr(0, name.find('.'));
    if (!places.Has(name)) {
      if (places.count == kMaxPlaces) {
        places.overflow = true;
      } else {
        places.names[places.count++] = name;
      }
    }
    at = end + 1;
  }
  return places;
}

constexpr bool SamePlaces(std::string_view a, std::string_view b) {
  const PlaceNames in_a = PlacesIn(a);
  const PlaceNames in_b = PlacesIn(b);
  if (in_a.overflow || in_b.overflow || in_a.count != in_b.count) return false;
  for (std::size_t k = 0; k < in_a.count; ++k)
    if (!in_b.Has(in_a.names[k])) return false;
  return true;
}

}  // namespace catalogue_internal

/// True when `other` holds every key of `model` exactly once, no other key,
/// and under each key a text with the same places as the model's.
/// REQUIRES: the model's keys are 0, 1, ... in its order (as the enum made
/// from the model's .def file numbers them).
template <typename Key, std::size_t N, std::size_t M>
constexpr bool SameKeysAndPlaces(const CatalogueEntry<Key> (&model)[N],
                                 const CatalogueEntry<Key> (&other)[M]) {
  if (N != M) return false;
  for (std::size_t k = 0; k < N; ++k) {
    if (static_cast<std::size_t>(model[k].key) != k) return false;
    std::size_t found = 0;
    std::size_t at = 0;
    for (std::size_t j = 0; j < M; ++j) {
      if (other[j].key == model[k].key) {
        ++found;
        at = j;
      }
    }
    if (found != 1) return false;
    if (!catalogue_internal::SamePlaces(model[k].text, other[at].text))
      return false;
  }
  return true;
}

/// The texts of `entries` indexed by key.
/// REQUIRES: SameKeysAndPlaces(model, entries) for a model of N keys.
template <typename Key, std::size_t N>
constexpr std::array<std::string_view, N> TextsByKey(
    const CatalogueEntry<Key> (&entries)[N]) {
  std::array<std::string_view, N> texts{};
  for (std::size_t k = 0; k < N; ++k)
    texts[static_cast<std::size_t>(entries[k].key)] = entries[k].text;
  return texts;
}

/// True when every language of `texts` has a text under every key: an
/// empty one is a catalogue that the table of catalogues lacks.
template <std::size_t N, std::size_t L>
constexpr bool EveryLanguageListed(
    const std::array<std::array<std::string_view, N>, L>& texts) {
  for (std::size_t l = 0; l < L; ++l)
    for (std::size_t k = 0; k < N; ++k)
      if (texts[l][k].empty()) return false;
  return true;
}

}  // namespace lossless

#endif  // LOSSLESS_KEYED_CATALOGUE_H_

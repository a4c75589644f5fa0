/*
 * Looks up messages in two tables, one per language, and fills the places in their text. A Msg is
 * the position of its entry in both tables, so nothing is searched. Message::In() and Tell() both
 * take the text from MessageText() and pass it through Filled().
 */
#include "messages.h"

#include <algorithm>
#include <iterator>

#include "explain/catalogue.h"

namespace lossless {
namespace {

struct Entry {
  std::string_view key;
  std::string_view text;
};

constexpr Entry kEnglish[] = {
#define MESSAGE(key, text) {#key, text},
#include "messages_en.def"
#undef MESSAGE
};

constexpr Entry kHungarian[] = {
#define MESSAGE(key, text) {#key, text},
#include "messages_hu.def"
#undef MESSAGE
};

// Every Msg must be a valid index into both tables, and entry n must be the same message in each.
static_assert(std::size(kEnglish) == std::size(kHungarian),
              "every message in both languages");

std::string Filled(
    std::string_view text,
    const std::vector<std::pair<std::string, std::string>>& fills) {
  std::vector<Fill> places(fills.size());
  std::transform(fills.begin(), fills.end(), places.begin(),
                 [](const auto& fill) {
                   return Fill{fill.first, fill.second};
                 });
  return FillPlaces(text, places,
                    [](std::string_view words) { return std::string(words); });
}

}  // namespace

std::string_view MessageKey(Msg key) {
  return kEnglish[static_cast<std::size_t>(key)].key;
}

std::string_view MessageText(Msg key, Language language) {
  const auto at = static_cast<std::size_t>(key);
  return language == Language::kHungarian ? kHungarian[at].text
                                          : kEnglish[at].text;
}

const std::vector<Msg>& AllMessages() {
  // Built on the first call and shared by all later ones.
  static const std::vector<Msg> all = [] {
    std::vector<Msg> keys;
    for (std::size_t k = 0; k < std::size(kEnglish); ++k)
      keys.push_back(static_cast<Msg>(k));
    return keys;
  }();
  return all;
}

std::string Message::In(Language language) const {
  // Works on a copy, as the words are messages themselves whose text depends on the language asked
  // for; the same Message can so be told in either.
  std::vector<std::pair<std::string, std::string>> all = fills;
  for (const auto& [name, word] : words)
    all.emplace_back(name, std::string(MessageText(word, language)));
  return Filled(MessageText(key, language), all);
}

std::string Tell(
    Language language, Msg key,
    std::initializer_list<std::pair<std::string, std::string>> fills) {
  return Filled(MessageText(key, language), {fills.begin(), fills.end()});
}

}  // namespace lossless

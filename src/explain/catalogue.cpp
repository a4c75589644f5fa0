#include "explain/catalogue.h"

#include <algorithm>

namespace lossless {
namespace {

struct Entry {
  std::string_view key;
  std::string_view text;
};

constexpr Entry kEnglish[] = {
#define SENTENCE(key, text) {#key, text},
#include "explain/sentences_en.def"
#undef SENTENCE
};

const Entry& EntryOf(Say key) {
  return kEnglish[static_cast<std::size_t>(key)];
}

}  // namespace

std::string_view SentenceKey(Say key) { return EntryOf(key).key; }

std::string_view SentenceText(Say key) { return EntryOf(key).text; }

const std::vector<Say>& AllSentences() {
  static const std::vector<Say> all = [] {
    std::vector<Say> keys;
    for (std::size_t k = 0; k < std::size(kEnglish); ++k)
      keys.push_back(static_cast<Say>(k));
    return keys;
  }();
  return all;
}

std::vector<std::string> PlacesOf(std::string_view text) {
  std::vector<std::string> places;
  std::size_t at = 0;
  while ((at = text.find('{', at)) != std::string_view::npos) {
    const std::size_t end = text.find('}', at);
    if (end == std::string_view::npos) break;
    std::string name(text.substr(at + 1, end - at - 1));
    if (std::find(places.begin(), places.end(), name) == places.end())
      places.push_back(std::move(name));
    at = end + 1;
  }
  return places;
}

std::string FillPlaces(
    std::string_view text, std::initializer_list<Fill> fills,
    const std::function<std::string(std::string_view)>& literal) {
  std::string filled;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string_view::npos
                                  ? std::string_view::npos
                                  : text.find('}', open);
    if (close == std::string_view::npos) {
      filled += literal(text.substr(at));
      break;
    }
    filled += literal(text.substr(at, open - at));
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const auto* const fill =
        std::find_if(fills.begin(), fills.end(),
                     [name](const Fill& f) { return f.name == name; });
    filled += fill != fills.end()
                  ? fill->value
                  : literal(text.substr(open, close - open + 1));
    at = close + 1;
  }
  return filled;
}

}  // namespace lossless

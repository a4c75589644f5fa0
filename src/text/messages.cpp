#include "messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "keyed_catalogue.h"
#include "places.h"

namespace lossless {
namespace {

// Spelled from the same .def file as the enum, so a key's value is also the index of its name.
constexpr std::string_view kKeys[] = {
#define MESSAGE(key, text) #key,
#include "messages_en.def"
#undef MESSAGE
};

// The catalogues, one per language; English, whose .def file makes the
// enum, is the model the others are held to.
constexpr CatalogueEntry<Msg> kEnglish[] = {
#define MESSAGE(key, text) {Msg::key, text},
#include "messages_en.def"
#undef MESSAGE
};

constexpr CatalogueEntry<Msg> kHungarian[] = {
#define MESSAGE(key, text) {Msg::key, text},
#include "messages_hu.def"
#undef MESSAGE
};

static_assert(SameKeysAndPlaces(kEnglish, kHungarian),
              "messages_hu.def: every key of messages_en.def once, each "
              "with the same places");

constexpr std::size_t kCount = std::size(kEnglish);

// The texts by language (in the order of the language table) and key.
constexpr std::array<std::array<std::string_view, kCount>, kLanguageCount>
    kTexts = {TextsByKey(kEnglish), TextsByKey(kHungarian)};
// A language added to kLanguageCount but not to kTexts would leave its array filled with empty
// texts, which fails here.
static_assert(EveryLanguageListed(kTexts),
              "a catalogue of messages for every row of the language table");

// The Hungarian article of a value that is a name, as messages quote it
// ('R', R); empty for a number, whose article ArticleOf gives.
std::string_view NameArticle(std::string_view value) {
  if (!value.empty() && value.front() == '\'') value.remove_prefix(1);
  if (value.empty() || (value.front() >= '0' && value.front() <= '9'))
    return {};
  return ArticleOfName(value);
}

// `value` with the quotes around it (as QuoteName() writes them) made
// those of `language`.
std::string Requoted(const std::string& value, Language language) {
  const LanguageRow& row = RowOf(language);
  if (value.size() < 2 || value.front() != '\'' || value.back() != '\'' ||
      row.open_quote == "'")
    return value;
  return std::string(row.open_quote) + value.substr(1, value.size() - 2) +
         std::string(row.close_quote);
}

std::string Filled(
    std::string_view text,
    const std::vector<std::pair<std::string, std::string>>& fills,
    Language language) {
  std::vector<Fill> places(fills.size());
  std::transform(fills.begin(), fills.end(), places.begin(),
                 [language](const auto& fill) {
                   return Fill{fill.first, Requoted(fill.second, language),
                               NameArticle(fill.second)};
                 });
  return FillPlaces(text, places,
                    [](std::string_view words) { return std::string(words); });
}

// The system's errors that the catalogue words itself.
struct Reason {
  int error_number;
  Msg key;
};
constexpr Reason kReasons[] = {
    {ENOENT, Msg::reason_no_such_file},   {EACCES, Msg::reason_permission},
    {EPERM, Msg::reason_permission},      {EISDIR, Msg::reason_directory},
    {ENOSPC, Msg::reason_disk_full},      {EROFS, Msg::reason_read_only},
    {EMFILE, Msg::reason_too_many_files}, {ENFILE, Msg::reason_too_many_files},
};

}  // namespace

std::string SystemReason(Language language, int error_number) {
  if (error_number == 0) return Tell(language, Msg::unknown_reason);
  const Reason* const found =
      std::find_if(std::begin(kReasons), std::end(kReasons),
                   [error_number](const Reason& reason) {
                     return reason.error_number == error_number;
                   });
  if (found != std::end(kReasons)) return Tell(language, found->key);
  // This text does not follow `language`. It is copied into the returned string at once, since a
  // later strerror call may overwrite its buffer.
  return std::strerror(error_number);
}

std::string_view MessageKey(Msg key) {
  return kKeys[static_cast<std::size_t>(key)];
}

std::string_view MessageText(Msg key, Language language) {
  return kTexts[static_cast<std::size_t>(language)]
               [static_cast<std::size_t>(key)];
}

const std::vector<Msg>& AllMessages() {
  static const std::vector<Msg> all = [] {
    std::vector<Msg> keys;
    for (std::size_t k = 0; k < kCount; ++k)
      keys.push_back(static_cast<Msg>(k));
    return keys;
  }();
  return all;
}

std::string Message::In(Language language) const {
  std::vector<std::pair<std::string, std::string>> all = fills;
  for (const auto& [name, word] : words)
    all.emplace_back(name, std::string(MessageText(word, language)));
  return Filled(MessageText(key, language), all, language);
}

std::string Tell(
    Language language, Msg key,
    std::initializer_list<std::pair<std::string, std::string>> fills) {
  return Filled(MessageText(key, language), {fills.begin(), fills.end()},
                language);
}

}  // namespace lossless

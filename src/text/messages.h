// The messages a person reads on the console (usage problems, errors,
// warnings, the help, the pause prompt), one catalogue per language:
// messages_en.def and messages_hu.def, one line per message, its key and
// its text with named places such as {name} (places.h). Entries are found
// by key; the build fails when the languages' keys or places differ
// (keyed_catalogue.h).
#ifndef LOSSLESS_MESSAGES_H_
#define LOSSLESS_MESSAGES_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language.h"

namespace lossless {

/// One key per message.
enum class Msg {
#define MESSAGE(key, text) key,
#include "messages_en.def"
#undef MESSAGE
};

/// The key's name as the catalogue spells it.
std::string_view MessageKey(Msg key);

/// The text of `key` in `language`, with its places in braces.
std::string_view MessageText(Msg key, Language language);

/// Every key, in the catalogue's order.
const std::vector<Msg>& AllMessages();

/// A message with the values of its places, said later in a language
/// chosen later.
struct Message {
  Message() = default;
  // Not explicit: messages are written as braced lists, {Msg::key, {...}}.
  // cppcheck-suppress noExplicitConstructor
  Message(Msg message_key,
          std::vector<std::pair<std::string, std::string>> place_values = {},
          std::vector<std::pair<std::string, Msg>> place_words = {})
      : key(message_key),
        fills(std::move(place_values)),
        words(std::move(place_words)) {}

  Msg key{};
  std::vector<std::pair<std::string, std::string>> fills;
  // Places filled by a message of their own, said in the same language.
  std::vector<std::pair<std::string, Msg>> words;

  /// The text in `language`, each place filled with its value (a place
  /// without one stays as it is).
  std::string In(Language language) const;
};

/// The text of `key` in `language` with `fills` in its places.
std::string Tell(
    Language language, Msg key,
    std::initializer_list<std::pair<std::string, std::string>> fills = {});

/// The reason of the system's error `error_number` (an errno value) in
/// `language`: the catalogue's words for a missing file, a refused
/// permission, a directory, a full disk, a read-only file system and too
/// many open files; the system's own text for any other; "unknown error"
/// for 0.
std::string SystemReason(Language language, int error_number);

}  // namespace lossless

#endif  // LOSSLESS_MESSAGES_H_

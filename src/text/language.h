// The languages of everything a person reads (explanations, help,
// messages), one row each in one table, and the choice of one: by --lang,
// else by the user's locale. A language is a row here plus its two
// catalogues: the console's messages (messages_XX.def, listed in
// messages.cpp) and the explanation's sentences (explain/sentences_XX.def,
// listed in explain/catalogue.cpp).
#ifndef LOSSLESS_LANGUAGE_H_
#define LOSSLESS_LANGUAGE_H_

#include <cstddef>
#include <functional>
#include <string_view>

namespace lossless {

/// The languages, in the order of their rows in the table.
enum class Language { kEnglish, kHungarian };

/// What the program needs to know of a language beside its catalogues.
struct LanguageRow {
  Language language;
  const char* code;       // ISO 639-1: --lang's value, HTML's lang, JSON's
  std::string_view name;  // the language's name for itself
  // How large numbers are grouped: `group_mark` (UTF-8) between groups of
  // three digits, from `group_from_digits` digits on.
  std::string_view group_mark;
  std::size_t group_from_digits;
  // True when the system's own pause prompt (Windows' PAUSE) is used as it
  // is; else the catalogue's prompt is written and PAUSE only waits.
  bool system_pause_prompt;
  // The marks (UTF-8) that a message quotes a name or a piece of the input
  // between.
  std::string_view open_quote;
  std::string_view close_quote;
};

/// The number of languages.
constexpr std::size_t kLanguageCount = 2;

/// The row of `language`.
const LanguageRow& RowOf(Language language);

/// Every row, in the enum's order (English first: the default).
const LanguageRow* LanguageRows();

/// The code of `language`, "en" or "hu".
const char* LanguageCode(Language language);

/// The language whose code `code` begins with, in any letter case ("hu",
/// "hu_HU.UTF-8"), followed by nothing or by a character that is not a
/// letter.
/// @return false when none does, `*language` unchanged.
bool LanguageOfCodePrefix(std::string_view code, Language* language);

/// The language a POSIX locale asks for: the first of LC_ALL, LC_MESSAGES
/// and LANG that is set and not empty decides; a value starting with a
/// language's code ("hu_HU.UTF-8") gives that language, anything else (C,
/// POSIX, ...) or none of them set English. `variable` gives a variable's
/// value, or nullptr when it is not set.
Language LanguageOfLocale(
    const std::function<const char*(const char*)>& variable);

/// The user's language: the system's UI language where it keeps one
/// (Windows), elsewhere LanguageOfLocale of the environment.
Language UserLanguage();

}  // namespace lossless

#endif  // LOSSLESS_LANGUAGE_H_

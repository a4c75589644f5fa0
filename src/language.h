// The language of everything a person reads (explanations, help, messages):
// chosen by --lang, else by the user's locale.
#ifndef LOSSLESS_LANGUAGE_H_
#define LOSSLESS_LANGUAGE_H_

#include <functional>
#include <string>

namespace lossless {

enum class Language { kEnglish, kHungarian };

/// Reads a --lang value: "en" or "hu" (any case).
/// @return false for any other value, `*language` unchanged.
bool ParseLanguage(const std::string& name, Language* language);

/// The code of `language`, "en" or "hu", as HTML's lang and JSON's "lang"
/// give it.
const char* LanguageCode(Language language);

/// The language a POSIX locale asks for: the first of LC_ALL, LC_MESSAGES
/// and LANG that is set and not empty decides; a value starting with "hu"
/// gives Hungarian, anything else (C, POSIX, en_US.UTF-8, ...) or none of
/// them set English. `variable` gives a variable's value, or nullptr when
/// it is not set.
Language LanguageOfLocale(
    const std::function<const char*(const char*)>& variable);

/// The user's language: the system's UI language where it keeps one
/// (Windows), elsewhere LanguageOfLocale of the environment.
Language UserLanguage();

}  // namespace lossless

#endif  // LOSSLESS_LANGUAGE_H_

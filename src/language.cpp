/*
 * Turns a typed name, the system's UI language or the locale variables into one of two languages,
 * with English wherever nothing says Hungarian; only ParseLanguage() can refuse its input.
 */
#include "language.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "port.h"

namespace lossless {

bool ParseLanguage(const std::string& name, Language* language) {
  std::string folded;
  for (const char c : name)
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (folded == "en") {
    *language = Language::kEnglish;
  } else if (folded == "hu") {
    *language = Language::kHungarian;
  } else {
    return false;
  }
  return true;
}

const char* LanguageCode(Language language) {
  return language == Language::kHungarian ? "hu" : "en";
}

Language LanguageOfLocale(
    const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    // The value is not empty here, so value[1] is at worst the terminating null: "h" alone gives
    // English, "HU_hu" Hungarian.
    const bool hungarian =
        std::tolower(static_cast<unsigned char>(value[0])) == 'h' &&
        std::tolower(static_cast<unsigned char>(value[1])) == 'u';
    return hungarian ? Language::kHungarian : Language::kEnglish;
  }
  return Language::kEnglish;
}

Language UserLanguage() {
  const std::string ui = SystemUiLanguage();
  // A UI language that is known settles the matter, and the environment is then not consulted.
  if (!ui.empty())
    return ui == "hu" ? Language::kHungarian : Language::kEnglish;
  return LanguageOfLocale([](const char* name) { return std::getenv(name); });
}

}  // namespace lossless

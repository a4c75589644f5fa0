/*
 * Keeps a constant table of language data and chooses a language from a code, the locale variables
 * or the system. UserLanguage() asks the system first and turns to the environment only on an
 * empty answer. Both paths match through LanguageOfCodePrefix(), and English remains when nothing
 * matches.
 */
#include "language.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>

#include "port.h"

namespace lossless {
namespace {

constexpr LanguageRow kRows[] = {
    {Language::kEnglish, "en", "English", ",", 4, true, "'", "'"},
    // Hungarian groups from five digits on, by a no-break space.
    {Language::kHungarian, "hu", "magyar", "\xC2\xA0", 5, false, "\xE2\x80\x9E",
     "\xE2\x80\x9D"},
};
static_assert(std::size(kRows) == kLanguageCount, "one row per language");

// RowOf() indexes the table by enum value, so a misplaced row would return another language's
// data.
constexpr bool RowsInEnumOrder() {
  for (std::size_t k = 0; k < std::size(kRows); ++k)
    if (static_cast<std::size_t>(kRows[k].language) != k) return false;
  return true;
}
static_assert(RowsInEnumOrder(), "the rows in the enum's order");

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

const LanguageRow& RowOf(Language language) {
  return kRows[static_cast<std::size_t>(language)];
}

const LanguageRow* LanguageRows() { return kRows; }

const char* LanguageCode(Language language) { return RowOf(language).code; }

bool LanguageOfCodePrefix(std::string_view code, Language* language) {
  for (const LanguageRow& row : kRows) {
    const std::string_view row_code = row.code;
    if (code.size() < row_code.size()) continue;
    bool same = true;
    // Only the input is lowered, so the table's codes must be in lower case.
    for (std::size_t k = 0; k < row_code.size(); ++k)
      same = same && Lower(code[k]) == row_code[k];
    // "hu_HU" matches because '_' is no letter; "hun" does not. The size test comes first to keep
    // the index in range.
    const bool ends =
        code.size() == row_code.size() ||
        (std::isalpha(static_cast<unsigned char>(code[row_code.size()])) == 0);
    if (same && ends) {
      *language = row.language;
      return true;
    }
  }
  return false;
}

Language LanguageOfLocale(
    const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    Language language = Language::kEnglish;
    // An unmatched value still decides: LC_ALL=C gives English even with LANG=hu_HU.
    LanguageOfCodePrefix(value, &language);
    return language;
  }
  return Language::kEnglish;
}

Language UserLanguage() {
  Language language = Language::kEnglish;
  const std::string ui = SystemUiLanguage();
  if (!ui.empty()) {
    LanguageOfCodePrefix(ui, &language);
    return language;
  }
  return LanguageOfLocale([](const char* name) { return std::getenv(name); });
}

}  // namespace lossless

/*
 * Renders a name run by run through `piece`, with one choice of blank for the whole name: a
 * trailing blank in "a b " makes both blanks visible.
 */
#include "markup.h"

namespace lossless {

std::string NameWithBlanks(std::string_view name,
                           std::string (*piece)(std::string_view),
                           const std::string& visible_blank,
                           const std::string& plain_blank) {
  // `name` must not be empty, since front() and back() read a character.
  const bool lost = name.front() == ' ' || name.back() == ' ' ||
                    name.find("  ") != std::string_view::npos;
  std::string shown;
  std::size_t at = 0;
  while (true) {
    const std::size_t blank = name.find(' ', at);
    const std::string_view run = name.substr(at, blank - at);
    if (!run.empty()) shown += piece(run);
    if (blank == std::string_view::npos) break;
    shown += lost ? visible_blank : plain_blank;
    at = blank + 1;
  }
  return shown;
}

}  // namespace lossless

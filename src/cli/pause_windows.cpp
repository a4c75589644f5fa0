#include <cstdlib>
#include <iostream>
#include <string_view>

#include "messages.h"
#include "pause.h"

namespace lossless {

void PauseForKey(PromptStream prompt, Language language) {
  const bool to_error = prompt == PromptStream::kStandardError;
  if (RowOf(language).system_pause_prompt) {
    // The commands are constants; their result does not change the run.
    static_cast<void>(std::system(to_error ? "PAUSE 1>&2" : "PAUSE"));
    return;
  }
  // PAUSE speaks the system's language: the prompt is written here, through
  // the standard stream (and so through the console's Unicode interface
  // where it is a console), and PAUSE only waits. The line end follows the
  // key, as PAUSE's does.
  std::ostream& stream = to_error ? std::cerr : std::cout;
  stream << MessageText(Msg::pause_prompt, language) << std::flush;
  static_cast<void>(std::system("PAUSE >NUL"));
  stream << '\n' << std::flush;
}

}  // namespace lossless

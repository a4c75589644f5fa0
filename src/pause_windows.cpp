#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "messages.h"
#include "pause.h"

namespace lossless {

void PauseForKey(PromptStream prompt, Language language) {
  const bool to_error = prompt == PromptStream::kStandardError;
  if (language == Language::kEnglish) {
    // The commands are constants; their result does not change the run.
    static_cast<void>(std::system(to_error ? "PAUSE 1>&2" : "PAUSE"));
    return;
  }
  // PAUSE speaks the system's language: the prompt is written here, and
  // PAUSE only waits. Its line end follows the key, as PAUSE's does.
  const std::string_view text = MessageText(Msg::pause_prompt, language);
  FILE* const stream = to_error ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
  static_cast<void>(std::system("PAUSE >NUL"));
  std::fputs("\n", stream);
  std::fflush(stream);
}

}  // namespace lossless

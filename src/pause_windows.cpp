#include <cstdlib>

#include "pause.h"

namespace lossless {

void PauseForKey(PromptStream prompt) {
  // The commands are constants; their result does not change the run.
  static_cast<void>(std::system(
      prompt == PromptStream::kStandardError ? "PAUSE 1>&2" : "PAUSE"));
}

}  // namespace lossless

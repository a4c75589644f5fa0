#include <cstdlib>

#include "pause.h"

namespace lossless {

void PauseForKey() {
  // The command is a constant; its result does not change the run.
  static_cast<void>(std::system("PAUSE"));
}

}  // namespace lossless

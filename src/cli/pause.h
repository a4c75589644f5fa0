// Waiting for a key at the end of a run, as the platform's console does it.
#ifndef LOSSLESS_PAUSE_H_
#define LOSSLESS_PAUSE_H_

#include "language.h"

namespace lossless {

/// Where the pause's prompt goes.
enum class PromptStream { kStandardOutput, kStandardError };

/// On Windows, runs the command shell's PAUSE, its prompt redirected to
/// standard error when `prompt` says so; in a language other than English
/// the prompt is the tool's own, in `language`, and PAUSE's is discarded.
///
/// Elsewhere, only when standard input is a terminal: writes
/// "Press any key to continue . . . " (in `language`) to `prompt`, waits for
/// one key without echo, consumes the rest of a key that sends several bytes
/// (an arrow key, F1, a UTF-8 letter: whatever follows within a tenth of a
/// second) and ends the line. The terminal's settings are restored afterwards,
/// also when a signal ends the process while it waits; on a stop (Ctrl-Z) they
/// are restored for the shell, and on SIGCONT the wait's settings are set
/// again and the prompt written again. A signal that was ignored when the
/// pause began stays ignored. Does nothing when standard input is not a
/// terminal.
void PauseForKey(PromptStream prompt, Language language);

}  // namespace lossless

#endif  // LOSSLESS_PAUSE_H_

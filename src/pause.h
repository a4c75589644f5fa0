// Waiting for a key at the end of a run, as the platform's console does it.
#ifndef LOSSLESS_PAUSE_H_
#define LOSSLESS_PAUSE_H_

namespace lossless {

/// On Windows, runs the command shell's PAUSE. Elsewhere, only when
/// standard input is a terminal: writes "Press any key to continue . . . "
/// to standard output, waits for one key without echo and ends the line;
/// the terminal's settings are restored afterwards, also when a signal
/// ends the process while it waits. Does nothing when standard input is not
/// a terminal.
void PauseForKey();

}  // namespace lossless

#endif  // LOSSLESS_PAUSE_H_

// The console window the tool may be writing to: its code page, and
// whether the tool has it to itself.
#ifndef LOSSLESS_CONSOLE_H_
#define LOSSLESS_CONSOLE_H_

namespace lossless {

/// While it lives, a Windows console that shows standard output or
/// standard error reads the tool's UTF-8 bytes as UTF-8 (its output code
/// page is CP_UTF8), and the code page it had is set again when it ends.
/// Output redirected to a file or a pipe is left alone, and elsewhere it
/// does nothing.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned saved_ = 0;  // the code page to set again, 0 for none
};

/// True on Windows when the console window belongs to this process alone:
/// it was opened for it by a double-click or a drag-and-drop onto the
/// program, and closes as soon as the process ends. False elsewhere, and
/// without a console.
bool ConsoleOwnedAlone();

}  // namespace lossless

#endif  // LOSSLESS_CONSOLE_H_

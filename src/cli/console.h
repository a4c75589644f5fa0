// The console window the tool may be writing to: its Unicode text, and
// whether the tool has it to itself.
#ifndef LOSSLESS_CONSOLE_H_
#define LOSSLESS_CONSOLE_H_

#include <memory>
#include <ostream>
#include <streambuf>

namespace lossless {

/// While it lives, std::cout and std::cerr write to a Windows console
/// through its Unicode interface (WriteConsoleW), so that the tool's UTF-8
/// text shows right whatever the console's code page; each stream only
/// where it is a console: redirected to a file or a pipe it writes the
/// UTF-8 bytes as before. The streams' own buffers are set back when it
/// ends. Elsewhere it does nothing.
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

 private:
  struct Redirect {
    std::ostream* stream = nullptr;
    std::streambuf* saved = nullptr;
    std::unique_ptr<std::streambuf> console;
  };
  Redirect out_;
  Redirect err_;
};

/// True on Windows when the console window belongs to this process alone:
/// it was opened for it by a double-click or a drag-and-drop onto the
/// program, and closes as soon as the process ends. False elsewhere, and
/// without a console.
bool ConsoleOwnedAlone();

}  // namespace lossless

#endif  // LOSSLESS_CONSOLE_H_

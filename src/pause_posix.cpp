/*
 * Reads one key from the terminal with line buffering and echo switched off, then puts the saved
 * settings back. The settings are saved before the signal handlers go in, and the handlers go in
 * before the terminal changes, so a handler has valid settings to restore whenever it runs.
 */
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "pause.h"

namespace lossless {
namespace {

constexpr char kPrompt[] = "Press any key to continue . . . ";
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

struct termios saved_terminal;

// The raised signal is blocked while its handler runs, so it takes the default action, and ends
// the process, once this returns.
void RestoreAndReraise(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

void PauseForKey() {
  if (isatty(STDIN_FILENO) == 0) return;
  std::fputs(kPrompt, stdout);
  std::fflush(stdout);
  if (tcgetattr(STDIN_FILENO, &saved_terminal) != 0) return;

  struct sigaction restore = {};
  restore.sa_handler = RestoreAndReraise;
  sigemptyset(&restore.sa_mask);
  struct sigaction previous[sizeof(kSignals) / sizeof(kSignals[0])];
  for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
    sigaction(kSignals[i], &restore, &previous[i]);
  }

  struct termios raw = saved_terminal;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // read() returns at the first byte, with no time limit.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    char key = 0;
    // A signal that does not end the process interrupts the read: wait on.
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
  }

  for (std::size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
    sigaction(kSignals[i], &previous[i], nullptr);
  }
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

}  // namespace lossless

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>

#include "messages.h"
#include "pause.h"

namespace lossless {
namespace {

// The prompt in the run's language, from the message catalogue (static
// storage, so that a signal handler may write it).
const char* volatile prompt_text = "";
volatile std::size_t prompt_size = 0;
// Every signal the pause handles: four whose default action ends the
// process (the terminal's settings are restored first), the stop from the
// keyboard and the continue after it.
constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
constexpr std::size_t kHandledCount = sizeof(kHandled) / sizeof(kHandled[0]);
// The rest of a key that sends several bytes is read in pieces of this
// size, at most this many pieces; whatever is left then is discarded.
constexpr std::size_t kDrainPiece = 64;
constexpr int kMaxDrainPieces = 64;

// The terminal's settings: as the pause found them, while waiting for the
// first key, and while taking the rest of it.
enum Mode : int { kSaved = 0, kWaiting = 1, kDraining = 2 };
struct termios modes[3];
// The settings that SIGCONT sets again.
volatile std::sig_atomic_t current_mode = kSaved;
// 1 while the first key has not come: SIGCONT then writes the prompt again.
volatile std::sig_atomic_t waiting_for_key = 0;
volatile std::sig_atomic_t prompt_fd = STDOUT_FILENO;

struct sigaction on_stop;

void WriteAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, text, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

void RestoreAndReraise(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &modes[kSaved]);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Ctrl-Z: gives the shell its terminal settings back, then stops.
void StopWithSettingsRestored(int /*signal_number*/) {
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes[kSaved]);
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  kill(getpid(), SIGTSTP);  // the process stops here until SIGCONT
  sigaction(SIGTSTP, &on_stop, nullptr);
  errno = saved_errno;
}

// After a stop (the shell's fg): the wait's settings again, which the shell
// has replaced by its own, and the prompt again.
void ResumeWaiting(int /*signal_number*/) {
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes[current_mode]);
  if (waiting_for_key != 0) WriteAll(prompt_fd, prompt_text, prompt_size);
  errno = saved_errno;
}

void SetMode(Mode mode) {
  current_mode = mode;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes[mode]);
}

// Takes what follows the first byte of a key: bytes that arrive within a
// tenth of a second of the one before.
void DrainKey() {
  SetMode(kDraining);
  char piece[kDrainPiece];
  for (int i = 0; i < kMaxDrainPieces; ++i) {
    const ssize_t got = read(STDIN_FILENO, piece, sizeof(piece));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
}

// Installs `handler` for `signal_number` unless the signal is ignored;
// `*previous` receives the disposition to restore.
void Install(int signal_number, void (*handler)(int),
             struct sigaction* previous) {
  sigaction(signal_number, nullptr, previous);
  if (previous->sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (const int other : kHandled) sigaddset(&action.sa_mask, other);
  sigdelset(&action.sa_mask, signal_number);
  if (signal_number == SIGTSTP) on_stop = action;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void PauseForKey(PromptStream prompt, Language language) {
  if (isatty(STDIN_FILENO) == 0) return;
  const std::string_view text = MessageText(Msg::pause_prompt, language);
  prompt_text = text.data();
  prompt_size = text.size();
  FILE* const prompt_file =
      prompt == PromptStream::kStandardError ? stderr : stdout;
  prompt_fd =
      prompt == PromptStream::kStandardError ? STDERR_FILENO : STDOUT_FILENO;
  if (tcgetattr(STDIN_FILENO, &modes[kSaved]) != 0) return;
  current_mode = kSaved;
  modes[kWaiting] = modes[kSaved];
  modes[kWaiting].c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  modes[kWaiting].c_cc[VMIN] = 1;
  modes[kWaiting].c_cc[VTIME] = 0;
  modes[kDraining] = modes[kWaiting];
  modes[kDraining].c_cc[VMIN] = 0;
  modes[kDraining].c_cc[VTIME] = 1;

  struct sigaction previous[kHandledCount];
  for (std::size_t i = 0; i < kHandledCount; ++i) {
    void (*handler)(int) = RestoreAndReraise;
    if (kHandled[i] == SIGTSTP) handler = StopWithSettingsRestored;
    if (kHandled[i] == SIGCONT) handler = ResumeWaiting;
    Install(kHandled[i], handler, &previous[i]);
  }

  waiting_for_key = 1;
  current_mode = kWaiting;
  const bool waits = tcsetattr(STDIN_FILENO, TCSANOW, &modes[kWaiting]) == 0;
  if (waits) {
    // The prompt shows once the terminal takes a key without echo.
    std::fwrite(prompt_text, 1, prompt_size, prompt_file);
    std::fflush(prompt_file);
    char key = 0;
    ssize_t got = 0;
    // A signal that does not end the process interrupts the read: wait on.
    while ((got = read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
    }
    waiting_for_key = 0;
    if (got == 1) DrainKey();
  }

  // No handler may run between giving back the signals and the settings.
  sigset_t handled;
  sigset_t before;
  sigemptyset(&handled);
  for (const int signal_number : kHandled) sigaddset(&handled, signal_number);
  sigprocmask(SIG_BLOCK, &handled, &before);
  for (std::size_t i = 0; i < kHandledCount; ++i) {
    sigaction(kHandled[i], &previous[i], nullptr);
  }
  waiting_for_key = 0;
  current_mode = kSaved;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes[kSaved]);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (waits) {
    std::fputs("\n", prompt_file);
    std::fflush(prompt_file);
  }
}

}  // namespace lossless

// A child process that starts other programs and reports their time and
// peak memory, for the benchmark.
#ifndef LOSSLESS_BENCH_LAUNCHER_H_
#define LOSSLESS_BENCH_LAUNCHER_H_

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lossless {

/// It is forked before the benchmark allocates anything large, because a
/// new program's peak resident memory starts from that of the process that
/// forks it.
class Launcher {
 public:
  struct Result {
    double seconds = -1;      // wall time
    double cpu_seconds = -1;  // processor time, user and system
    double peak_mb = -1;
    bool ok = false;
  };

  /// Forks the child. Aborts when it cannot.
  Launcher();
  /// Ends the child and waits for it.
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  /// Runs `argv` with standard input from /dev/null and standard output to
  /// `stdout_path` (standard error to /dev/null); `ok` when it exited with
  /// status 0.
  Result Run(const std::vector<std::string>& argv,
             const std::string& stdout_path);

 private:
  static void Serve(int requests, int replies);

  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace lossless

#endif  // LOSSLESS_BENCH_LAUNCHER_H_

// One timed run of the real tool, for the explanation and analysis
// benchmarks: its wall time, its own peak resident memory, the size of what
// it printed and whether it succeeded.
#ifndef LOSSLESS_BENCH_TIMED_RUN_H_
#define LOSSLESS_BENCH_TIMED_RUN_H_

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace lossless_bench {

struct Run {
  double seconds = -1;
  double peak_mb = -1;
  long long printed = -1;
  bool ok = false;
};

/// Runs `argv` (argv[0] a path) with standard input from /dev/null and
/// standard output to `out_path`; waits for it alone, by its pid.
inline Run Launch(const std::vector<std::string>& argv,
                  const std::string& out_path) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_in = open("/dev/null", O_RDONLY);
    const int to = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (null_in < 0 || to < 0) _exit(127);
    dup2(null_in, 0);
    dup2(to, 1);
    std::vector<char*> args(argv.size() + 1, nullptr);
    std::transform(
        argv.begin(), argv.end(), args.begin(),
        [](const std::string& arg) { return const_cast<char*>(arg.c_str()); });
    execv(args[0], args.data());
    _exit(127);
  }
  Run run;
  if (pid < 0) return run;
  int status = 0;
  struct rusage usage = {};
  wait4(pid, &status, 0, &usage);
  run.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  struct stat info = {};
  if (stat(out_path.c_str(), &info) == 0) run.printed = info.st_size;
  return run;
}

}  // namespace lossless_bench

#endif  // LOSSLESS_BENCH_TIMED_RUN_H_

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
#include <cstdio>
#include <cstdlib>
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

/// A fresh directory under $TMPDIR (or /tmp) named after `program`, with
/// the paths of the benchmark's input, OUTPUT and printed explanation in
/// it; `ok` is false when it cannot be made. Remove() takes it away.
struct WorkDir {
  explicit WorkDir(const std::string& program) {
    const char* tmp = std::getenv("TMPDIR");
    dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" +
          program + ".XXXXXX";
    ok = mkdtemp(dir.data()) != nullptr;
    if (!ok) std::perror((program + ": mkdtemp").c_str());
    in = dir + "/in.txt";
    out = dir + "/out.txt";
    printed = dir + "/explanation";
  }
  void Remove() const {
    for (const std::string& file : {in, out, printed})
      std::remove(file.c_str());
    rmdir(dir.c_str());
  }
  std::string dir, in, out, printed;
  bool ok = false;
};

}  // namespace lossless_bench

#endif  // LOSSLESS_BENCH_TIMED_RUN_H_

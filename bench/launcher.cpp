/*
 * Forks a helper process that starts programs on request and measures each one's wall time,
 * processor time and peak memory. Run sends one tab-separated line, the output path and then the
 * arguments, down one pipe; Serve forks and executes the program, waits for it and returns four
 * numbers on the other. Each request is answered before the next is read.
 */
#include "launcher.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace lossless {

Launcher::Launcher() {
  int requests[2];
  int replies[2];
  if (pipe(requests) != 0 || pipe(replies) != 0) std::abort();
  pid_ = fork();
  if (pid_ == 0) {
    // If the helper kept its copy of the write end, fgets in Serve would never see end of file.
    close(requests[1]);
    close(replies[0]);
    Serve(requests[0], replies[1]);
    _exit(0);
  }
  close(requests[0]);
  close(replies[1]);
  to_ = fdopen(requests[1], "w");
  from_ = fdopen(replies[0], "r");
}

Launcher::~Launcher() {
  // Ends Serve's loop, so it must come before waitpid, which would otherwise block forever.
  std::fclose(to_);
  std::fclose(from_);
  waitpid(pid_, nullptr, 0);
}

Launcher::Result Launcher::Run(const std::vector<std::string>& argv,
                               const std::string& stdout_path) {
  std::fprintf(to_, "%s", stdout_path.c_str());
  for (const std::string& arg : argv) std::fprintf(to_, "\t%s", arg.c_str());
  std::fprintf(to_, "\n");
  std::fflush(to_);
  Result result;
  int status = -1;
  if (std::fscanf(from_, "%lf %lf %lf %d", &result.seconds, &result.cpu_seconds,
                  &result.peak_mb, &status) != 4) {
    // No full reply, as when the helper has ended: the caller gets times of -1 and ok false.
    return {};
  }
  result.ok = status == 0;
  return result;
}

void Launcher::Serve(int requests, int replies) {
  FILE* in = fdopen(requests, "r");
  FILE* out = fdopen(replies, "w");
  char line[4096];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    line[std::strcspn(line, "\n")] = '\0';
    std::vector<char*> fields;
    for (char* field = std::strtok(line, "\t"); field != nullptr;
         field = std::strtok(nullptr, "\t")) {
      fields.push_back(field);
    }
    if (fields.size() < 2) break;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      // Standard error to /dev/null: the generated inputs draw warnings,
      // which are timed but not shown.
      const int null_in = open("/dev/null", O_RDONLY);
      const int null_out = open("/dev/null", O_WRONLY);
      const int to = open(fields[0], O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (null_in < 0 || null_out < 0 || to < 0) _exit(127);
      dup2(null_in, 0);
      dup2(to, 1);
      dup2(null_out, 2);
      std::vector<char*> args(fields.begin() + 1, fields.end());
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    // wait4 gives the usage of this one child, so an earlier program's larger peak does not carry
    // over.
    wait4(pid, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
    // Death by a signal becomes 128, which Run turns into ok false.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    const auto in_seconds = [](const timeval& time) {
      return static_cast<double>(time.tv_sec) +
             static_cast<double>(time.tv_usec) / 1e6;
    };
    // Linux gives ru_maxrss in kilobytes, so 51200 is sent as 50.00.
    std::fprintf(out, "%.6f %.6f %.2f %d\n", seconds,
                 in_seconds(usage.ru_utime) + in_seconds(usage.ru_stime),
                 static_cast<double>(usage.ru_maxrss) / 1024.0, code);
    std::fflush(out);
  }
  std::fclose(in);
  std::fclose(out);
}

}  // namespace lossless

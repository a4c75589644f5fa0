// Times the whole run (read, echo, build, chase, verdict) on generated
// inputs of growing size and prints time, peak memory and the growth factor
// between sizes; then the speed-up over the straightforward reference
// chase. Times are the best of several runs. Every measurement runs in a child
// process of its own, so that its peak resident memory is its own.
//
// usage: lossless_bench [--quick] [wide|random|star|chain|speedup]...

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pipeline.h"
#include "reference_chase.h"

namespace {

using Generator = std::function<std::string(int)>;

std::string Name(int i) { return "A" + std::to_string(i); }

// N components of 3 random attributes out of N; N/50 dependencies, one name
// on the left and two on the right.
std::string Wide(int n) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> attr(0, n - 1);
  std::string text;
  for (int i = 0; i < n; ++i) {
    text +=
        Name(attr(rng)) + "," + Name(attr(rng)) + "," + Name(attr(rng)) + "\n";
  }
  text += "\n";
  for (int k = 0; k < n / 50; ++k) {
    text +=
        Name(attr(rng)) + "->" + Name(attr(rng)) + "," + Name(attr(rng)) + "\n";
  }
  return text;
}

// N components of 2 to 6 attributes out of N; N/20 dependencies with 1 to 3
// names a side.
std::string Random(int n) {
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> attr(0, n - 1);
  auto names = [&](int low, int high) {
    std::string text;
    const int count = std::uniform_int_distribution<int>(low, high)(rng);
    for (int k = 0; k < count; ++k)
      text += (k > 0 ? "," : "") + Name(attr(rng));
    return text;
  };
  std::string text;
  for (int i = 0; i < n; ++i) text += names(2, 6) + "\n";
  text += "\n";
  for (int k = 0; k < n / 20; ++k)
    text += names(1, 3) + "->" + names(1, 3) + "\n";
  return text;
}

// Components {K, A(i)} for i < M and the one dependency K->A(0),...,A(M-1).
std::string Star(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += "K," + Name(i) + "\n";
  text += "\nK->";
  for (int i = 0; i < m; ++i) text += (i > 0 ? "," : "") + Name(i);
  return text + "\n";
}

// Components {A(i), A(i+1)} for i < M and A(i)->A(i+1), last to first.
std::string Chain(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += Name(i) + "," + Name(i + 1) + "\n";
  text += "\n";
  for (int i = m - 1; i >= 0; --i) text += Name(i) + "->" + Name(i + 1) + "\n";
  return text;
}

struct Measurement {
  double seconds = -1;
  double peak_mb = -1;
  bool lossless = false;
};

// Runs `work` in a child process; gives its time and peak resident memory.
Measurement MeasureInChild(const std::function<bool(double*)>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    double seconds = 0;
    const bool lossless = work(&seconds);
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6f %d", seconds,
                                     lossless ? 1 : 0);
    if (write(fds[1], buffer, static_cast<std::size_t>(length)) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  char buffer[64] = {};
  const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  int status = 0;
  struct rusage usage = {};
  wait4(pid, &status, 0, &usage);
  Measurement m;
  int lossless = 0;
  if (got > 0 && std::sscanf(buffer, "%lf %d", &m.seconds, &lossless) == 2) {
    m.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    m.lossless = lossless != 0;
  }
  return m;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

Measurement RunFastOnce(const Generator& generate, int size) {
  return MeasureInChild([&](double* seconds) {
    const std::string input = generate(size);
    const auto start = std::chrono::steady_clock::now();
    std::istringstream in(input);
    std::ostringstream out;
    lossless::RunOnStreams(in, out);
    *seconds = Since(start);
    const std::string output = out.str();
    const std::string lossy = lossless::kLossyText;
    return output.size() < lossy.size() ||
           output.compare(output.size() - lossy.size(), lossy.size(), lossy) !=
               0;
  });
}

// The best time of three runs, or of seven for short runs, against the
// noise of a shared machine.
Measurement RunFast(const Generator& generate, int size) {
  Measurement best = RunFastOnce(generate, size);
  const int more = best.seconds < 0.05 ? 6 : 2;
  for (int k = 0; k < more; ++k) {
    const Measurement m = RunFastOnce(generate, size);
    if (m.seconds >= 0 && m.seconds < best.seconds) best.seconds = m.seconds;
  }
  return best;
}

Measurement RunReference(const Generator& generate, int size) {
  return MeasureInChild([&](double* seconds) {
    const std::string input = generate(size);
    const auto start = std::chrono::steady_clock::now();
    std::istringstream in(input);
    lossless::dekompozicio d;
    lossless::fuggosegek f;
    lossless::ReadInput(in, d, f);
    std::ostringstream out;
    out << d << f << '\n';
    const bool lossless = lossless::ReferenceChase(d, f).lossless;
    *seconds = Since(start);
    return lossless;
  });
}

void Family(const char* name, const Generator& generate,
            const std::vector<int>& sizes) {
  Measurement previous;
  for (int size : sizes) {
    const Measurement m = RunFast(generate, size);
    std::printf("%-7s %8d %10.4f %9.1f", name, size, m.seconds, m.peak_mb);
    if (previous.seconds > 0) {
      std::printf(" %7.2fx %7.2fx", m.seconds / previous.seconds,
                  m.peak_mb / previous.peak_mb);
    } else {
      std::printf(" %8s %8s", "-", "-");
    }
    std::printf("  %s\n", m.lossless ? "lossless" : "not lossless");
    std::fflush(stdout);
    previous = m;
  }
}

void SpeedUp(const char* name, const Generator& generate, int size) {
  const Measurement fast = RunFast(generate, size);
  const Measurement reference = RunReference(generate, size);
  std::printf(
      "%-7s %8d %10.4f %12.4f %10.0fx  %s\n", name, size, fast.seconds,
      reference.seconds, reference.seconds / fast.seconds,
      fast.lossless == reference.lossless ? "same verdict" : "VERDICTS DIFFER");
  std::fflush(stdout);
}

std::vector<int> Doubling(int from, int count) {
  std::vector<int> sizes;
  sizes.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) sizes.push_back(from << k);
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else {
      only.emplace_back(argv[i]);
    }
  }
  auto wanted = [&only](const std::string& name) {
    return only.empty() ||
           std::find(only.begin(), only.end(), name) != only.end();
  };
  std::printf("%-7s %8s %10s %9s %8s %8s  %s\n", "family", "size", "time_s",
              "peak_MB", "time_x", "mem_x", "verdict");
  if (wanted("wide")) {
    Family("wide", Wide, Doubling(quick ? 1000 : 6250, quick ? 3 : 7));
  }
  if (wanted("random")) {
    Family("random", Random, Doubling(quick ? 1000 : 6250, quick ? 3 : 7));
  }
  if (wanted("star"))
    Family("star", Star, Doubling(quick ? 100 : 250, quick ? 3 : 5));
  if (wanted("chain")) {
    Family("chain", Chain, Doubling(quick ? 100 : 1000, quick ? 3 : 8));
  }
  if (wanted("speedup")) {
    std::printf("\n%-7s %8s %10s %12s %11s\n", "family", "size", "fast_s",
                "reference_s", "speed-up");
    SpeedUp("chain", Chain, quick ? 30 : 100);
    SpeedUp("star", Star, quick ? 60 : 500);
  }
  return 0;
}

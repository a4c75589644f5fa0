// Runs the real tool on the shapes of analysis_shapes.h, each at four
// sizes that double, plain and with --analyze --explain=json --closure=A0,
// and prints for each run the time, the peak resident memory, the
// explanation's size, the growth of the time per doubling, and whether the
// run keeps the bounds: time at most 2 x plain + 2 s, at most 512 MB, at
// most 2 MB printed.
//
// usage: analysis_bench [--tool PATH] [SHAPE]...
//        analysis_bench --write SHAPE PATH   (one input, at the smallest scale)

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "analysis_shapes.h"
#include "timed_run.h"

#ifndef LOSSLESS_TOOL_PATH
#define LOSSLESS_TOOL_PATH "lossless"
#endif

using lossless_bench::Launch;
using lossless_bench::Run;

int main(int argc, char** argv) {
  std::string tool = LOSSLESS_TOOL_PATH;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--write") == 0 && i + 2 < argc) {
      for (const auto& shape : lossless_bench::AnalysisShapes()) {
        if (shape.name != std::string(argv[i + 1])) continue;
        std::ofstream(argv[i + 2], std::ios::binary)
            << shape.generate(shape.smallest);
        return 0;
      }
      std::fprintf(stderr, "analysis_bench: no shape '%s'\n", argv[i + 1]);
      return 1;
    }
    if (std::strcmp(argv[i], "--tool") == 0 && i + 1 < argc) {
      tool = argv[++i];
    } else {
      only.emplace_back(argv[i]);
    }
  }
  const lossless_bench::WorkDir work("analysis_bench");
  if (!work.ok) return 1;
  const std::string& in = work.in;
  const std::string& out = work.out;
  const std::string& printed = work.printed;
  constexpr long long kMaxPrinted = 2LL * 1024 * 1024;
  constexpr double kMaxPeakMb = 512;
  std::printf("%-9s %7s %7s %8s %8s %8s %10s %7s  %s\n", "shape", "scale",
              "in_KB", "plain_s", "time_s", "peak_MB", "printed_B", "growth",
              "bounds");
  bool all_kept = true;
  for (const auto& shape : lossless_bench::AnalysisShapes()) {
    if (!only.empty() &&
        std::find(only.begin(), only.end(), shape.name) == only.end()) {
      continue;
    }
    double last = -1;
    for (int scale = shape.smallest, k = 0; k < 4; ++k, scale *= 2) {
      std::ofstream(in, std::ios::binary) << shape.generate(scale);
      struct stat info = {};
      stat(in.c_str(), &info);
      const Run plain = Launch({tool, in, out}, printed);
      const Run run =
          Launch({tool, "--analyze", "--explain=json", "--closure=A0", in, out},
                 printed);
      const bool kept = run.ok && run.seconds <= 2 * plain.seconds + 2 &&
                        run.peak_mb <= kMaxPeakMb && run.printed <= kMaxPrinted;
      all_kept = all_kept && kept;
      const std::string growth =
          last > 0 ? std::to_string(run.seconds / last).substr(0, 5) : "-";
      last = run.seconds;
      std::printf("%-9s %7d %7.0f %8.3f %8.3f %8.1f %10lld %7s  %s\n",
                  shape.name, scale, static_cast<double>(info.st_size) / 1024,
                  plain.seconds, run.seconds, run.peak_mb, run.printed,
                  growth.c_str(), kept ? "kept" : "OVER");
      std::fflush(stdout);
    }
  }
  work.Remove();
  return all_kept ? 0 : 1;
}

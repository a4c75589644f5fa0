// Runs the real tool on the shapes of explain_shapes.h, plain and with
// --explain in each format, and prints for each run the time, the peak
// resident memory and the explanation's size, and whether they keep the
// bounds: time at most 2 x plain + 2 s, memory at most 2 x plain + 100 MB,
// at most 2 MB printed.
//
// usage: explain_bench [--tool PATH] [SHAPE]...
//        explain_bench --write SHAPE PATH   (writes one input file)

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

#include "explain_shapes.h"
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
      for (const auto& shape : lossless_bench::Shapes()) {
        if (shape.name != std::string(argv[i + 1])) continue;
        std::ofstream(argv[i + 2], std::ios::binary) << shape.generate();
        return 0;
      }
      std::fprintf(stderr, "explain_bench: no shape '%s'\n", argv[i + 1]);
      return 1;
    }
    if (std::strcmp(argv[i], "--tool") == 0 && i + 1 < argc) {
      tool = argv[++i];
    } else {
      only.emplace_back(argv[i]);
    }
  }
  const lossless_bench::WorkDir work("explain_bench");
  if (!work.ok) return 1;
  const std::string& in = work.in;
  const std::string& out = work.out;
  const std::string& printed = work.printed;
  constexpr long long kMaxPrinted = 2LL * 1024 * 1024;
  std::printf("%-11s %-6s %7s %8s %8s %10s  %s\n", "shape", "format", "in_MB",
              "time_s", "peak_MB", "printed_B", "bounds");
  bool all_kept = true;
  for (const auto& shape : lossless_bench::Shapes()) {
    if (!only.empty() &&
        std::find(only.begin(), only.end(), shape.name) == only.end()) {
      continue;
    }
    std::ofstream(in, std::ios::binary) << shape.generate();
    struct stat info = {};
    stat(in.c_str(), &info);
    const double in_mb = static_cast<double>(info.st_size) / (1024.0 * 1024.0);
    const Run plain = Launch({tool, in, out}, printed);
    std::printf("%-11s %-6s %7.2f %8.3f %8.1f %10s  %s\n", shape.name, "plain",
                in_mb, plain.seconds, plain.peak_mb, "-",
                plain.ok ? "" : "FAILED");
    for (const char* format : {"text", "json", "latex", "html"}) {
      const Run run =
          Launch({tool, std::string("--explain=") + format, in, out}, printed);
      const bool kept = run.ok && run.seconds <= 2 * plain.seconds + 2 &&
                        run.peak_mb <= 2 * plain.peak_mb + 100 &&
                        run.printed <= kMaxPrinted;
      all_kept = all_kept && kept;
      std::printf("%-11s %-6s %7.2f %8.3f %8.1f %10lld  %s\n", shape.name,
                  format, in_mb, run.seconds, run.peak_mb, run.printed,
                  kept ? "kept" : "OVER");
      std::fflush(stdout);
    }
  }
  work.Remove();
  return all_kept ? 0 : 1;
}

// Times whole runs of the real tool (`lossless IN OUT`, standard input from
// /dev/null) on generated input files of growing size, side by side with
// `cat IN > COPY`, a copy of the same file, and prints for each size the
// median time of several runs, the peak resident memory of the tool's
// process, the growth from the size above, and the ratios to `cat` and to
// the input's size. With --before PATH every size also runs another build
// of the tool on the same file and compares its output byte for byte. Then
// the speed-up of the in-process chase over the straightforward reference
// chase.
//
// With --warnings it runs instead each family at its largest size (the
// quick one with --quick) with its warnings on and with -q, interleaved,
// and prints the medians and their ratio.
//
// usage: lossless_bench [--quick] [--tool PATH] [--before PATH] [FAMILY]...
//        lossless_bench --warnings [--quick] [--tool PATH] [FAMILY]...
//        lossless_bench --write FAMILY SIZE PATH   (writes one input file)
// FAMILY: wide random star chain keyjoin singlekey emptyleft livekey gapchain
//         ascend regroup watchmiss emptyleft_many collide starlone chainlink
//         starwide starpath starapart samethree randomempty halves ov
//         ovshort ovclosed longright tb_longright tb_component tb_set
//         tb_lines tb_words (the textbook notation) cat (the 13 MB input
//         against cat) explain speedup
// (the shapes are described in tests/reference/families.h). The tool runs
// with LOSSLESS_HASH_SEED set, unless it is set already, so that its figures
// repeat; `collide` holds names that would share one bucket of a name table
// whose hash took no seed.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "families.h"
#include "launcher.h"
#include "pipeline.h"
#include "pipeline_check.h"
#include "reference_chase.h"

#ifndef LOSSLESS_TOOL_PATH
#define LOSSLESS_TOOL_PATH "lossless"
#endif

namespace {

using Generator = std::function<std::string(int)>;
using lossless::Launcher;
namespace families = lossless::families;

struct Options {
  bool quick = false;
  bool warnings = false;
  std::string tool = LOSSLESS_TOOL_PATH;
  std::string before;
  std::string dir;
};

// The command line of one run of `tool`: the family's notation (empty for
// the strict one), then `before` (such as -q), the input and the output.
std::vector<std::string> ToolRun(const std::string& tool,
                                 const std::string& notation,
                                 const std::vector<std::string>& before,
                                 const std::string& in_path,
                                 const std::string& out_path) {
  std::vector<std::string> command = {tool};
  if (!notation.empty()) command.push_back("--notation=" + notation);
  command.insert(command.end(), before.begin(), before.end());
  command.push_back(in_path);
  command.push_back(out_path);
  return command;
}

struct Row {
  double seconds = -1;
  double peak_mb = -1;
  double cat_seconds = -1;
  double before_seconds = -1;
  double before_peak_mb = -1;
  bool same_output = true;
  bool lossless = false;
  double input_mb = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Runs the tool, the earlier tool (when given) and cat on one input file,
// interleaved, and takes the median of each.
Row Measure(Launcher& launcher, const Options& options,
            const std::string& notation, const std::string& input) {
  const std::string in_path = options.dir + "/in.txt";
  const std::string out_path = options.dir + "/out.txt";
  const std::string before_path = options.dir + "/before.txt";
  const std::string null_path = "/dev/null";
  {
    std::ofstream file(in_path, std::ios::binary);
    file << input;
  }
  Row row;
  row.input_mb = static_cast<double>(input.size()) / (1024.0 * 1024.0);
  // One warm-up of each, so that every timed run finds the file cached.
  const std::string copy_path = options.dir + "/copy.txt";
  launcher.Run({"/bin/cat", in_path}, copy_path);
  const Launcher::Result first = launcher.Run(
      ToolRun(options.tool, notation, {}, in_path, out_path), null_path);
  int runs = first.seconds < 0.05 ? 9 : 5;
  if (options.quick) runs = 3;
  std::vector<double> times;
  std::vector<double> peaks;
  std::vector<double> cat_times;
  std::vector<double> before_times;
  std::vector<double> before_peaks;
  for (int k = 0; k < runs; ++k) {
    const Launcher::Result run = launcher.Run(
        ToolRun(options.tool, notation, {}, in_path, out_path), null_path);
    times.push_back(run.seconds);
    peaks.push_back(run.peak_mb);
    cat_times.push_back(launcher.Run({"/bin/cat", in_path}, copy_path).seconds);
    // An earlier build that takes seconds (a quadratic chase) runs once.
    const bool slow_before =
        !before_times.empty() && before_times.front() > 2.0;
    if (!options.before.empty() && !slow_before) {
      const Launcher::Result old = launcher.Run(
          ToolRun(options.before, notation, {}, in_path, before_path),
          null_path);
      before_times.push_back(old.seconds);
      before_peaks.push_back(old.peak_mb);
    }
  }
  row.seconds = Median(times);
  row.peak_mb = Median(peaks);
  row.cat_seconds = Median(cat_times);
  const std::string output = ReadFile(out_path);
  row.lossless = EndsWith(output, lossless::kLosslessText) &&
                 !EndsWith(output, lossless::kLossyText);
  if (!first.ok) row.seconds = -1;
  if (!options.before.empty()) {
    row.before_seconds = Median(before_times);
    row.before_peak_mb = Median(before_peaks);
    row.same_output = ReadFile(before_path) == output;
  }
  return row;
}

void Family(Launcher& launcher, const Options& options, const char* name,
            const std::string& notation, const Generator& generate,
            const std::vector<int>& sizes) {
  Row previous;
  for (int size : sizes) {
    const Row row = Measure(launcher, options, notation, generate(size));
    std::printf("%-14s %7d %7.2f %9.4f %8.1f", name, size, row.input_mb,
                row.seconds, row.peak_mb);
    if (previous.seconds > 0) {
      std::printf(" %6.2fx %6.2fx", row.seconds / previous.seconds,
                  row.peak_mb / previous.peak_mb);
    } else {
      std::printf(" %7s %7s", "-", "-");
    }
    std::printf(" %8.4f %6.1fx %6.1fx", row.cat_seconds,
                row.seconds / row.cat_seconds, row.peak_mb / row.input_mb);
    if (!options.before.empty()) {
      std::printf(" %9.4f %9.1f %s", row.before_seconds, row.before_peak_mb,
                  row.same_output ? "same" : "OUTPUT DIFFERS");
    }
    std::printf("  %s\n", row.lossless ? "lossless" : "not lossless");
    std::fflush(stdout);
    previous = row;
  }
}

struct Measurement {
  double seconds = -1;
  bool lossless = false;
};

// Runs `work` in a child process of its own, so that a run that exhausts
// memory does not take the benchmark with it.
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
  waitpid(pid, nullptr, 0);
  Measurement m;
  int lossless = 0;
  if (got > 0 && std::sscanf(buffer, "%lf %d", &m.seconds, &lossless) == 2) {
    m.lossless = lossless != 0;
  }
  return m;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

// The in-process run (read, echo, build, chase, verdict), best of three.
Measurement RunFast(const Generator& generate, int size) {
  Measurement best;
  for (int k = 0; k < 3; ++k) {
    const Measurement m = MeasureInChild([&](double* seconds) {
      const std::string input = generate(size);
      const auto start = std::chrono::steady_clock::now();
      std::istringstream in(input);
      std::ostringstream out;
      lossless::RunOnStreams(in, out);
      *seconds = Since(start);
      return EndsWith(out.str(), lossless::kLosslessText) &&
             !EndsWith(out.str(), lossless::kLossyText);
    });
    if (best.seconds < 0 || (m.seconds >= 0 && m.seconds < best.seconds))
      best = m;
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

void SpeedUp(const char* name, const Generator& generate, int size) {
  const Measurement fast = RunFast(generate, size);
  const Measurement reference = RunReference(generate, size);
  std::printf(
      "%-9s %7d %10.4f %12.4f %10.0fx  %s\n", name, size, fast.seconds,
      reference.seconds, reference.seconds / fast.seconds,
      fast.lossless == reference.lossless ? "same verdict" : "VERDICTS DIFFER");
  std::fflush(stdout);
}

// The textbook notation's long shapes (--notation=textbook): each grows
// one line or one statement with `n`.
std::string Attribute(int i) { return "A" + std::to_string(i); }

// R1 and R2 share A0 and split A1..A(n-1); one dependency A0 -> A1, ...,
// A(n-1) with n - 1 names on its right side.
std::string TextbookLongRight(int n) {
  std::string text = "R1(A0";
  for (int i = 1; i <= n / 2; ++i) text += "," + Attribute(i);
  text += ")\nR2(A0";
  for (int i = n / 2 + 1; i < n; ++i) text += "," + Attribute(i);
  text += ")\nA0 ->";
  for (int i = 1; i < n; ++i) text += (i == 1 ? " " : ", ") + Attribute(i);
  return text + "\n";
}

// One line of two braced components, the first with n names.
std::string TextbookComponent(int n) {
  std::string text = "{A0";
  for (int i = 1; i < n; ++i) text += ", " + Attribute(i);
  return text + "}, {A0, B}\nA0 -> B\n";
}

// A set d = {...} with n members R_i(K, A_i), over lines of 100 members.
std::string TextbookSet(int n) {
  std::string text = "d = {";
  for (int i = 0; i < n; ++i) {
    text += (i == 0         ? ""
             : i % 100 == 0 ? ",\n  "
                            : ", ") +
            std::string("R") + std::to_string(i) + "(K, " + Attribute(i) + ")";
  }
  return text + "}\nK -> A0\n";
}

// n component lines "A_i B_i" and n dependency lines A_i -> B_i.
std::string TextbookLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += Attribute(i) + " B" + std::to_string(i) + "\n";
  }
  for (int i = 0; i < n; ++i) {
    text += Attribute(i) + " -> B" + std::to_string(i) + "\n";
  }
  return text;
}

// n component lines of one word each, "Nev_i", and the chain of
// dependencies Nev_i -> Nev_(i+1) that ties them.
std::string TextbookWords(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "Nev" + std::to_string(i) + "\n";
  for (int i = 0; i + 1 < n; ++i) {
    text +=
        "Nev" + std::to_string(i) + " -> Nev" + std::to_string(i + 1) + "\n";
  }
  return text;
}

std::vector<int> Doubling(int from, int count) {
  std::vector<int> sizes;
  sizes.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) sizes.push_back(from << k);
  return sizes;
}

}  // namespace

void CleanUp(const Options& options) {
  for (const char* file : {"/in.txt", "/out.txt", "/before.txt",
                           "/explanation.txt", "/copy.txt", "/warnings.txt"}) {
    std::remove((options.dir + file).c_str());
  }
  rmdir(options.dir.c_str());
}

// Whole runs of `input` with the warnings on and with -q, interleaved: the
// medians, their ratio and the number of warning lines printed.
void WarningsAgainstQuiet(Launcher& launcher, const Options& options,
                          const char* name, const std::string& notation,
                          const std::string& input, int size) {
  const std::string in_path = options.dir + "/in.txt";
  const std::string out_path = options.dir + "/out.txt";
  const std::string warnings_path = options.dir + "/warnings.txt";
  {
    std::ofstream file(in_path, std::ios::binary);
    file << input;
  }
  const std::vector<std::string> warn =
      ToolRun(options.tool, notation, {}, in_path, out_path);
  const std::vector<std::string> quiet =
      ToolRun(options.tool, notation, {"-q"}, in_path, out_path);
  // Once with standard error kept, for the count of lines it printed.
  std::string counted;
  for (const std::string& word : warn) counted += "'" + word + "' ";
  counted += "</dev/null 2>'" + warnings_path + "'";
  if (std::system(counted.c_str()) != 0) std::printf("%s failed\n", name);
  const Launcher::Result first = launcher.Run(quiet, "/dev/null");
  int runs = first.seconds < 0.05 ? 15 : 9;
  if (options.quick) runs = 3;
  std::vector<double> warned;
  std::vector<double> quieted;
  for (int k = 0; k < runs; ++k) {
    warned.push_back(launcher.Run(warn, "/dev/null").seconds);
    quieted.push_back(launcher.Run(quiet, "/dev/null").seconds);
  }
  const std::string printed = ReadFile(warnings_path);
  const double warn_s = Median(warned);
  const double quiet_s = Median(quieted);
  std::printf("%-14s %7d %7.2f %10.4f %10.4f %6.2fx %9zu\n", name, size,
              static_cast<double>(input.size()) / (1024.0 * 1024.0), warn_s,
              quiet_s, warn_s / quiet_s,
              static_cast<std::size_t>(
                  std::count(printed.begin(), printed.end(), '\n')));
  std::fflush(stdout);
}

// The 13 MB input (random at 400,000 components) against `cat IN > COPY`:
// the tool with its warnings and with -q (and the earlier build, where
// --before names one), and cat, `runs` times each, interleaved; the
// medians of the wall and processor times and of the peak, with the
// tool's wall time over cat's, its processor time over its wall time
// (above 1 where a second core works) and its peak over the input's size.
void AgainstCat(Launcher& launcher, const Options& options, int size,
                int runs) {
  const std::string in_path = options.dir + "/in.txt";
  const std::string out_path = options.dir + "/out.txt";
  const std::string copy_path = options.dir + "/copy.txt";
  const std::string input = families::Random(size);
  {
    std::ofstream file(in_path, std::ios::binary);
    file << input;
  }
  struct Contender {
    const char* name;
    std::vector<std::string> command;
    std::string stdout_path;
    std::vector<double> wall = {};
    std::vector<double> cpu = {};
    std::vector<double> peak = {};
    bool ok = true;
  };
  std::vector<Contender> contenders = {
      {"cat IN > COPY", {"/bin/cat", in_path}, copy_path},
      {"lossless IN OUT", ToolRun(options.tool, "", {}, in_path, out_path),
       "/dev/null"},
      {"lossless -q IN OUT",
       ToolRun(options.tool, "", {"-q"}, in_path, out_path), "/dev/null"},
  };
  if (!options.before.empty()) {
    contenders.push_back({"before IN OUT",
                          ToolRun(options.before, "", {}, in_path, out_path),
                          "/dev/null"});
    contenders.push_back(
        {"before -q IN OUT",
         ToolRun(options.before, "", {"-q"}, in_path, out_path), "/dev/null"});
  }
  // One warm-up of each, so that every timed run finds the file cached.
  for (Contender& c : contenders) launcher.Run(c.command, c.stdout_path);
  for (int k = 0; k < runs; ++k) {
    for (Contender& c : contenders) {
      const Launcher::Result run = launcher.Run(c.command, c.stdout_path);
      c.wall.push_back(run.seconds);
      c.cpu.push_back(run.cpu_seconds);
      c.peak.push_back(run.peak_mb);
      c.ok = c.ok && run.ok;
    }
  }
  const double in_mb = static_cast<double>(input.size()) / (1024.0 * 1024.0);
  std::printf(
      "\nagainst cat: random %d, %zu bytes (the 13 MB input at 400000), %d "
      "interleaved runs each, medians\n",
      size, input.size(), runs);
  std::printf("%-20s %9s %7s %9s %7s %8s %6s\n", "run", "wall_s", "x_cat",
              "cpu_s", "x_wall", "peak_MB", "x_in");
  const double cat_s = Median(contenders.front().wall);
  for (const Contender& c : contenders) {
    const double wall = Median(c.wall);
    const double cpu = Median(c.cpu);
    const double peak = Median(c.peak);
    std::printf("%-20s %9.4f %6.2fx %9.4f %6.2fx", c.name, wall, wall / cat_s,
                cpu, cpu / wall);
    // The peak of cat is mostly the launcher's, not a figure of its own.
    if (&c == &contenders.front()) {
      std::printf(" %8s %6s", "-", "-");
    } else {
      std::printf(" %8.1f %5.2fx", peak, peak / in_mb);
    }
    std::printf("%s\n", c.ok ? "" : "  FAILED");
  }
  std::fflush(stdout);
}

// Whole runs with --explain=FORMAT beside plain runs on the same random
// input: the medians, their ratio and the explanation's size.
void Explain(Launcher& launcher, const Options& options, int size) {
  const std::string in_path = options.dir + "/in.txt";
  const std::string out_path = options.dir + "/out.txt";
  const std::string explanation_path = options.dir + "/explanation.txt";
  {
    std::ofstream file(in_path, std::ios::binary);
    file << families::Random(size);
  }
  std::printf("\n%-9s %7s %7s %9s %10s %7s %12s\n", "explain", "size", "in_MB",
              "plain_s", "explain_s", "x_plain", "printed_B");
  launcher.Run({options.tool, in_path, out_path}, "/dev/null");
  for (const char* format : {"text", "json", "latex", "html"}) {
    const std::string option = std::string("--explain=") + format;
    std::vector<double> plain;
    std::vector<double> explained;
    bool ok = true;
    for (int k = 0; k < (options.quick ? 3 : 5); ++k) {
      plain.push_back(
          launcher.Run({options.tool, in_path, out_path}, "/dev/null").seconds);
      const Launcher::Result run = launcher.Run(
          {options.tool, option, in_path, out_path}, explanation_path);
      explained.push_back(run.seconds);
      ok = ok && run.ok;
    }
    const double plain_s = Median(plain);
    const double explain_s = Median(explained);
    std::printf(
        "%-9s %7d %7.2f %9.4f %10.4f %6.2fx %12zu%s\n", format, size,
        static_cast<double>(ReadFile(in_path).size()) / (1024.0 * 1024.0),
        plain_s, explain_s, explain_s / plain_s,
        ReadFile(explanation_path).size(), ok ? "" : "  FAILED");
    std::fflush(stdout);
  }
}

int main(int argc, char** argv) {
  setenv("LOSSLESS_HASH_SEED", "20261214", 0);
  Launcher launcher;
  Options options;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options.quick = true;
    } else if (std::strcmp(argv[i], "--tool") == 0 && i + 1 < argc) {
      options.tool = argv[++i];
    } else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc) {
      options.before = argv[++i];
    } else if (std::strcmp(argv[i], "--warnings") == 0) {
      options.warnings = true;
    } else {
      only.emplace_back(argv[i]);
    }
  }
  auto wanted = [&only](const std::string& name) {
    return only.empty() ||
           std::find(only.begin(), only.end(), name) != only.end();
  };
  const bool quick = options.quick;
  struct FamilySpec {
    const char* name;
    Generator generate;
    int from;
    int count;
    int quick_from;
    int quick_count;
    const char* notation = "";  // how the input is written, "" for strict
  };
  // The shapes with options are taken in their hardest form that stays
  // within the cost model (see families.h).
  const FamilySpec families[] = {
      {"wide", families::Wide, 6250, 7, 1000, 3},
      {"random", families::Random, 6250, 7, 1000, 3},
      {"star", families::Star, 250, 6, 100, 3},
      {"chain", families::Chain, 1000, 8, 100, 3},
      {"keyjoin", [](int m) { return families::KeyJoin(m); }, 5000, 3, 1000, 3},
      {"singlekey", families::SingleKey, 5000, 3, 1000, 3},
      {"emptyleft", [](int m) { return families::EmptyLeft(m); }, 5000, 3, 1000,
       3},
      {"livekey", [](int m) { return families::KeyJoin(m, false, true); }, 5000,
       3, 1000, 3},
      {"gapchain", [](int m) { return families::GapChain(m); }, 1000, 5, 250,
       3},
      {"ascend", [](int l) { return families::Ascend(l, true); }, 5000, 4, 1000,
       3},
      {"regroup", [](int l) { return families::Regroup(l); }, 2500, 4, 500, 3},
      {"watchmiss", families::WatchMiss, 5000, 4, 500, 3},
      {"emptyleft_many", families::EmptyLeftMany, 2500, 4, 500, 3},
      {"collide", families::Collide, 5000, 3, 1000, 3},
      {"starlone", families::StarLoneLeaf, 500, 5, 100, 3},
      {"chainlink", families::ChainMissingLink, 500, 5, 100, 3},
      {"starwide", [](int m) { return families::StarWideChain(m, m / 10 + 2); },
       500, 5, 100, 3},
      {"starpath", families::StarTwoParentsOnePath, 500, 5, 100, 3},
      {"starapart", families::StarTwoParentsApart, 500, 5, 100, 3},
      {"samethree", families::SameThreeLeft, 1000, 4, 100, 3},
      {"randomempty", families::RandomEmptyLeft, 1000, 3, 250, 3},
      {"halves", families::Halves, 1000, 4, 250, 3},
      {"ov", families::OrthogonalVectors, 625, 4, 125, 3},
      {"ovshort", [](int n) { return families::OrthogonalVectorsShortLeft(n); },
       500, 4, 125, 3},
      {"ovclosed",
       [](int n) { return families::OrthogonalVectorsShortLeft(n, true); }, 500,
       4, 125, 3},
      {"longright", families::LongRight, 5000, 4, 1000, 3},
      {"tb_longright", TextbookLongRight, 20000, 4, 1000, 3, "textbook"},
      {"tb_component", TextbookComponent, 20000, 4, 1000, 3, "textbook"},
      {"tb_set", TextbookSet, 20000, 4, 1000, 3, "textbook"},
      {"tb_lines", TextbookLines, 20000, 4, 1000, 3, "textbook"},
      {"tb_words", TextbookWords, 20000, 4, 1000, 3, "textbook"},
  };

  if (argc == 5 && std::strcmp(argv[1], "--write") == 0) {
    for (const FamilySpec& family : families) {
      if (family.name != std::string(argv[2])) continue;
      std::ofstream(argv[4], std::ios::binary)
          << family.generate(std::atoi(argv[3]));
      return 0;
    }
    return 1;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string dir_template =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
      "/lossless_bench.XXXXXX";
  if (mkdtemp(dir_template.data()) == nullptr) {
    std::perror("lossless_bench: mkdtemp");
    return 1;
  }
  options.dir = dir_template;
  if (options.warnings) {
    std::printf("%-14s %7s %7s %10s %10s %7s %9s\n", "family", "size", "in_MB",
                "warn_s", "quiet_s", "x_quiet", "warnings");
    for (const FamilySpec& family : families) {
      if (!wanted(family.name)) continue;
      const int size = quick ? family.quick_from << (family.quick_count - 1)
                             : family.from << (family.count - 1);
      WarningsAgainstQuiet(launcher, options, family.name, family.notation,
                           family.generate(size), size);
    }
    CleanUp(options);
    return 0;
  }
  const bool any_family = std::any_of(
      std::begin(families), std::end(families),
      [&wanted](const FamilySpec& family) { return wanted(family.name); });
  if (any_family) {
    std::printf("%-14s %7s %7s %9s %8s %7s %7s %8s %7s %7s", "family", "size",
                "in_MB", "time_s", "peak_MB", "time_x", "mem_x", "cat_s",
                "x_cat", "x_in");
    if (!options.before.empty()) {
      std::printf(" %9s %9s %s", "before_s", "before_MB", "output");
    }
    std::printf("  verdict\n");
  }
  for (const FamilySpec& family : families) {
    if (!wanted(family.name)) continue;
    Family(launcher, options, family.name, family.notation, family.generate,
           Doubling(quick ? family.quick_from : family.from,
                    quick ? family.quick_count : family.count));
  }
  if (wanted("cat")) {
    AgainstCat(launcher, options, quick ? 20000 : 400000, quick ? 3 : 11);
  }
  if (wanted("explain")) Explain(launcher, options, quick ? 20000 : 400000);
  if (wanted("speedup")) {
    std::printf("\n%-9s %7s %10s %12s %11s\n", "family", "size", "fast_s",
                "reference_s", "speed-up");
    SpeedUp("chain", families::Chain, quick ? 30 : 100);
    SpeedUp("star", families::Star, quick ? 60 : 500);
  }
  CleanUp(options);
  return 0;
}

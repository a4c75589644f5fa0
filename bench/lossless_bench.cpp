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
// usage: lossless_bench [--quick] [--tool PATH] [--before PATH] [FAMILY]...
//        lossless_bench --write FAMILY SIZE PATH   (writes one input file)
// FAMILY: wide random star chain keyjoin singlekey emptyleft livekey explain
//         speedup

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

#include "pipeline.h"
#include "pipeline_check.h"
#include "reference_chase.h"

#ifndef LOSSLESS_TOOL_PATH
#define LOSSLESS_TOOL_PATH "lossless"
#endif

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

// Chain(M) without its middle link: no row ever holds distinguished symbols
// everywhere, so the chase runs to the end, and row i takes distinguished
// symbols in every column from its own on to the gap or the chain's end:
// about M * M / 4 cells change, and the time follows them.
std::string GapChain(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += Name(i) + "," + Name(i + 1) + "\n";
  text += "\n";
  for (int i = m - 1; i >= 0; --i) {
    if (i != m / 2) text += Name(i) + "->" + Name(i + 1) + "\n";
  }
  return text;
}

// Components {Z, K} and {Z, A(i)} for i < M; Z->K, then M dependencies
// K,Y(d)->W(d) whose Y(d) no component holds. Every row joins K's class;
// none of the M dependencies can ever apply.
std::string KeyJoin(int m) {
  std::string text = "Z,K\n";
  for (int i = 0; i < m; ++i) text += "Z," + Name(i) + "\n";
  text += "\nZ->K\n";
  for (int d = 0; d < m; ++d) {
    text += "K,Y" + std::to_string(d) + "->W" + std::to_string(d) + "\n";
  }
  return text;
}

// As KeyJoin, but Y(d) is held by one component {Y(d)} of its own and the
// dependency's right side W(d) by another row, so every column is known and
// yet the other left cell of each dependency stays a class of one row.
std::string SingleKey(int m) {
  std::string text = "Z,K\n";
  for (int i = 0; i < m; ++i) text += "Z," + Name(i) + "\n";
  for (int d = 0; d < m; ++d) text += "Y" + std::to_string(d) + ",W\n";
  text += "\nZ->K\n";
  for (int d = 0; d < m; ++d) {
    text += "K,Y" + std::to_string(d) + "->W," + Name(d) + "\n";
  }
  return text;
}

// As KeyJoin, but two rows {Q, P1} and {Q, P2} and Q->Y(0),...,Y(M-1) make
// every Y(d) a column in which two rows can agree, so that no dependency
// can be dropped before the chase; the rows that join K's class still share
// no Y(d) cell with any other row.
std::string LiveKey(int m) {
  std::string text = "Z,K\nQ,P1\nQ,P2\n";
  for (int i = 0; i < m; ++i) text += "Z," + Name(i) + "\n";
  text += "\nZ->K\nQ->";
  for (int d = 0; d < m; ++d) text += (d > 0 ? ",Y" : "Y") + std::to_string(d);
  text += "\n";
  for (int d = 0; d < m; ++d) {
    text += "K,Y" + std::to_string(d) + "->W" + std::to_string(d) + "\n";
  }
  return text;
}

// M one-name components and M dependencies ->Z with an empty left side.
std::string EmptyLeft(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += Name(i) + "\n";
  text += "\n";
  for (int d = 0; d < m; ++d) text += "->Z\n";
  return text;
}

// A child process that starts other programs and reports their time and
// peak memory. It is forked before the benchmark allocates anything large,
// because a new program's peak resident memory starts from that of the
// process that forks it.
class Launcher {
 public:
  struct Result {
    double seconds = -1;
    double peak_mb = -1;
    bool ok = false;
  };

  Launcher() {
    int requests[2];
    int replies[2];
    if (pipe(requests) != 0 || pipe(replies) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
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
  ~Launcher() {
    std::fclose(to_);
    std::fclose(from_);
    waitpid(pid_, nullptr, 0);
  }
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  /// Runs `argv` with standard input from /dev/null, standard output to
  /// `stdout_path` and standard error to /dev/null (the generated inputs
  /// draw warnings, whose cost is part of the run).
  Result Run(const std::vector<std::string>& argv,
             const std::string& stdout_path) {
    std::fprintf(to_, "%s", stdout_path.c_str());
    for (const std::string& arg : argv) std::fprintf(to_, "\t%s", arg.c_str());
    std::fprintf(to_, "\n");
    std::fflush(to_);
    Result result;
    int status = -1;
    if (std::fscanf(from_, "%lf %lf %d", &result.seconds, &result.peak_mb,
                    &status) != 3) {
      return {};
    }
    result.ok = status == 0;
    return result;
  }

 private:
  static void Serve(int requests, int replies) {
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
      wait4(pid, &status, 0, &usage);
      const double seconds = std::chrono::duration<double>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      std::fprintf(out, "%.6f %.2f %d\n", seconds,
                   static_cast<double>(usage.ru_maxrss) / 1024.0, code);
      std::fflush(out);
    }
    std::fclose(in);
    std::fclose(out);
  }

  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

struct Options {
  bool quick = false;
  std::string tool = LOSSLESS_TOOL_PATH;
  std::string before;
  std::string dir;
};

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
            const std::string& input) {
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
  const Launcher::Result first =
      launcher.Run({options.tool, in_path, out_path}, null_path);
  int runs = first.seconds < 0.05 ? 9 : 5;
  if (options.quick) runs = 3;
  std::vector<double> times;
  std::vector<double> peaks;
  std::vector<double> cat_times;
  std::vector<double> before_times;
  std::vector<double> before_peaks;
  for (int k = 0; k < runs; ++k) {
    const Launcher::Result run =
        launcher.Run({options.tool, in_path, out_path}, null_path);
    times.push_back(run.seconds);
    peaks.push_back(run.peak_mb);
    cat_times.push_back(launcher.Run({"/bin/cat", in_path}, copy_path).seconds);
    // An earlier build that takes seconds (a quadratic chase) runs once.
    const bool slow_before =
        !before_times.empty() && before_times.front() > 2.0;
    if (!options.before.empty() && !slow_before) {
      const Launcher::Result old =
          launcher.Run({options.before, in_path, before_path}, null_path);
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
            const Generator& generate, const std::vector<int>& sizes) {
  Row previous;
  for (int size : sizes) {
    const Row row = Measure(launcher, options, generate(size));
    std::printf("%-9s %7d %7.2f %9.4f %8.1f", name, size, row.input_mb,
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

std::vector<int> Doubling(int from, int count) {
  std::vector<int> sizes;
  sizes.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) sizes.push_back(from << k);
  return sizes;
}

}  // namespace

// Whole runs with --explain=FORMAT beside plain runs on the same random
// input: the medians, their ratio and the explanation's size.
void Explain(Launcher& launcher, const Options& options, int size) {
  const std::string in_path = options.dir + "/in.txt";
  const std::string out_path = options.dir + "/out.txt";
  const std::string explanation_path = options.dir + "/explanation.txt";
  {
    std::ofstream file(in_path, std::ios::binary);
    file << Random(size);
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
  };
  const FamilySpec families[] = {
      {"wide", Wide, 6250, 7, 1000, 3},
      {"random", Random, 6250, 7, 1000, 3},
      {"star", Star, 250, 5, 100, 3},
      {"chain", Chain, 1000, 8, 100, 3},
      {"keyjoin", KeyJoin, 5000, 3, 1000, 3},
      {"singlekey", SingleKey, 5000, 3, 1000, 3},
      {"emptyleft", EmptyLeft, 5000, 3, 1000, 3},
      {"livekey", LiveKey, 5000, 3, 1000, 3},
      {"gapchain", GapChain, 1000, 3, 250, 3},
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
  std::printf("%-9s %7s %7s %9s %8s %7s %7s %8s %7s %7s", "family", "size",
              "in_MB", "time_s", "peak_MB", "time_x", "mem_x", "cat_s", "x_cat",
              "x_in");
  if (!options.before.empty()) {
    std::printf(" %9s %9s %s", "before_s", "before_MB", "output");
  }
  std::printf("  verdict\n");
  for (const FamilySpec& family : families) {
    if (!wanted(family.name)) continue;
    Family(launcher, options, family.name, family.generate,
           Doubling(quick ? family.quick_from : family.from,
                    quick ? family.quick_count : family.count));
  }
  if (wanted("explain")) Explain(launcher, options, quick ? 20000 : 400000);
  if (wanted("speedup")) {
    std::printf("\n%-9s %7s %10s %12s %11s\n", "family", "size", "fast_s",
                "reference_s", "speed-up");
    SpeedUp("chain", Chain, quick ? 30 : 100);
    SpeedUp("star", Star, quick ? 60 : 500);
  }
  for (const char* file : {"/in.txt", "/out.txt", "/before.txt",
                           "/explanation.txt", "/copy.txt"}) {
    std::remove((options.dir + file).c_str());
  }
  rmdir(options.dir.c_str());
  return 0;
}

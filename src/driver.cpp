/*
 * Turns the command line into an exit status: Main builds the argument list, Run answers help,
 * version and missing arguments itself, and RunFiles handles a pair of files. The components and
 * dependencies that ReadInputStream fills go to Decide, then with its tableau to WriteOutput. File
 * failures end the run with one line on the error stream, while exhausted memory travels up to
 * Main as an exception.
 */
#include "driver.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <system_error>

#include "pause.h"
#include "pipeline.h"
#include "tableau.h"

#ifndef LOSSLESS_VERSION
#define LOSSLESS_VERSION "unknown"
#endif

namespace lossless {
namespace {

constexpr char kUsageLine[] = "usage: lossless INPUT OUTPUT\n";

constexpr char kHelp[] =
    "usage: lossless INPUT OUTPUT\n"
    "\n"
    "Decides by the tableau test (the chase) whether a decomposition of a\n"
    "relation schema has the lossless-join property under a list of\n"
    "functional dependencies.\n"
    "\n"
    "  INPUT   text file: one component per line, its attribute names\n"
    "          separated by \",\"; an empty line; one dependency per line,\n"
    "          such as A,B->C,D\n"
    "  OUTPUT  text file to write: the components and dependencies as read,\n"
    "          an empty line, and the verdict in Hungarian (Latin-1 text):\n"
    "          lossless or not lossless\n"
    "\n"
    "When standard input is a terminal, waits for a key at the end.\n"
    "\n"
    "Exit status:\n"
    "  0  the verdict was written\n"
    "  1  the input could not be read, the output could not be written, or\n"
    "     memory ran out\n"
    "  2  wrong arguments\n";

void Error(std::ostream& err, const std::string& message) {
  err << "lossless: error: " << message << '\n';
}

std::string Quote(const std::string& name) { return "'" + name + "'"; }

std::string SystemReason(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "unknown error";
}

// Opens `name` for reading; on failure gives the system's reason.
bool OpenInput(const std::string& name, std::ifstream& in,
               std::string* reason) {
  std::error_code ec;
  // Some systems let a directory be opened and fail only at the first read. A failed lookup does
  // not throw because of ec; open() then reports the problem.
  if (std::filesystem::is_directory(name, ec)) {
    *reason = std::strerror(EISDIR);
    return false;
  }
  // Cleared so that a stale value is not reported; if open() sets none, the reason reads "unknown
  // error".
  errno = 0;
  in.open(name);
  if (!in.is_open()) {
    *reason = SystemReason(errno);
    return false;
  }
  return true;
}

// Compares the files themselves, not their spelling, so "a.txt" and "./a.txt" match. An output
// that does not exist yet sets ec and counts as different.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

int RunFiles(const std::string& input_name, const std::string& output_name,
             std::ostream& err, PauseFunction pause) {
  dekompozicio d;
  fuggosegek f;
  std::string reason;
  {
    std::ifstream in;
    if (!OpenInput(input_name, in, &reason)) {
      Error(err, "cannot open input file " + Quote(input_name) + ": " + reason);
      return kExitFailure;
    }
    if (SameFile(input_name, output_name)) {
      Error(err, "input and output are the same file " + Quote(output_name));
      return kExitFailure;
    }
    if (!ReadInputStream(in, d, f, &reason)) {
      Error(err, "cannot read input file " + Quote(input_name) + ": " + reason);
      return kExitFailure;
    }
  }

  // Everything is decided before the output file is created, so that no
  // failure of reading or deciding leaves a truncated or partial file.
  tableau t;
  Decide(d, f, t);

  errno = 0;
  std::ofstream out(output_name, std::ios::out | std::ios::trunc);
  if (!out.is_open()) {
    Error(err, "cannot write output file " + Quote(output_name) + ": " +
                   SystemReason(errno));
    return kExitFailure;
  }
  WriteOutput(out, d, f, t);
  errno = 0;
  out.close();
  // close() flushes what is still buffered and an earlier write failure stays set in the stream,
  // so this one test covers both.
  if (out.fail()) {
    Error(err, "cannot write output file " + Quote(output_name) + ": " +
                   SystemReason(errno) + "; the output file is incomplete");
    return kExitFailure;
  }
  // Reached only on success; the failures above return without waiting for a key.
  pause();
  return kExitSuccess;
}

}  // namespace

bool ReadInputStream(std::istream& in, dekompozicio& d, fuggosegek& f,
                     std::string* reason) {
  const std::ios::iostate saved = in.exceptions();
  try {
    // Makes a read error throw, while the end of the input, which sets other bits, does not.
    in.exceptions(std::ios::badbit);
    errno = 0;
    ReadInput(in, d, f);
  } catch (const std::ios_base::failure& e) {
    // An iostream code says only that a stream failed, so errno supplies the cause instead.
    const std::error_code code = e.code();
    *reason = code.category() == std::iostream_category() || code.value() == 0
                  ? SystemReason(errno)
                  : code.message();
    // The saved mask is not put back here: badbit is still set, and a mask containing it would
    // throw again at once.
    in.exceptions(std::ios::goodbit);
    return false;
  }
  in.exceptions(saved);
  return true;
}

int Run(const std::vector<std::string>& args, std::ostream& out,
        std::ostream& err, PauseFunction pause) {
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    out << kHelp;
    return kExitSuccess;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "lossless " << LOSSLESS_VERSION << '\n';
    return kExitSuccess;
  }
  // Arguments after the second are ignored. "--help x" has two arguments, so it gets past the
  // tests above and is taken as INPUT and OUTPUT.
  if (args.size() < 2) {
    err << kUsageLine << "Try 'lossless --help' for more information.\n";
    return kExitUsage;
  }
  return RunFiles(args[0], args[1], err, pause);
}

int Main(int argc, char** argv) {
  try {
    // With argc 0 the range is empty instead of starting past its end, and Run then prints the
    // usage.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(args, std::cout, std::cerr, PauseForKey);
  } catch (const std::bad_alloc&) {
    Error(std::cerr, "out of memory");
    return kExitFailure;
  }
}

}  // namespace lossless

// The command-line driver: arguments, files, the order of the stages, error
// messages and exit statuses.
#ifndef LOSSLESS_DRIVER_H_
#define LOSSLESS_DRIVER_H_

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"

namespace lossless {

/// Exit statuses of the tool.
enum ExitStatus : int {
  kExitSuccess = 0,  // the verdict was written (or help/version shown)
  kExitFailure = 1,  // an input, output or memory error; message on stderr
  kExitUsage = 2,    // wrong arguments; usage on stderr
};

/// Called once after a complete run, when the output file is closed.
using PauseFunction = void (*)();

/// Runs the tool on `args` (the arguments after the program name). With
/// "-h"/"--help" or "--version" alone, writes the help or the version to
/// `out`. Otherwise reads the input file args[0], writes the echo and the
/// verdict to the output file args[1] (arguments after it are ignored),
/// closes it and calls `pause`. Every failure is one line on `err`,
/// "lossless: error: ...", and leaves the output file untouched unless the
/// failure was in writing it.
/// @return the ExitStatus.
int Run(const std::vector<std::string>& args, std::ostream& out,
        std::ostream& err, PauseFunction pause);

/// Reads both input sections from `in` into `d` and `f`.
/// @return false when the stream reported a read error (bad state), with
/// the system's description in `*reason`.
bool ReadInputStream(std::istream& in, dekompozicio& d, fuggosegek& f,
                     std::string* reason);

/// main(): Run on the process's arguments, std::cout, std::cerr and the
/// platform's pause; running out of memory ends with "lossless: error: out
/// of memory" and kExitFailure.
int Main(int argc, char** argv);

}  // namespace lossless

#endif  // LOSSLESS_DRIVER_H_

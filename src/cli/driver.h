// The command-line driver: the order of the stages, files and standard
// streams, error messages, exit statuses and the pause.
#ifndef LOSSLESS_DRIVER_H_
#define LOSSLESS_DRIVER_H_

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_reader.h"
#include "pause.h"

namespace lossless {

/// Exit statuses of the tool.
enum ExitStatus : int {
  kExitSuccess = 0,  // the verdict was written (or help/version shown)
  kExitFailure = 1,  // an input, output or memory error; message on stderr
  kExitUsage = 2,    // wrong arguments; the problem and usage on stderr
};

/// Waits for a key at the end of a run, its prompt on `prompt` in
/// `language`.
using PauseFunction =
    std::function<void(PromptStream prompt, Language language)>;

/// Runs the tool on `args` (the arguments after the program name), with
/// `in`, `out` and `err` as standard input, output and error.
/// - A command line that ParseOptions refuses: the problem
///   ("lossless: error: ..."), the usage line and a hint on `err`;
///   kExitUsage; no file is touched and there is no pause.
/// - Help or version: written to `out`; kExitSuccess; no pause.
/// - Otherwise reads INPUT (a file, or `in` for "-"), decides, writes the
///   echo and the verdict to OUTPUT (a file, created only now, or `out` for
///   "-", flushed) and closes it; with --explain then writes the
///   explanation to `out` and flushes it. Unless --quiet was given, the
///   warnings about the input go to `err` after the reading, one line each,
///   "lossless: INPUT:LINE: warning: ...", at most 20 of them and then one
///   line with how many more there are. With --notation=textbook, an input
///   that notation cannot read is "lossless: INPUT:LINE: error: ..." with
///   kExitFailure, and no output file. A --closure value with a name
///   that the input lacks is "lossless: error: ..." after the input is
///   read, with kExitUsage, and no output file. Every failure is one line on
///   `err`, "lossless: error: ...", with kExitFailure, and leaves the output
///   file untouched unless the failure was in writing it. Then, success or
///   failure, calls `pause` once, unless --no-pause was given or INPUT is
///   "-"; the prompt goes to standard error when OUTPUT is "-" or with
///   --explain, so that standard output holds their text alone.
/// @return the ExitStatus.
/// Everything written is in --lang's language, else in `user_language`.
int Run(const std::vector<std::string>& args, std::istream& in,
        std::ostream& out, std::ostream& err, const PauseFunction& pause,
        Language user_language = Language::kEnglish);

/// Reads both input sections from `in` into `d` and `f`, and what the
/// warnings need into `*facts` where it is given.
/// @return false when the stream reported a read error (bad state), with
/// the system's description in `*reason`, in `language`.
bool ReadInputStream(std::istream& in, dekompozicio& d, fuggosegek& f,
                     std::string* reason, InputFacts* facts = nullptr,
                     Language language = Language::kEnglish);

/// Calls `read` on `in` with the stream's exceptions set to badbit.
/// @return false when the stream reported a read error, with the system's
/// description in `*reason`, in `language` (SystemReason).
bool ReadGuarded(std::istream& in,
                 const std::function<void(std::istream&)>& read,
                 std::string* reason, Language language = Language::kEnglish);

/// main(): first caps the process's memory (SetMemoryCeiling() in port.h),
/// then Run on the process's arguments, standard streams and the platform's
/// pause. Running out of memory, in the run or while reading the arguments,
/// ends with "lossless: error: out of memory", followed where a cap is set
/// by how much the run may use, and kExitFailure.
int Main(int argc, char** argv);

}  // namespace lossless

#endif  // LOSSLESS_DRIVER_H_

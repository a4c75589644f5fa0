// One run of the command-line driver on bytes held in memory: how the page
// in the browser runs the tool.
#ifndef LOSSLESS_WEB_BYTES_RUN_H_
#define LOSSLESS_WEB_BYTES_RUN_H_

#include <string>
#include <string_view>
#include <vector>

namespace lossless {

/// What one run gives, each piece byte for byte as the command line gives
/// it.
struct BytesRun {
  int status = 0;           // the exit status (an ExitStatus)
  std::string output;       // the output file; empty when none was written
  std::string explanation;  // standard output
  std::string messages;     // standard error
};

/// Runs the driver as `lossless OPTION... -- - OUTPUT_PATH` would run with
/// `input` on standard input: INPUT is read from memory, OUTPUT is the file
/// `output_path`, which is removed before the run and again after its bytes
/// were read into the result. There is no pause.
/// REQUIRES: every option begins with "--" and is longer than "--"
/// (such as "--explain=json"); `output_path` names a file in a writable
/// directory that nothing else uses during the run.
/// Running out of memory while the output is read back gives status 1 and
/// "lossless: error: out of memory" in `messages`.
BytesRun RunOnBytes(std::string_view input,
                    const std::vector<std::string>& options,
                    const std::string& output_path);

}  // namespace lossless

#endif  // LOSSLESS_WEB_BYTES_RUN_H_

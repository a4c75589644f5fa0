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

/// An input shown as text: what the page's box shows, as the engine reads
/// the names.
struct ShownText {
  std::string text;     // UTF-8
  std::string charset;  // how it was read: "utf-8", "utf-8-lossy" (bytes
                        // that are no UTF-8 became U+FFFD), "cp1250",
                        // "latin2", "cp1252", "latin1", "utf-16le",
                        // "utf-16be", "utf-32le" or "utf-32be"
};

/// `input` as text, read as --input-charset=`charset` reads names; "" (the
/// default) reads UTF-16 or UTF-32 by its mark or NUL bytes, else UTF-8
/// where the whole input is UTF-8, else Windows-1250. Bytes that the code
/// page leaves undefined become U+FFFD, as do those of a chosen UTF-8 that
/// are no UTF-8. Each line end is kept as it is.
/// @return false, leaving `*shown` as it was, when `charset` is no value of
/// --input-charset.
bool ShowInput(std::string_view input, const std::string& charset,
               ShownText* shown);

}  // namespace lossless

#endif  // LOSSLESS_WEB_BYTES_RUN_H_

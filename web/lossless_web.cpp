// The engine's entry for the page: plain C functions that the page's worker
// calls on bytes it has put into the module's memory. Only the WebAssembly
// build has this file.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bytes_run.h"
#include "options.h"

namespace {

// The file that stands for OUTPUT, in the module's in-memory file system.
constexpr char kOutputPath[] = "/output.txt";

// The last run's result, read out piece by piece after lossless_web_run.
lossless::BytesRun last_run;
// The last input shown as text (lossless_web_show).
lossless::ShownText last_shown;
// The option table as JSON, once asked for.
std::string option_table;

const std::string& Piece(int piece) {
  switch (piece) {
    case 0:
      return last_run.output;
    case 1:
      return last_run.explanation;
    case 2:
      return last_run.messages;
    case 3:
      return last_shown.text;
    case 4:
      return last_shown.charset;
    default:
      return option_table;
  }
}

}  // namespace

extern "C" {

/// Runs the tool on the `input_size` bytes at `input`, with the options
/// given as `options_size` bytes at `options`: whole long options, each
/// ended by a zero byte ("--explain=json\0--encoding=utf-8\0").
/// REQUIRES: each option begins with "--" and is longer than that.
/// @return the exit status; the pieces of the result stay readable through
/// lossless_web_piece until the next run.
EMSCRIPTEN_KEEPALIVE int lossless_web_run(const char* input,
                                          std::size_t input_size,
                                          const char* options,
                                          std::size_t options_size) {
  std::vector<std::string> args;
  const std::string_view all(options, options_size);
  for (std::size_t begin = 0; begin < all.size();) {
    const std::size_t end = std::min(all.find('\0', begin), all.size());
    args.emplace_back(all.substr(begin, end - begin));
    begin = end + 1;
  }
  last_run = lossless::BytesRun();
  last_run = lossless::RunOnBytes(std::string_view(input, input_size), args,
                                  kOutputPath);
  return last_run.status;
}

/// Reads the `input_size` bytes at `input` as the box of the page shows
/// them: as --input-charset=CHARSET reads names, CHARSET the
/// `charset_size` bytes at `charset` ("" for the default; see ShowInput).
/// @return 1, the text (UTF-8) in piece 3 and the code page it was read in
/// in piece 4; 0 when CHARSET is no value of --input-charset.
EMSCRIPTEN_KEEPALIVE int lossless_web_show(const char* input,
                                           std::size_t input_size,
                                           const char* charset,
                                           std::size_t charset_size) {
  last_shown = lossless::ShownText();
  return lossless::ShowInput(std::string_view(input, input_size),
                             std::string(charset, charset_size), &last_shown)
             ? 1
             : 0;
}

/// Puts the command line's option table, as JSON (OptionTableJson), in
/// piece 5.
EMSCRIPTEN_KEEPALIVE void lossless_web_options() {
  if (option_table.empty()) option_table = lossless::OptionTableJson();
}

/// The bytes of a piece: of the last run 0 the output file, 1 standard
/// output, 2 standard error; 3 and 4 of lossless_web_show; 5 of
/// lossless_web_options.
EMSCRIPTEN_KEEPALIVE const char* lossless_web_piece(int piece) {
  return Piece(piece).data();
}

/// The length in bytes of a piece (see lossless_web_piece).
EMSCRIPTEN_KEEPALIVE std::size_t lossless_web_piece_size(int piece) {
  return Piece(piece).size();
}

}  // extern "C"

/*
 * Runs the command-line driver on input held in memory, and separately turns such input into UTF-8
 * text for display. A run reads the caller's bytes through a stream laid over them, lets the
 * driver write a real file, then gathers that file and both text streams into one result. The
 * display path settles on an encoding first, looking for wide text before the others, and then
 * decodes. The two paths share no state.
 */
#include "bytes_run.h"

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>

#include "charset.h"
#include "driver.h"
#include "options.h"

namespace lossless {
namespace {

// Hands out bytes that someone else holds, without copying them.
class ViewBuffer : public std::streambuf {
 public:
  // The bytes must outlive the buffer. underflow is not overridden, so the end of the view reads
  // as end of file.
  explicit ViewBuffer(std::string_view bytes) {
    // The get area is only read from, never written through.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }
};

void NoPause(PromptStream /*prompt*/, Language /*language*/) {}

// The whole file `path`, or nothing when there is none.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file.is_open()) return {};
  // The file was opened at its end, so the position is its size; a failed tellg gives -1, which
  // counts as 0 below.
  const std::streamoff size = file.tellg();
  file.seekg(0);
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

}  // namespace

BytesRun RunOnBytes(std::string_view input,
                    const std::vector<std::string>& options,
                    const std::string& output_path) {
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--", "-", output_path});
  // A file left from before would otherwise pass for this run's output if the driver fails without
  // writing one.
  std::remove(output_path.c_str());

  ViewBuffer buffer(input);
  std::istream in(&buffer);
  std::ostringstream out;
  std::ostringstream err;
  BytesRun run;
  run.status = Run(args, in, out, err, NoPause);
  try {
    run.output = ReadWholeFile(output_path);
    run.explanation = out.str();
  } catch (const std::bad_alloc&) {
    // Pieces already copied are dropped, so a failed run never carries half a result.
    run.status = kExitFailure;
    run.output.clear();
    run.explanation.clear();
    err << "lossless: error: out of memory\n";
  }
  std::remove(output_path.c_str());
  run.messages = err.str();
  return run;
}

namespace {

// `text` with each byte that begins no UTF-8 character as U+FFFD.
std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    std::size_t length = 0;
    if (NextUtf8(text, at, &code, &length)) {
      valid.append(text, at, length);
      at += length;
    } else {
      // Only one byte is skipped, so the next is tried afresh: C3 41 gives U+FFFD and then "A".
      valid += "\xEF\xBF\xBD";
      ++at;
    }
  }
  return valid;
}

const char* CharsetName(Charset charset) {
  switch (charset) {
    case Charset::kCp1250:
      return "cp1250";
    case Charset::kLatin2:
      return "latin2";
    case Charset::kCp1252:
      return "cp1252";
    case Charset::kLatin1:
      return "latin1";
    default:
      return "utf-8";
  }
}

const char* WideName(WideText wide) {
  switch (wide) {
    case WideText::kUtf16Le:
      return "utf-16le";
    case WideText::kUtf16Be:
      return "utf-16be";
    case WideText::kUtf32Le:
      return "utf-32le";
    default:
      return "utf-32be";
  }
}

}  // namespace

bool ShowInput(std::string_view input, const std::string& charset,
               ShownText* shown) {
  Charset chosen = Charset::kAuto;
  if (!charset.empty()) {
    Options options;
    std::string problem;
    // The option read as on a command line, with an input and an output.
    if (!ParseOptions({"--input-charset=" + charset, "--", "in", "out"},
                      &options, &problem)) {
      return false;
    }
    chosen = options.input_charset;
  }
  // Wide text is looked for only when no encoding was settled by the caller, and from the first
  // four bytes alone. It goes before the UTF-8 test because ASCII text in UTF-16 without a mark is
  // also valid UTF-8, full of NULs.
  if (chosen == Charset::kAuto) {
    bool by_mark = false;
    const WideText wide = DetectWideText(input.substr(0, 4), &by_mark);
    if (wide != WideText::kNone) {
      *shown = {DecodeWideText(input, wide), WideName(wide)};
      return true;
    }
    chosen = SettledCharset(Charset::kAuto, IsUtf8Text(input));
  }
  if (chosen == Charset::kUtf8) {
    if (IsUtf8Text(input)) {
      *shown = {std::string(input), "utf-8"};
    } else {
      *shown = {ValidUtf8(input), "utf-8-lossy"};
    }
    return true;
  }
  *shown = {ValidUtf8(DecodeName(input, chosen)), CharsetName(chosen)};
  return true;
}

}  // namespace lossless

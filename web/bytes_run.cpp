#include "bytes_run.h"

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>

#include "driver.h"

namespace lossless {
namespace {

// Hands out bytes that someone else holds, without copying them.
class ViewBuffer : public std::streambuf {
 public:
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
    run.status = kExitFailure;
    run.output.clear();
    run.explanation.clear();
    err << "lossless: error: out of memory\n";
  }
  std::remove(output_path.c_str());
  run.messages = err.str();
  return run;
}

}  // namespace lossless

/*
 * On Windows, puts a converting buffer under std::cout and std::cerr wherever their standard
 * handle is a console. Text collects as UTF-8 in a fixed array, and a full array or a stream flush
 * converts it and hands it to the console. The constructor swaps the buffers in and the destructor
 * swaps the old ones back, so the object must outlive the last write meant for the console. On
 * other systems the streams stay untouched.
 */
#include "console.h"

#include <iostream>

#if defined(_WIN32)
#include <windows.h>

#include <string>
#include <vector>
#endif

namespace lossless {

#if defined(_WIN32)
namespace {

// A stream buffer that writes UTF-8 text to a console as UTF-16, whole
// characters at a time: a character cut by the end of the buffer waits
// for its other bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {
    setp(buffer_, buffer_ + sizeof(buffer_));
  }
  ~ConsoleBuffer() override { Flush(); }

 protected:
  int_type overflow(int_type c) override {
    Flush();
    // Called with eof, this is only a request to flush; 0 differs from eof and so reports success.
    // Otherwise there is room for the byte, as Flush leaves at most three behind.
    if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override {
    Flush();
    return 0;
  }

 private:
  void Flush() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    // The whole characters: up to the start of a last, unfinished one.
    std::size_t whole = size;
    // Steps back over continuation bytes to the last lead byte. If the buffer ends in E2 82, back
    // is 2 when E2 gives length 3, so both bytes are held back; with E2 82 AC back reaches 3 and
    // nothing is.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
      const unsigned char byte =
          static_cast<unsigned char>(buffer_[size - back]);
      if ((byte & 0xC0) != 0x80) {
        const std::size_t length = byte >= 0xF0   ? 4
                                   : byte >= 0xE0 ? 3
                                   : byte >= 0xC0 ? 2
                                                  : 1;
        if (length > back) whole = size - back;
        break;
      }
    }
    if (whole > 0) {
      const int wide = MultiByteToWideChar(CP_UTF8, 0, buffer_,
                                           static_cast<int>(whole), nullptr, 0);
      std::vector<wchar_t> text(static_cast<std::size_t>(wide));
      MultiByteToWideChar(CP_UTF8, 0, buffer_, static_cast<int>(whole),
                          text.data(), wide);
      DWORD written = 0;
      WriteConsoleW(console_, text.data(), static_cast<DWORD>(wide), &written,
                    nullptr);
    }
    // Copied out first because the held bytes can overlap the start of the buffer, as with one
    // whole byte followed by two held ones.
    const std::string rest(buffer_ + whole, size - whole);
    rest.copy(buffer_, rest.size());
    setp(buffer_, buffer_ + sizeof(buffer_));
    pbump(static_cast<int>(rest.size()));
  }

  HANDLE console_;
  char buffer_[4096];
};

// The console behind a standard handle, or nullptr.
HANDLE ConsoleOf(DWORD standard_handle) {
  DWORD mode = 0;
  const HANDLE handle = GetStdHandle(standard_handle);
  // GetConsoleMode fails for a file or a pipe, which leaves such a stream on its own buffer.
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
                 GetConsoleMode(handle, &mode) != 0
             ? handle
             : nullptr;
}

}  // namespace

ConsoleStreams::ConsoleStreams() {
  const auto redirect = [](std::ostream& stream, DWORD standard_handle,
                           Redirect* r) {
    const HANDLE console = ConsoleOf(standard_handle);
    if (console == nullptr) return;
    // Text already in the old buffer must go out before any written through the new one.
    stream.flush();
    r->stream = &stream;
    r->console = std::make_unique<ConsoleBuffer>(console);
    r->saved = stream.rdbuf(r->console.get());
  };
  redirect(std::cout, STD_OUTPUT_HANDLE, &out_);
  redirect(std::cerr, STD_ERROR_HANDLE, &err_);
}

ConsoleStreams::~ConsoleStreams() {
  for (Redirect* r : {&out_, &err_}) {
    if (r->stream == nullptr) continue;
    r->stream->flush();
    // The stream outlives this object, so it must let go of the console buffer before the members
    // are destroyed.
    r->stream->rdbuf(r->saved);
  }
}

bool ConsoleOwnedAlone() {
  // Room for two ids is enough: the call returns the full count even when the list does not fit,
  // and 0 on failure.
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

#else

ConsoleStreams::ConsoleStreams() = default;
ConsoleStreams::~ConsoleStreams() = default;

bool ConsoleOwnedAlone() { return false; }

#endif

}  // namespace lossless

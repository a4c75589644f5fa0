#include "port.h"

#include <iostream>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include "descriptor_buffer.h"
#endif

namespace lossless {

#if defined(__linux__)

void* MapPages(std::size_t length) {
  // A huge page more than asked for, so that an aligned start lies inside;
  // the parts before and after it go back at once.
  void* map = mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(map);
  const std::size_t lead =
      (kHugePageBytes - start % kHugePageBytes) % kHugePageBytes;
  if (lead != 0) munmap(map, lead);
  if (kHugePageBytes - lead != 0) {
    munmap(static_cast<char*>(map) + lead + length, kHugePageBytes - lead);
  }
  void* data = static_cast<char*>(map) + lead;
  AdviseHugePages(data, length);
  return data;
}

void UnmapPages(void* data, std::size_t length) { munmap(data, length); }

void* RemapPages(void* data, std::size_t old_length, std::size_t new_length) {
  void* moved = mremap(data, old_length, new_length, MREMAP_MAYMOVE);
  if (moved == MAP_FAILED) throw std::bad_alloc();
  AdviseHugePages(moved, new_length);
  return moved;
}

void AdviseHugePages(void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  const std::size_t offset =
      reinterpret_cast<std::uintptr_t>(data) % kHugePageBytes;
  const std::size_t skip = offset == 0 ? 0 : kHugePageBytes - offset;
  if (bytes <= skip) return;
  const std::size_t length = (bytes - skip) & ~(kHugePageBytes - 1);
  if (length != 0) {
    static_cast<void>(
        madvise(static_cast<char*>(data) + skip, length, MADV_HUGEPAGE));
  }
#else
  static_cast<void>(data);
  static_cast<void>(bytes);
#endif
}

#else  // no page mapping of the tool's own: the callers never get here

void* MapPages(std::size_t) { throw std::bad_alloc(); }
void UnmapPages(void*, std::size_t) {}
void* RemapPages(void*, std::size_t, std::size_t) { throw std::bad_alloc(); }
void AdviseHugePages(void*, std::size_t) {}

#endif

#if defined(_WIN32)

std::string SystemUiLanguage() {
  char code[16] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, code, sizeof code) == 0)
    return "";
  return code;
}

std::unique_ptr<std::istream> OpenStandardInput() {
  // The C runtime reads in blocks already; the standard output keeps its
  // text mode (CRLF line ends).
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  return std::make_unique<std::istream>(std::cin.rdbuf());
}

#else

std::string SystemUiLanguage() { return ""; }

namespace {

// A stream that owns its buffer.
class DescriptorStream : public std::istream {
 public:
  explicit DescriptorStream(int descriptor)
      : std::istream(nullptr), buffer_(descriptor) {
    rdbuf(&buffer_);
  }

 private:
  DescriptorBuffer buffer_;
};

}  // namespace

std::unique_ptr<std::istream> OpenStandardInput() {
  return std::make_unique<DescriptorStream>(STDIN_FILENO);
}

#endif

}  // namespace lossless

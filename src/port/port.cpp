#include "port.h"

#include <iostream>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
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

namespace {

// The number after `key` (such as "MemAvailable:") in the lines of `path`,
// times `unit`; 0 where there is none.
std::uint64_t ReadFigure(const char* path, const std::string& key,
                         std::uint64_t unit) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::istringstream rest(line.substr(key.size()));
    std::uint64_t value = 0;
    if (rest >> value) return value * unit;
    return 0;
  }
  return 0;
}

// The first number in the file at `path`; 0 where there is none ("max").
std::uint64_t ReadNumber(const char* path) { return ReadFigure(path, "", 1); }

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

}  // namespace

std::uint64_t SetMemoryCeiling() {
  if (kSanitized) return 0;
  std::uint64_t available = ReadFigure("/proc/meminfo", "MemAvailable:", 1024);
  // A control group's limit (version 2, then version 1) can lie far below
  // the machine's memory, and its own killer acts on it.
  for (const auto& [limit_path, usage_path] :
       {std::pair{"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
        std::pair{"/sys/fs/cgroup/memory/memory.limit_in_bytes",
                  "/sys/fs/cgroup/memory/memory.usage_in_bytes"}}) {
    const std::uint64_t limit = ReadNumber(limit_path);
    const std::uint64_t usage = ReadNumber(usage_path);
    if (limit == 0 || usage == 0) continue;
    const std::uint64_t left = limit > usage ? limit - usage : 0;
    if (available == 0 || left < available) available = left;
    break;
  }
  if (available == 0) return 0;
  // What the process maps already (the program, its libraries, the
  // stack's room) counts against the address-space limit too.
  const std::uint64_t mapped = ReadFigure("/proc/self/status", "VmSize:", 1024);
  std::uint64_t ceiling = mapped + available - available / 16;
  rlimit limits{};
  if (getrlimit(RLIMIT_AS, &limits) != 0) return 0;
  if (limits.rlim_max != RLIM_INFINITY && limits.rlim_max < ceiling)
    ceiling = limits.rlim_max;
  if (limits.rlim_cur != RLIM_INFINITY && limits.rlim_cur <= ceiling)
    return limits.rlim_cur;
  limits.rlim_cur = static_cast<rlim_t>(ceiling);
  if (setrlimit(RLIMIT_AS, &limits) != 0) return 0;
  return ceiling;
}

#else  // no page mapping of the tool's own: the callers never get here

void* MapPages(std::size_t) { throw std::bad_alloc(); }
void UnmapPages(void*, std::size_t) {}
void* RemapPages(void*, std::size_t, std::size_t) { throw std::bad_alloc(); }

std::uint64_t SetMemoryCeiling() { return 0; }
void AdviseHugePages(void*, std::size_t) {}

#endif

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // The chase's growing arrays free and take memory again and again: with
  // the default of 128 KB the top of the heap went back to the system and
  // was faulted in anew (13 MB input: 4,600 faults a run, 2,400 with this).
  constexpr int kTopPad = 16 << 20;
  mallopt(M_TOP_PAD, kTopPad);
#endif
}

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

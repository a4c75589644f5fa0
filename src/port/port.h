// What the processor, the compiler and the operating system offer beyond
// standard C++, each with a plain fallback. This is the one place that asks
// which platform the tool is built for; the rest of the code calls these
// functions and tests these constants with ordinary `if`s. (The end-of-run
// pause and the console's streams keep a source file per platform.)
#ifndef LOSSLESS_PORT_H_
#define LOSSLESS_PORT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <string>

namespace lossless {

/// Asks the processor to fetch the cache line of `address` ahead of its
/// use; does nothing where the compiler offers no way to ask.
inline void PrefetchLine(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

/// The position of the lowest set bit of `bits`; without a branch where the
/// compiler offers it. REQUIRES: bits != 0.
inline unsigned LowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
  return static_cast<unsigned>(__builtin_ctzll(bits));
#else
  unsigned position = 0;
  for (; (bits & 1) == 0; bits >>= 1) ++position;
  return position;
#endif
}

/// True where the bytes of a number lie lowest first in memory.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;
#endif

/// The 8 bytes from `at` on as a number, in the machine's byte order; `at`
/// need not be aligned.
inline std::uint64_t LoadUnaligned64(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

/// The size of a huge page, and whether the system maps pages for the
/// tool (MapPages() and the functions after it work only where it does).
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
#if defined(__linux__)
constexpr bool kCanMapPages = true;
#else
constexpr bool kCanMapPages = false;
#endif

/// A fresh mapping of `length` zero bytes (a multiple of kHugePageBytes),
/// aligned to a huge page and advised to be backed by huge pages. Throws
/// std::bad_alloc when the system has no memory for it.
/// REQUIRES: kCanMapPages.
void* MapPages(std::size_t length);

/// Gives the mapping [data, data + length) back to the system.
/// REQUIRES: kCanMapPages.
void UnmapPages(void* data, std::size_t length);

/// The mapping of `old_length` bytes at `data` grown or shrunk to
/// `new_length` (multiples of kHugePageBytes), keeping its bytes, with new
/// ones zero; may move it. Throws std::bad_alloc (leaving the old mapping as
/// it was) when the system has no memory for it. REQUIRES: kCanMapPages.
void* RemapPages(void* data, std::size_t old_length, std::size_t new_length);

/// Asks the system to back the whole huge pages inside [data, data + bytes)
/// with huge pages; advice only, which does nothing where it is refused or
/// not offered. Call it before the memory is first written.
void AdviseHugePages(void* data, std::size_t bytes);

/// Caps the memory the process may take from now on at what the system has
/// available (the smaller of the available memory and what is left under
/// the process's control group's limit, where these can be read), less a
/// sixteenth for the rest of the machine, and never above an address-space
/// limit that is already set; so that an allocation past it fails (and
/// throws std::bad_alloc) before the system's out-of-memory killer would
/// end the process. Returns the cap in bytes, counted as the process's
/// whole address space; 0 where none is set (not Linux, a build with the
/// sanitizers, whose shadow memory needs an address space without bounds,
/// or no figure could be read). Call it once, at the start of the process.
std::uint64_t SetMemoryCeiling();

/// Lets the allocator keep memory that the process freed, rather than give
/// it back to the system at once, so that a later allocation finds it
/// still mapped instead of taking fresh pages (each costs the system a
/// fault and clearing); the glibc allocator keeps up to 16 MB beyond its
/// top in use. Nothing where the allocator offers no such setting. Call it
/// once, at the start of the process.
void KeepFreedMemory();

/// The language of the user interface where the system keeps one apart
/// from the environment's locale (Windows: the user's UI language), as its
/// ISO 639-1 code such as "hu"; empty where it keeps none (POSIX, where the
/// locale's variables say) or cannot tell.
std::string SystemUiLanguage();

/// Standard input as a stream of its bytes as they stand (binary mode where
/// the system has a text mode), read in blocks where the standard stream
/// would hand them over a byte at a time. Call it once, before anything
/// reads standard input; nothing is read before the stream is asked for
/// bytes.
std::unique_ptr<std::istream> OpenStandardInput();

}  // namespace lossless

#endif  // LOSSLESS_PORT_H_

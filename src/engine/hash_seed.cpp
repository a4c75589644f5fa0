/*
 * Keeps one process-wide seed, with a multiplier and two key words derived from it, and hashes
 * byte strings under those words. The first call that needs the seed settles it from the
 * environment or at random; a later SetHashSeed() replaces all four values together, so hashes
 * taken before and after it do not match.
 */
#include "hash_seed.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

namespace lossless {
namespace {

// splitmix64: spreads one 64-bit value over all bits of another.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

struct Seed {
  std::uint64_t seed;
  std::uint64_t multiplier;
  std::uint64_t k0;
  std::uint64_t k1;
};

Seed Make(std::uint64_t seed) {
  // The low bit is set to make the multiplier odd: multiplying by an even one would lose the key's
  // top bit.
  return {seed, Mix(seed) | 1, Mix(seed ^ 0x5851F42D4C957F2DULL),
          Mix(seed ^ 0x14057B7EF767814FULL)};
}

std::uint64_t FromEnvironmentOrRandom() {
  const char* text = std::getenv("LOSSLESS_HASH_SEED");
  if (text != nullptr && *text != '\0') {
    char* end = nullptr;
    const unsigned long long fixed = std::strtoull(text, &end, 10);
    // Only text that is read to its end counts: "12" fixes the seed, while "12x" falls through to
    // a random one.
    if (end != nullptr && *end == '\0') return fixed;
  }
  // The clock is mixed in where a random device is deterministic.
  std::random_device device;
  const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  return drawn ^ Mix(ticks);
}

Seed& Current() {
  static Seed current = Make(FromEnvironmentOrRandom());
  return current;
}

std::uint64_t Rotate(std::uint64_t x, int bits) {
  // Holds for 1 to 63 bits; 0 would shift by 64, which is undefined.
  return (x << bits) | (x >> (64 - bits));
}

struct SipState {
  std::uint64_t v0, v1, v2, v3;
  void Round() {
    v0 += v1;
    v1 = Rotate(v1, 13) ^ v0;
    v0 = Rotate(v0, 32);
    v2 += v3;
    v3 = Rotate(v3, 16) ^ v2;
    v0 += v3;
    v3 = Rotate(v3, 21) ^ v0;
    v2 += v1;
    v1 = Rotate(v1, 17) ^ v2;
    v2 = Rotate(v2, 32);
  }
  void Absorb(std::uint64_t m) {
    v3 ^= m;
    Round();
    v0 ^= m;
  }
};

// Eight bytes as a little-endian number, whatever the machine's order.
std::uint64_t Load(const char* at, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < count; ++k)
    word |= std::uint64_t{static_cast<unsigned char>(at[k])} << (8 * k);
  return word;
}

}  // namespace

std::uint64_t HashSeed() { return Current().seed; }

void SetHashSeed(std::uint64_t seed) { Current() = Make(seed); }

std::uint64_t HashMultiplier() { return Current().multiplier; }

std::uint64_t HashBytes(std::string_view bytes) {
  const Seed& key = Current();
  SipState s{key.k0 ^ 0x736F6D6570736575ULL, key.k1 ^ 0x646F72616E646F6DULL,
             key.k0 ^ 0x6C7967656E657261ULL, key.k1 ^ 0x7465646279746573ULL};
  // Rounds down to a multiple of 8: of 13 bytes, 8 go through the loop and 5 into the last word.
  const std::size_t whole = bytes.size() & ~std::size_t{7};
  for (std::size_t at = 0; at < whole; at += 8)
    s.Absorb(Load(bytes.data() + at, 8));
  // At most 7 bytes are left, so the length's low byte has the top byte to itself. It tells apart
  // names that differ only in trailing zero bytes, and this word is absorbed even when no bytes
  // are left.
  s.Absorb(Load(bytes.data() + whole, bytes.size() - whole) |
           (std::uint64_t{bytes.size() & 0xFF} << 56));
  s.v2 ^= 0xFF;
  s.Round();
  s.Round();
  s.Round();
  return KeptHashBits(s.v0 ^ s.v1 ^ s.v2 ^ s.v3);
}

}  // namespace lossless

// The per-run seed of every hash over input data (names, and the keys of the
// tableau's cells and groups), so that an input cannot be built to make the
// tables' look-ups collide: the seed comes from a random source once per
// process. Setting LOSSLESS_HASH_SEED in the environment to a decimal number
// fixes it instead, for repeatable figures; SetHashSeed() does the same for
// a program that links the core.
#ifndef LOSSLESS_HASH_SEED_H_
#define LOSSLESS_HASH_SEED_H_

#include <cstdint>
#include <string_view>

namespace lossless {

/// The seed of this run: LOSSLESS_HASH_SEED when it is set to a number (read
/// on the first call), SetHashSeed()'s value after that call, and otherwise
/// drawn from std::random_device on the first call.
std::uint64_t HashSeed();

/// Fixes the seed that HashSeed() returns from now on.
/// REQUIRES: no table that hashes names or cells lives (their places were
/// worked out under the earlier seed).
void SetHashSeed(std::uint64_t seed);

/// An odd multiplier drawn from HashSeed(), for multiply-shift hashing of
/// numeric keys: the top bits of key * multiplier.
std::uint64_t HashMultiplier();

/// SipHash-1-3 of `bytes` under the 128-bit key made from HashSeed(): a
/// keyed hash under which colliding names cannot be found without the seed.
std::uint64_t HashBytes(std::string_view bytes);

/// The bits of a hash that the tables use: all of them, or only the lowest
/// LOSSLESS_WEAK_HASH_BITS in a build made with that option (a test build,
/// in which unequal keys share a hash and a home slot all the time, so that
/// every path that only a collision reaches is run). Applied to every hash
/// over input data and to the home slots of every table; no answer of the
/// tool may depend on it.
#if defined(LOSSLESS_WEAK_HASH_BITS) && LOSSLESS_WEAK_HASH_BITS > 0
inline constexpr std::uint64_t kKeptHashBits =
    (std::uint64_t{1} << LOSSLESS_WEAK_HASH_BITS) - 1;
#else
inline constexpr std::uint64_t kKeptHashBits = UINT64_MAX;
#endif
constexpr std::uint64_t KeptHashBits(std::uint64_t hash) {
  return hash & kKeptHashBits;
}

}  // namespace lossless

#endif  // LOSSLESS_HASH_SEED_H_

/*
 * Works out closures, keys, normal forms and dependency preservation by trying every subset of the
 * columns, each set held as a bit mask. Masks and MaskOf turn the schema's sets into masks, and
 * the other analyses all rest on Closure. Nothing is kept between calls.
 */
#include "analysis_reference.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>

namespace lossless::reference {

std::vector<Fd> Masks(const std::vector<FunctionalDependency>& dependencies) {
  std::vector<Fd> fds;
  fds.reserve(dependencies.size());
  std::transform(dependencies.begin(), dependencies.end(),
                 std::back_inserter(fds), [](const FunctionalDependency& fd) {
                   return Fd{MaskOf(fd.left), MaskOf(fd.right)};
                 });
  return fds;
}

Mask MaskOf(const AttributeSet& set) {
  // Column c becomes bit c, so columns 0 and 2 give 5; a column must be below 32 for the shift to
  // be defined.
  return std::accumulate(set.begin(), set.end(), Mask{0},
                         [](Mask mask, std::uint32_t column) {
                           return mask | (Mask{1} << column);
                         });
}

AttributeSet SetOf(Mask mask) {
  AttributeSet set;
  for (std::uint32_t c = 0; c < 32; ++c)
    if ((mask & (Mask{1} << c)) != 0U) set.push_back(c);
  return set;
}

Mask Closure(Mask x, const std::vector<Fd>& fds) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const Fd& fd : fds) {
      // The second test lets a dependency fire only when it adds a column, so x grows on every
      // repeated pass and the loop ends.
      if ((fd.left & x) == fd.left && (fd.right & ~x) != 0) {
        x |= fd.right;
        changed = true;
      }
    }
  }
  return x;
}

namespace {

bool IsSuperkey(Mask x, Mask target, const std::vector<Fd>& fds) {
  return (Closure(x, fds) & target) == target;
}

}  // namespace

std::vector<Mask> Keys(Mask target, const std::vector<Fd>& fds) {
  std::vector<Mask> keys;
  for (Mask x = 0; x <= target; ++x) {
    // Counting up to target also meets masks with columns outside it; for target 5 only 0, 1, 4
    // and 5 pass.
    if ((x & ~target) != 0 || !IsSuperkey(x, target, fds)) continue;
    bool minimal = true;
    // A proper subset is always the smaller number, so every candidate lies below x.
    for (Mask y = 0; y < x && minimal; ++y)
      if ((y & ~x) == 0 && IsSuperkey(y, target, fds)) minimal = false;
    if (minimal) keys.push_back(x);
  }
  return keys;
}

const char* NormalFormOf(Mask target, const std::vector<Fd>& fds) {
  const std::vector<Mask> keys = Keys(target, fds);
  const Mask prime =
      std::accumulate(keys.begin(), keys.end(), Mask{0}, std::bit_or<>());
  bool bcnf = true;
  bool third = true;
  bool second = true;
  for (Mask x = 0; x <= target; ++x) {
    if ((x & ~target) != 0) continue;
    const Mask implied = Closure(x, fds) & target & ~x;
    if (implied == 0) continue;
    const bool superkey = IsSuperkey(x, target, fds);
    if (!superkey) bcnf = false;
    // The test for 0 ends the loop once the top bit is shifted out.
    for (Mask a = 1; a != 0 && a <= implied; a <<= 1) {
      if ((implied & a) == 0 || (prime & a) != 0) continue;
      if (!superkey) third = false;
      // With target 7 and 1 -> 4 the only key is 3; x = 1 is part of it and implies the non-prime
      // 4, hence 1NF.
      for (Mask key : keys)
        if ((x & ~key) == 0 && x != key) second = false;
    }
  }
  return !second ? "1NF" : !third ? "2NF" : !bcnf ? "3NF" : "BCNF";
}

Mask ProjectedClosure(Mask x, const std::vector<Mask>& components,
                      const std::vector<Fd>& fds) {
  std::vector<Fd> projected;
  for (Mask component : components)
    for (Mask s = 0; s <= component; ++s)
      if ((s & ~component) == 0)
        projected.push_back({s, Closure(s, fds) & component});
  return Closure(x, projected);
}

bool Preserved(const Fd& fd, const std::vector<Mask>& components,
               const std::vector<Fd>& fds) {
  return (fd.right & ~ProjectedClosure(fd.left, components, fds)) == 0;
}

bool Equivalent(const std::vector<Fd>& a, const std::vector<Fd>& b,
                int columns) {
  for (Mask x = 0; x < (Mask{1} << columns); ++x)
    if (Closure(x, a) != Closure(x, b)) return false;
  return true;
}

}  // namespace lossless::reference

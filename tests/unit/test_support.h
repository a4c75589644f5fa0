// Helpers shared by the unit tests.
#ifndef LOSSLESS_TESTS_TEST_SUPPORT_H_
#define LOSSLESS_TESTS_TEST_SUPPORT_H_

#include <sstream>
#include <string>

#include "dekompozicio.h"
#include "fuggosegek.h"

namespace lossless {

/// Reads both sections from `text` into `d` and `f`.
inline void ReadText(const std::string& text, dekompozicio& d, fuggosegek& f) {
  std::istringstream in(text);
  in >> d;
  in >> f;
}

}  // namespace lossless

#endif  // LOSSLESS_TESTS_TEST_SUPPORT_H_

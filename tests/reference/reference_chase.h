// A straightforward chase, written for clarity rather than speed: a tableau
// of symbol texts in an ordered map, and whole passes over every dependency
// and every pair of rows until a pass changes nothing. A cell that takes a
// symbol takes it in the whole column. Serves as the yardstick of the fast
// chase in tests, the fuzzer and the benchmark.
#ifndef LOSSLESS_REFERENCE_CHASE_H_
#define LOSSLESS_REFERENCE_CHASE_H_

#include <map>
#include <string>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"

namespace lossless {

struct ReferenceResult {
  /// Attribute name -> column of symbol texts, one per row. Names that no
  /// component holds have columns too, after the chase.
  std::map<std::string, std::vector<std::string>> columns;
  /// True when some row is all distinguished in the decomposition's columns.
  bool lossless = false;
  /// The rows (from 0) that end all distinguished there, in order.
  std::vector<int> distinguished_rows;
  /// The number of passes the chase made.
  int passes = 0;
};

/// Builds the text tableau of `d` and chases it under `f`.
ReferenceResult ReferenceChase(const dekompozicio& d, const fuggosegek& f);

}  // namespace lossless

#endif  // LOSSLESS_REFERENCE_CHASE_H_

/*
 * Picks one of four constant verdict texts by result and encoding.
 */
#include "verdict.h"

namespace lossless {

// The g after each hex escape is no hex digit, so the escape ends there.
const char kLosslessText[] = "vesztes\xE9gmentes";
const char kLossyText[] = "nem vesztes\xE9gmentes";
const char kLosslessTextUtf8[] = "vesztes\xC3\xA9gmentes";
const char kLossyTextUtf8[] = "nem vesztes\xC3\xA9gmentes";

const char* VerdictText(bool lossless, Encoding encoding) {
  if (encoding == Encoding::kUtf8) {
    return lossless ? kLosslessTextUtf8 : kLossyTextUtf8;
  }
  return lossless ? kLosslessText : kLossyText;
}

}  // namespace lossless

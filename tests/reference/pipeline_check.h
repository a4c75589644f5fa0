// What must hold for the whole in-memory run on any input bytes: shared by
// the fuzzer and the regression tests of the inputs it found.
#ifndef LOSSLESS_PIPELINE_CHECK_H_
#define LOSSLESS_PIPELINE_CHECK_H_

#include <istream>
#include <ostream>
#include <string>

#include "verdict.h"

namespace lossless {

/// Runs the whole pipeline (read, echo, tableau, verdict alone, as the plain
/// run decides it) on `input` and checks that the output is the echo that
/// the reading rules give, read here by a literal, independent
/// transcription of them, followed by one line end and exactly one verdict
/// text with nothing after it; that the verdict equals that of the tableau
/// chased as an explanation has it; and, for at most `reference_limit`
/// components, that it equals the reference chase's.
/// @return an empty string when everything holds, otherwise what failed.
std::string CheckPipeline(const std::string& input, int reference_limit = 8);

/// ReadInput, Decide (the verdict alone) and WriteOutput in one, with the
/// verdict in `encoding`, for callers that hold the whole input in memory.
void RunOnStreams(std::istream& in, std::ostream& out,
                  Encoding encoding = Encoding::kLatin1);

}  // namespace lossless

#endif  // LOSSLESS_PIPELINE_CHECK_H_

// The whole test on streams: read both sections, echo them, build and chase
// the tableau, write the verdict.
#ifndef LOSSLESS_PIPELINE_H_
#define LOSSLESS_PIPELINE_H_

#include <istream>
#include <ostream>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_reader.h"
#include "tableau.h"

namespace lossless {

/// Builds the tableau of `d` into `t` and decides its verdict under `f`
/// (tableau::decide(), leaving what `wanted` says), its Resolution keeping
/// the written columns as `written` says (an explanation needs them),
/// within `bounds`. Frees the memory of d's name look-up table
/// (dekompozicio::ReleaseNameTable()).
void Decide(dekompozicio& d, const fuggosegek& f, tableau& t,
            WrittenColumns written = WrittenColumns::kKeep,
            Decision wanted = Decision::kWithTableau,
            const ChaseBounds& bounds = ChaseBounds());

/// Writes the echo of `d`, the echo of `f`, one line end and the verdict
/// of `t` in `encoding`, with no line end after the verdict.
void WriteOutput(std::ostream& out, const dekompozicio& d, const fuggosegek& f,
                 const tableau& t, Encoding encoding = Encoding::kLatin1);

}  // namespace lossless

#endif  // LOSSLESS_PIPELINE_H_

// The whole test on streams: read both sections, echo them, build and chase
// the tableau, write the verdict.
#ifndef LOSSLESS_PIPELINE_H_
#define LOSSLESS_PIPELINE_H_

#include <functional>
#include <istream>
#include <ostream>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_reader.h"
#include "tableau.h"

namespace lossless {

/// Work to be done beside the decision, with the dependencies as resolved
/// for it; it must not change `d` or `f`, nor look names up in d's table,
/// which is freed while it may run.
using BesideDecision = std::function<void(const Resolution&)>;

/// Work to be done once the verdict is decided, while the work beside it
/// may still run; it must not change `d`, `f` or the tableau.
using AfterDecision = std::function<void()>;

/// Builds the tableau of `d` into `t` and decides its verdict under `f`
/// (tableau::decide(), leaving what `wanted` says), its Resolution keeping
/// the written columns as `written` says (an explanation needs them),
/// within `bounds`. Frees the memory of d's name look-up table
/// (dekompozicio::ReleaseNameTable()) before the tableau is built. Where
/// `beside` is given, runs it too: for a decomposition of many names while
/// the verdict is decided, on a second thread where the platform has one
/// (RunBeside()), and otherwise after it; throws on what either threw.
/// Where `after` is given, runs it on the calling thread once the verdict
/// is decided, beside `beside` where that runs on a thread of its own (and
/// otherwise before it), and returns when both are done; it does not run
/// where the decision threw.
void Decide(dekompozicio& d, const fuggosegek& f, tableau& t,
            WrittenColumns written = WrittenColumns::kKeep,
            Decision wanted = Decision::kWithTableau,
            const ChaseBounds& bounds = ChaseBounds(),
            const BesideDecision& beside = nullptr,
            const AfterDecision& after = nullptr);

/// Writes the echo of `d`, the echo of `f`, one line end and the verdict
/// of `t` in `encoding`, with no line end after the verdict.
void WriteOutput(std::ostream& out, const dekompozicio& d, const fuggosegek& f,
                 const tableau& t, Encoding encoding = Encoding::kLatin1);

}  // namespace lossless

#endif  // LOSSLESS_PIPELINE_H_

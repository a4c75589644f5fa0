#include "pipeline.h"

#include "beside.h"

namespace lossless {

void Decide(dekompozicio& d, const fuggosegek& f, tableau& t,
            WrittenColumns written, Decision wanted, const ChaseBounds& bounds,
            const BesideDecision& beside, const AfterDecision& after) {
  auto resolution = std::make_shared<const Resolution>(Resolve(d, f, written));
  // No name is looked up from here on: the table's memory goes back before
  // the tableau and the chase take their own.
  d.ReleaseNameTable();
  t.build(d);
  const Resolution& resolved = *resolution;
  // Below this many name places the warnings take about a millisecond or
  // less: not worth a thread, its start and a processor of its own.
  constexpr std::size_t kBesideFrom = std::size_t{1} << 18;
  if (beside && d.components()->ids.size() >= kBesideFrom) {
    RunBeside([&beside, &resolved] { beside(resolved); },
              [&t, &resolution, wanted, &bounds, &after] {
                t.decide(resolution, wanted, bounds);
                if (after) after();
              });
    return;
  }
  t.decide(resolution, wanted, bounds);
  if (after) after();
  if (beside) beside(resolved);
}

void WriteOutput(std::ostream& out, const dekompozicio& d, const fuggosegek& f,
                 const tableau& t, Encoding encoding) {
  out << d;
  out << f;
  out << '\n';
  WriteVerdict(out, t, encoding);
}

}  // namespace lossless

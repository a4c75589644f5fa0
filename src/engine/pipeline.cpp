#include "pipeline.h"

#include "beside.h"

namespace lossless {

void Decide(dekompozicio& d, const fuggosegek& f, tableau& t,
            WrittenColumns written, Decision wanted, const ChaseBounds& bounds,
            const BesideDecision& beside, const AfterDecision& after) {
  auto resolution = std::make_shared<const Resolution>(Resolve(d, f, written));
  const Resolution& resolved = *resolution;
  // No name is looked up from here on: the table's memory goes back before
  // the tableau and the chase take their own.
  const auto decide = [&d, &t, &resolution, wanted, &bounds, &after] {
    d.ReleaseNameTable();
    t.build(d);
    t.decide(resolution, wanted, bounds);
    if (after) after();
  };
  // Below this many name places the warnings take about a millisecond or
  // less: not worth a thread, its start and a processor of its own. The
  // thread starts before the table is freed and the tableau built, which
  // the start of a thread would otherwise keep waiting.
  constexpr std::size_t kBesideFrom = std::size_t{1} << 18;
  if (beside && d.components()->ids.size() >= kBesideFrom) {
    RunBeside([&beside, &resolved] { beside(resolved); }, decide);
    return;
  }
  decide();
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

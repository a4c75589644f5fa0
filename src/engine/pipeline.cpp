#include "pipeline.h"

namespace lossless {

void Decide(dekompozicio& d, const fuggosegek& f, tableau& t,
            WrittenColumns written, Decision wanted,
            const ChaseBounds& bounds) {
  t.build(d);
  auto resolution = std::make_shared<const Resolution>(Resolve(d, f, written));
  // No name is looked up from here on: the table's memory goes back before
  // the chase takes its own.
  d.ReleaseNameTable();
  t.decide(std::move(resolution), wanted, bounds);
}

void WriteOutput(std::ostream& out, const dekompozicio& d, const fuggosegek& f,
                 const tableau& t, Encoding encoding) {
  out << d;
  out << f;
  out << '\n';
  WriteVerdict(out, t, encoding);
}

}  // namespace lossless

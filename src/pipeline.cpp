#include "pipeline.h"

namespace lossless {

void Decide(const dekompozicio& d, const fuggosegek& f, tableau& t) {
  t.build(d);
  t.chase(f);
}

void WriteOutput(std::ostream& out, const dekompozicio& d, const fuggosegek& f,
                 const tableau& t, Encoding encoding) {
  out << d;
  out << f;
  out << '\n';
  WriteVerdict(out, t, encoding);
}

}  // namespace lossless

#include "explain/writers.h"
namespace lossless {
void WriteLatex(std::ostream& out, const Explanation& e) { (void)out; (void)e; }

}

#include "explain/writers.h"
namespace lossless { void WriteHtml(std::ostream& out, const Explanation& e) { (void)out; (void)e; } }

// The textbook notation of the input: what textbooks and students write,
// read into the same components and dependencies as the strict notation.
#ifndef LOSSLESS_TEXTBOOK_H_
#define LOSSLESS_TEXTBOOK_H_

#include <istream>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_layout.h"
#include "input_reader.h"
#include "verdict.h"

namespace lossless {

/// Reads `in` in the textbook notation into `d` and `f` (both empty). Each
/// line is known by its form wherever it stands (textbook_grammar.h: the
/// grammar; blank lines carry no meaning), and the assembly decides the
/// schema, the letter runs and titles (textbook_assembly.h). Where the
/// input leaves the reading of letter runs open, both readings are tried:
/// the same verdict reads letters, different verdicts are an error that
/// names both. A UTF-8 byte order mark is skipped; text in UTF-16 or
/// UTF-32 (by its byte order mark, or by NUL bytes where ASCII text in
/// these encodings has them) is read as the UTF-8 text it means, with a
/// warning.
/// Appends to `*warnings`, in line order, what may not be what was meant
/// (see AssembleTextbook(); an empty input), each with its line.
/// @return false on input that cannot be read so, with the line and the
/// problem, and what was expected, in `*error`: a line that fits no form,
/// two arrows in one dependency, dependencies whose separators leave their
/// ends open, components mixed with names, brackets that do not match, a
/// set never closed, a side or component without names, runs whose two
/// readings give two verdicts. Read errors of the stream are left to the
/// caller, as for ReadInput. Where `layout` is given, fills it with the
/// schema's name and attributes in written order and the components'
/// names. Costs time in proportion to the input's length (two chases more
/// where the runs are open).
bool ReadTextbook(std::istream& in, dekompozicio& d, fuggosegek& f,
                  std::vector<Warning>* warnings, Warning* error,
                  Encoding encoding = Encoding::kLatin1,
                  InputLayout* layout = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_TEXTBOOK_H_

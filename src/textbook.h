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

/// Reads `in` in the textbook notation into `d` and `f` (both empty):
/// - blanks and tabs around names, separators and arrows are not part of
///   names; names are separated by "," or ";"; a component and each side
///   of a dependency may stand in braces; arrows are "->", "=>", U+2192 and
///   U+27F6;
/// - lines that start with "#", "%" or "//" are comments, and a UTF-8 byte
///   order mark at the start is skipped; a line of blanks is empty, and an
///   empty line ends a section, except before the first component;
/// - the first line may declare the schema, "R(A,B,C)" or "R = ABC" (any
///   name that does not end in a digit); its attributes that no component
///   holds become columns of the tableau held by no row, so the
///   decomposition is lossy;
/// - a component may be named, "R1(A,D)" or "R1 = AD";
/// - a run of letters such as "CDE" is one-letter attributes when the
///   schema declares only one-letter attributes or, without a schema, when
///   no component line holds a separator; otherwise a name is a word.
/// Text in UTF-16 or UTF-32 (by its byte order mark, or by NUL bytes where
/// ASCII text in these encodings has them) is read as the UTF-8 text it
/// means, with a warning; the names then are UTF-8.
/// Appends to `*warnings` what may not be what was meant (how a letter run
/// was read, the first time; a name outside the schema; attributes of the
/// schema that no component holds; a dependency's name that no component
/// holds; an empty input or no component; and those of CheckReadNames() for
/// a verdict in `encoding`), each with its line.
/// @return false on input that cannot be read so, with the line and the
/// problem in `*error`: a schema line or named component that does not
/// parse, a dependency line without an arrow, a side without names (write
/// "{}" for an empty side). Read errors of the stream are as for
/// ReadInput. Where `layout` is given, fills it with the schema line's
/// attributes and the components' names.
bool ReadTextbook(std::istream& in, dekompozicio& d, fuggosegek& f,
                  std::vector<Warning>* warnings, Warning* error,
                  Encoding encoding = Encoding::kLatin1,
                  InputLayout* layout = nullptr);

}  // namespace lossless

#endif  // LOSSLESS_TEXTBOOK_H_

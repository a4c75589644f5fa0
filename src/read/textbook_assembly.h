// The textbook notation's assembly: from the components and dependencies
// as written (textbook_grammar.h) to the decomposition and dependency list
// the chase works on. It decides what the grammar leaves open:
//
// - The schema: the first component written as a named relation
//   (R(A,B,C), R = ABC, R = {A,B,C}) is the schema when another component
//   follows it and either it holds every attribute written after it
//   (unless its name is numbered like a sibling's: R1 before R2; R0 and
//   R1 before R11 are schemas), or its name has no number and every other
//   named component's name is that name with a number (R, then R1, R2).
//   Otherwise named relations are components (S(A,B), T(B,C)).
// - Letter runs ("CDE", capitals only): with a schema, a run that is an
//   attribute of it is one name, and a run is one-letter attributes when
//   each of its letters is one (or the schema has one-letter attributes
//   only); without a schema, runs are letters when every other name is a
//   single capital, names when every other name is longer, and, where both
//   kinds stand, letters when each letter is a name elsewhere. Where no
//   other name decides it, the reading is open (see AssembleTextbook).
// - Lower-case runs ("cde", one case per run: "aB" is a word) by the same
//   rule, but never open: with a schema, letters when each letter is an
//   attribute of it; without, letters where one-letter lower-case names
//   stand elsewhere and either no other name does and every lower-case run
//   holds one of them, or each of the run's letters is one; otherwise
//   words ("emp, dept"). Blank-separated lower-case runs ("ab bc") are
//   components only where their runs are letters and one letter is an
//   attribute elsewhere; otherwise the line may be a title.
// - Lines of blank-separated words with a lower-case letter that share no
//   attribute with the rest are titles and are skipped; a line that fits
//   no form and shares none is skipped with a warning, otherwise it is an
//   error.
// - A lone name in a decomposition set (rho = {R1, R2}) refers to the
//   component of that name where one is defined.
#ifndef LOSSLESS_TEXTBOOK_ASSEMBLY_H_
#define LOSSLESS_TEXTBOOK_ASSEMBLY_H_

#include <string>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_layout.h"
#include "input_reader.h"
#include "textbook_grammar.h"
#include "verdict.h"

namespace lossless {

/// How letter runs are read where the input does not decide it.
enum class OpenRuns { kLetters, kWords };

/// What the assembly could not decide from the input alone.
struct OpenReading {
  bool runs_open = false;  // some run's reading is open
  std::string run;         // the first such run, as written
};

/// True when `written` writes its components as relations, groups, sets
/// or names separated by ',': a line of words with a word of text in it is
/// then a title ("Hallgató adatok"), not a component.
bool ComponentsWrittenByForm(const WrittenInput& written);

/// Builds `d` and `f` (both empty) from `written`, runs whose reading is
/// open read as `open_runs` says. Appends to `*warnings` how runs were
/// read (the first time), names outside the schema, the schema's
/// attributes that no component holds (added to `d` as columns no row
/// holds), a dependency's name that no component holds, a component that
/// holds every attribute, skipped lines of text, no component, and those
/// of CheckReadNames() for `encoding`; fills `*open` and, where given,
/// `*layout`.
/// @return false, with the line and the problem in `*error`, for a line
/// that fits no form and names an attribute.
bool AssembleTextbook(const WrittenInput& written, OpenRuns open_runs,
                      Encoding encoding, dekompozicio& d, fuggosegek& f,
                      std::vector<Warning>* warnings, Warning* error,
                      OpenReading* open, InputLayout* layout);

}  // namespace lossless

#endif  // LOSSLESS_TEXTBOOK_ASSEMBLY_H_

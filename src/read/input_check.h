// Warnings about an input that is probably not what its author meant: the
// input is read all the same, and its output does not change.
#ifndef LOSSLESS_INPUT_CHECK_H_
#define LOSSLESS_INPUT_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_reader.h"
#include "resolve.h"
#include "verdict.h"

namespace lossless {

/// The warnings about `d` and `f` as ReadInput read them in the strict
/// notation, with the `facts` it gathered, for a verdict written in
/// `encoding`; in line order, and empty for a clean input. Each names its
/// line and says what is wrong and what was read:
/// - the input is UTF-16 or UTF-32 (by its byte order mark, or NUL bytes at
///   its start; then this is the only warning), or is empty, or has no
///   component (it starts with an empty line); a UTF-8 byte order mark;
/// - text after the dependencies' empty line, which is not read (said on
///   its first line, or, where no dependency was read, on the second empty
///   line that ended them);
/// - a line that starts with "#", "%" or "//" (read as data, not a
///   comment); a component line that looks like a schema line ("R(A,B)",
///   "R = AB"); a dependency line without "->";
/// - a component line of one name that looks like a title or a header, and
///   a dependency line without "->" that does (LooksLikeTitle); a bullet,
///   number or label before the first name of a line (MarkerAtStart); the
///   first component line that holds an arrow (the dependencies begin only
///   after the empty line);
/// - the first component that holds every name of the input (lossless
///   whatever the dependencies: the schema?); a component that no other
///   component and no dependency shares a name with (LinkComponents), where
///   some component is linked; each component line at most one of these
///   line warnings, in the order given;
/// - a name that begins or ends with a blank or a tab, or holds "{", "}",
///   "(", ")" or ";"; a name of two or more capital letters each of which
///   is a one-letter name too ("BC" beside "B" and "C"); a dependency's
///   name that no component holds (its column is left out of the final
///   check), once per name;
/// - non-ASCII names that are valid UTF-8 while `encoding` is Latin-1
///   (once);
/// - and once, on the line of the first form that the textbook notation
///   reads (a comment, a schema line, a title, a marker, a blank after a
///   ",", a bracket, a letter run, another arrow), that --notation=textbook
///   reads the input.
/// Only the first `limit` warnings are made; `*more`, where given, is set
/// to the number of the others.
/// Costs time in proportion to d's distinct names, a few steps for each
/// (their bytes are looked at eight at a time), to the names of the
/// components (one pass, LinkComponents) and to the dependencies; only the
/// dependencies that hold a name no component holds have their names
/// looked up again, one hashed look-up each. The component lines are
/// looked at one by one only where a name holds a byte that a form needs.
/// REQUIRES: `facts` comes from the reading of `d` and `f`; `resolution`
/// is Resolve(d, f), such as the decided tableau's (its table of d's names
/// may be released).
std::vector<Warning> CheckInput(const InputFacts& facts, const dekompozicio& d,
                                const fuggosegek& f,
                                const Resolution& resolution, Encoding encoding,
                                std::size_t limit = SIZE_MAX,
                                std::size_t* more = nullptr);

/// The warnings above that say something true of names however they were
/// written, for a decomposition and dependencies read in the textbook
/// notation (component i on line component_lines[i], dependency k on line
/// dependency_lines[k]): a name of two or more capital letters each of
/// which is a one-letter name too, once per name, and non-ASCII names that
/// are valid UTF-8 while `encoding` is Latin-1, once; in line order.
/// REQUIRES: a line for every component and every dependency.
std::vector<Warning> CheckReadNames(
    const dekompozicio& d, const fuggosegek& f,
    const std::vector<std::size_t>& component_lines,
    const std::vector<std::size_t>& dependency_lines, Encoding encoding);

}  // namespace lossless

#endif  // LOSSLESS_INPUT_CHECK_H_

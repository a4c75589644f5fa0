// Reading the input file: its two sections, decomposition and dependencies,
// into the objects that the rest of the tool works on, and what the
// warnings about the input need to know of it.
#ifndef LOSSLESS_INPUT_READER_H_
#define LOSSLESS_INPUT_READER_H_

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "dekompozicio.h"
#include "fuggosegek.h"
#include "input_notation.h"
#include "messages.h"

namespace lossless {

/// A problem of the input that does not stop the run: the line it is on
/// (counting from 1; a problem of the whole input names line 1) and what is
/// wrong, one line of text without a line end.
struct Warning {
  std::size_t line = 0;
  Message message;  // said in the run's language
};

/// What the reader saw of the input besides its components and
/// dependencies.
struct InputFacts {
  /// False when the input held no byte at all.
  bool any_byte = false;
  /// True when a carriage return that no line feed follows stands among
  /// the first bytes of the input (lines ended as old Mac files end them).
  bool lone_return = false;
  /// The first bytes of the input (at most 4), for its byte order mark.
  std::string head;
  /// The line of each dependency as read (LineOf), in order; views into the
  /// blocks that the dependency list keeps.
  std::vector<std::string_view> dependency_lines;
  /// The first line after the dependencies' empty line that holds more than
  /// blanks (such a line is not read), or 0 when there is none among the
  /// bytes that the reading had at hand.
  std::size_t unread_line = 0;
  /// True when the reader saw every byte of the components' and the
  /// dependencies' lines, and none was 0x80 or more: every name is ASCII,
  /// and so UTF-8 text. False where that is not known.
  bool ascii_lines = false;
};

/// True when `line` starts like a comment line ("#", "%" or "//"): the
/// textbook notation skips such lines, the strict one warns of them.
inline bool LooksLikeComment(std::string_view line) {
  return !line.empty() &&
         (line[0] == '#' || line[0] == '%' || line.substr(0, 2) == "//");
}

/// Reads the decomposition section and then the dependency section of `in`
/// into `d` and `f`, in the strict notation: every line up to the first
/// empty line is one component, every line after it up to the next empty
/// line one dependency (LineOf takes the line ends off, EndsSection tells
/// an empty line); nothing after the dependency section's empty line is
/// read. Reads in large blocks, as ReadLinesInBlocks does, with its
/// behaviour on read errors and at the end of the input. Where `facts` is
/// given, fills it in as well.
void ReadInput(std::istream& in, dekompozicio& d, fuggosegek& f,
               InputFacts* facts = nullptr);

/// The line (counting from 1) of component `i` and of dependency `k` of a
/// strict reading with `components` components.
inline std::size_t ComponentLine(std::size_t i) { return i + 1; }
inline std::size_t DependencyLine(std::size_t components, std::size_t k) {
  return components + 2 + k;
}

}  // namespace lossless

#endif  // LOSSLESS_INPUT_READER_H_

// Line reading and name splitting shared by the readers of both input
// sections.
#ifndef LOSSLESS_LINE_READER_H_
#define LOSSLESS_LINE_READER_H_

#include <istream>
#include <string>

namespace lossless {

/// Reads the next line of `in` into `line`: the bytes up to the next line
/// feed, which is consumed and not stored. One carriage return at the end of
/// the line is dropped, so CRLF files read alike on every platform. A last
/// line without a line feed is still a line.
/// @return false when no line could be read (input exhausted or the stream
/// already failed); `line` is then empty.
bool ReadLine(std::istream& in, std::string& line);

/// Cuts `text` at every ",": each piece in front of a "," is a name, empty or
/// not; the piece after the last "," is a name only when it is not empty.
/// Every name is passed, in order, to `add(std::string&&)`. Runs in time
/// proportional to the length of `text`.
template <typename AddName>
void SplitNames(const std::string& text, AddName&& add) {
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type comma = text.find(',', start);
    if (comma == std::string::npos) {
      add(text.substr(start));
      return;
    }
    add(text.substr(start, comma - start));
    start = comma + 1;
  }
}

/// The number of "," bytes in `s`.
int CountCommas(const std::string& s);

}  // namespace lossless

#endif  // LOSSLESS_LINE_READER_H_

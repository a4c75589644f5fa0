// The notations in which the input may be written.
#ifndef LOSSLESS_INPUT_NOTATION_H_
#define LOSSLESS_INPUT_NOTATION_H_

namespace lossless {

/// How the input is written: the strict notation (every byte of a line
/// counts) or the textbook notation (what textbooks and students write).
enum class Notation { kStrict, kTextbook };

}  // namespace lossless

#endif  // LOSSLESS_INPUT_NOTATION_H_

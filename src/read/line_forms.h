// The forms of a line that suggest a meaning other than the strict
// notation's: a bullet, number or label before the data, a header or a
// title, an arrow. Pure functions of the text, for the warnings about the
// input.
#ifndef LOSSLESS_LINE_FORMS_H_
#define LOSSLESS_LINE_FORMS_H_

#include <cstddef>
#include <string_view>

namespace lossless {

/// What stands before the data of a line, as lists and lecture notes
/// write it.
enum class MarkerKind {
  kNone,
  kBullet,  // "-", "*", "+", "•", "–", "—", "·", "\item"
  kNumber,  // "1.", "12)", "(3)", "a)", "b.", "(c)", "iv)"
  kLabel,   // "R1:", "f1:", "FD:", "Komponensek:", "R1 =", "R1="
};

/// The marker at the start of a line and the text after it.
struct LineStart {
  MarkerKind kind = MarkerKind::kNone;
  std::string_view marker;  // as written, without the blanks after it
  std::string_view rest;    // the text after the marker and its blanks
};

/// The marker that `text` (a line, or the first name of one) starts with:
/// a bullet or "\item" followed by a blank or nothing; one to three digits,
/// one lower-case letter or a lower-case Roman number of up to four letters
/// followed by "." or ")", or any of them between "(" and ")", and then a
/// blank or nothing; a word of up to 24 letters, digits, "_" or non-ASCII
/// bytes that does not start with a digit, then ":" or "=" (blanks may
/// stand before either), followed by a blank, by nothing, or by anything
/// when the word holds a digit ("R1:A"; never "=>" or ":="). Otherwise
/// kind is kNone and `rest` is `text`. Looks at the first few dozen bytes.
LineStart MarkerAtStart(std::string_view text);

/// True when `text` holds an arrow of some notation: "->", "=>", "→"
/// (U+2192), "⇒" (U+21D2), "⟶" (U+27F6) or "⟹" (U+27F9).
bool HoldsArrow(std::string_view text);

/// True when `text` ends with ":" (blanks after it aside), as a header
/// does ("Komponensek:", "FD:").
bool EndsWithColon(std::string_view text);

/// True when `text` holds no letter, no digit and no byte of 0x80 or above,
/// but something other than blanks: a rule line such as "---" or "***".
bool IsDecoration(std::string_view text);

/// True when `text` holds a lower-case ASCII letter or a byte of 0x80 or
/// above (the letters of words, as against capital attribute names).
bool HoldsSmallLetter(std::string_view text);

/// True when `text` reads as words rather than one name: two runs of
/// bytes other than blanks, separated by a blank, and a small letter
/// (HoldsSmallLetter): "házi feladat", "Adott az R séma".
bool ReadsAsWords(std::string_view text);

/// True when `text` is a capitalised word: a capital or a byte of 0x80 or
/// above, then at least one more byte, none of them blank, a capital or a
/// digit, at least one a small letter ("Feladat", "Megoldás", "Példa").
bool IsCapitalisedWord(std::string_view text);

/// True when `line`, the whole text of a line that holds one name, looks
/// like a title or a header rather than data: it holds no arrow, and it
/// ends with ":", is a
/// decoration, is a number or bullet alone, or (where `unlinked`, that is
/// where no other line names it) is a number or bullet before words, reads
/// as words, or (where `first`, the input's first line) is a capitalised
/// word.
bool LooksLikeTitle(std::string_view line, bool unlinked, bool first);

/// What a line of the strict notation looks like where it does not look
/// like plain data, the first that fits, in this order.
enum class LineLook {
  kData,
  kComment,  // starts with "#", "%" or "//"
  kSchema,   // a component line such as "R(A,B,C)" or "R = ABC"
  kTitle,    // LooksLikeTitle
  kNoArrow,  // a dependency line without "->"
  kMarked,   // a bullet, number or label before the data (MarkerAtStart)
};

struct LineReading {
  LineLook look = LineLook::kData;
  LineStart start;  // the marker, for kMarked
};

/// The look of a component line whose names are `first` ... `last`,
/// `count` of them (at least one); `unlinked` and `first_line` as for
/// LooksLikeTitle, which only a line of one name is asked.
LineReading LookOfComponentLine(std::string_view first, std::string_view last,
                                std::size_t count, bool unlinked,
                                bool first_line);

/// The look of the dependency line `text`, which holds "->" where `arrow`;
/// LooksLikeTitle is asked only without one.
LineReading LookOfDependencyLine(std::string_view text, bool arrow);

}  // namespace lossless

#endif  // LOSSLESS_LINE_FORMS_H_

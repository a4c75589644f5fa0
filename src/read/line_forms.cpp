/*
 * Tells the look of a line from its bytes alone, keeping no state between calls; the views
 * returned point into the caller's text, so they last only as long as it does. LookOfComponentLine
 * and LookOfDependencyLine each run an ordered chain of tests where the first fit wins, so
 * reordering them changes results. Both end in MarkerAtStart, which tries a bullet, then a number,
 * then a label. UTF-8 is never decoded: a byte of 0x80 or above simply counts as part of a word.
 */
#include "line_forms.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "input_reader.h"

namespace lossless {
namespace {

// Counted in bytes, so an accented letter in UTF-8 uses up two.
constexpr std::size_t kMaxLabel = 24;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
// The cast matters where char is signed: such a byte would be negative there and the comparison
// never true.
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsWordByte(char c) {
  return IsSmall(c) || IsCapital(c) || IsDigit(c) || c == '_' || IsHigh(c);
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return text.substr(at);
}

// The marker `text[0, length)` of `kind` when a blank or the end follows
// it; otherwise none.
LineStart Marked(std::string_view text, std::size_t length, MarkerKind kind) {
  // A marker glued to what follows is data: "-5", "1.5" and the "-" of "->" all stop here.
  if (length < text.size() && !IsBlank(text[length])) return {{}, {}, text};
  return {kind, text.substr(0, length), SkipBlanks(text.substr(length))};
}

// The length of a bullet at the start of `text`, or 0.
std::size_t BulletLength(std::string_view text) {
  // No entry is the start of another, so their order does not matter.
  static constexpr std::string_view kBullets[] = {
      "-",        "*",     "+", "\xE2\x80\xA2", "\xE2\x80\x93", "\xE2\x80\x94",
      "\xC2\xB7", "\\item"};
  const auto* found = std::find_if(
      std::begin(kBullets), std::end(kBullets),
      [text](std::string_view bullet) { return StartsWith(text, bullet); });
  return found == std::end(kBullets) ? 0 : found->size();
}

// The length of the enumerator at the start of `text` ("12", "b", "iv"),
// or 0.
std::size_t EnumeratorLength(std::string_view text) {
  // Counts up to four digits, one more than allowed, so that "2024." is refused rather than taken
  // as a three-digit number.
  std::size_t digits = 0;
  while (digits < text.size() && digits < 4 && IsDigit(text[digits])) ++digits;
  if (digits >= 1 && digits <= 3) return digits;
  if (digits != 0) return 0;
  // Bounded one past the limit as well. Five or more of these letters fall through to the
  // one-letter case, where the caller then finds a letter instead of the closing sign.
  std::size_t roman = 0;
  while (roman < text.size() && roman < 5 &&
         (text[roman] == 'i' || text[roman] == 'v' || text[roman] == 'x')) {
    ++roman;
  }
  if (roman >= 1 && roman <= 4) return roman;
  return !text.empty() && IsSmall(text[0]) ? 1 : 0;
}

LineStart NumberAtStart(std::string_view text) {
  const bool opened = !text.empty() && text[0] == '(';
  const std::size_t from = opened ? 1 : 0;
  const std::size_t length = EnumeratorLength(text.substr(from));
  // Also keeps the read of the closing sign below within the text.
  if (length == 0 || from + length >= text.size()) return {{}, {}, text};
  const char close = text[from + length];
  if (opened ? close != ')' : (close != '.' && close != ')')) {
    return {{}, {}, text};
  }
  return Marked(text, from + length + 1, MarkerKind::kNumber);
}

LineStart LabelAtStart(std::string_view text) {
  std::size_t word = 0;
  // May count to kMaxLabel + 1, which tells a word that is too long from one that just fits.
  while (word < text.size() && word <= kMaxLabel && IsWordByte(text[word])) {
    ++word;
  }
  if (word == 0 || word > kMaxLabel || IsDigit(text[0])) return {{}, {}, text};
  std::size_t at = word;
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (at == text.size() || (text[at] != ':' && text[at] != '=')) {
    return {{}, {}, text};
  }
  // Takes in the blanks before the sign: for "R1 = AB", word is 2, at is 3 and length is 4, giving
  // the marker "R1 =" and the rest "AB".
  const std::size_t length = at + 1;
  // The end of the text counts as a blank, so "FD:" alone is a label with an empty rest.
  const char next = length < text.size() ? text[length] : ' ';
  if (next == '>' || next == '=') {
    return {{}, {}, text};
  }
  const std::string_view name = text.substr(0, word);
  const bool numbered = std::any_of(name.begin(), name.end(), IsDigit);
  // With no blank on either side of the sign, only a digit in the word makes it a label: "R1:A" is
  // one, "a:b" stays data.
  if (!IsBlank(next) && !numbered && at == word) return {{}, {}, text};
  return {MarkerKind::kLabel, text.substr(0, length),
          SkipBlanks(text.substr(length))};
}

}  // namespace

LineStart MarkerAtStart(std::string_view text) {
  if (text.empty()) return {};
  // Most lines start with a capital: only a label may follow.
  const char first = text[0];
  if (first == '-' || first == '*' || first == '+' || first == '\\' ||
      IsHigh(first)) {
    const std::size_t bullet = BulletLength(text);
    if (bullet != 0) {
      const LineStart start = Marked(text, bullet, MarkerKind::kBullet);
      if (start.kind != MarkerKind::kNone) return start;
    }
  }
  // A failed number still gets the label test: in "f1: A" the "f" passes as an enumerator, but "1"
  // does not close it.
  if (IsDigit(first) || IsSmall(first) || first == '(') {
    const LineStart number = NumberAtStart(text);
    if (number.kind != MarkerKind::kNone) return number;
  }
  return LabelAtStart(text);
}

bool HoldsArrow(std::string_view text) {
  static constexpr std::string_view kArrows[] = {
      "->",           "=>",           "\xE2\x86\x92",
      "\xE2\x87\x92", "\xE2\x9F\xB6", "\xE2\x9F\xB9"};
  return std::any_of(std::begin(kArrows), std::end(kArrows),
                     [text](std::string_view arrow) {
                       return text.find(arrow) != std::string_view::npos;
                     });
}

bool EndsWithColon(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return end > 0 && text[end - 1] == ':';
}

bool IsDecoration(std::string_view text) {
  // Needed because none_of holds for empty or blank text too, which is no decoration.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return !IsBlank(c); }) &&
         std::none_of(text.begin(), text.end(), [](char c) {
           return IsSmall(c) || IsCapital(c) || IsDigit(c) || IsHigh(c);
         });
}

bool HoldsSmallLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return IsSmall(c) || IsHigh(c); });
}

bool ReadsAsWords(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  if (first == std::string_view::npos) return false;
  // Trimmed first, so a blank found inside must stand between two words; "Nev " is still one name.
  const std::string_view inner = text.substr(first, last + 1 - first);
  return std::any_of(inner.begin(), inner.end(), IsBlank) &&
         HoldsSmallLetter(inner);
}

bool IsCapitalisedWord(std::string_view text) {
  if (text.size() < 2 || !(IsCapital(text[0]) || IsHigh(text[0]))) {
    return false;
  }
  const std::string_view tail = text.substr(1);
  // High bytes may stand in the tail but do not count as its small letter: "Példa" passes through
  // its "l", while a lone two-byte "Á" fails.
  return std::none_of(
             tail.begin(), tail.end(),
             [](char c) { return IsBlank(c) || IsCapital(c) || IsDigit(c); }) &&
         std::any_of(tail.begin(), tail.end(), IsSmall);
}

bool LooksLikeTitle(std::string_view line, bool unlinked, bool first) {
  // Asked first, so "1. A->B" is never a title.
  if (HoldsArrow(line)) return false;
  if (EndsWithColon(line) || IsDecoration(line)) return true;
  const LineStart start = MarkerAtStart(line);
  if (start.kind == MarkerKind::kNumber || start.kind == MarkerKind::kBullet) {
    // Decides for good: "1. AB" is no title even when unlinked, and goes on to be reported as
    // marked.
    return start.rest.empty() || (unlinked && HoldsSmallLetter(start.rest));
  }
  if (!unlinked) return false;
  return ReadsAsWords(line) || (first && IsCapitalisedWord(line));
}

LineReading LookOfComponentLine(std::string_view first, std::string_view last,
                                std::size_t count, bool unlinked,
                                bool first_line) {
  if (LooksLikeComment(first)) return {LineLook::kComment, {}};
  // An opening bracket at position 0 is left for the marker test, as in "(3) A". A line of one
  // name with "=" is a schema before it can be a label, so "R1=AB" never comes out as kMarked.
  const std::size_t paren = first.find('(');
  if ((paren != std::string_view::npos && paren > 0 && !last.empty() &&
       last.back() == ')') ||
      (count == 1 && first.find('=') != std::string_view::npos)) {
    return {LineLook::kSchema, {}};
  }
  if (count == 1 && LooksLikeTitle(first, unlinked, first_line)) {
    return {LineLook::kTitle, {}};
  }
  const LineStart start = MarkerAtStart(first);
  if (start.kind != MarkerKind::kNone) return {LineLook::kMarked, start};
  return {};
}

LineReading LookOfDependencyLine(std::string_view text, bool arrow) {
  if (LooksLikeComment(text)) return {LineLook::kComment, {}};
  if (!arrow) {
    // Passing false for `first` means that a lone capitalised word such as "Feladat" gives
    // kNoArrow, not kTitle.
    return {LooksLikeTitle(text, true, false) ? LineLook::kTitle
                                              : LineLook::kNoArrow,
            {}};
  }
  const LineStart start = MarkerAtStart(text);
  if (start.kind != MarkerKind::kNone) return {LineLook::kMarked, start};
  return {};
}

}  // namespace lossless

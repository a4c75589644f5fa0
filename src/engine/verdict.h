// The verdict texts of the output file and their byte encodings.
#ifndef LOSSLESS_VERDICT_H_
#define LOSSLESS_VERDICT_H_

namespace lossless {

/// The verdict texts, Latin-1 encoded (the é is the single byte 0xE9).
extern const char kLosslessText[];
extern const char kLossyText[];

/// The verdict texts, UTF-8 encoded (the é is the two bytes 0xC3 0xA9).
extern const char kLosslessTextUtf8[];
extern const char kLossyTextUtf8[];

/// The byte encoding of the verdict texts.
enum class Encoding { kLatin1, kUtf8 };

/// The verdict text for `lossless` in `encoding`, without a line end.
const char* VerdictText(bool lossless, Encoding encoding);

}  // namespace lossless

#endif  // LOSSLESS_VERDICT_H_

// The command line: options and file names read into one struct.
#ifndef LOSSLESS_OPTIONS_H_
#define LOSSLESS_OPTIONS_H_

#include <string>
#include <vector>

#include "charset.h"
#include "explain/format.h"
#include "input_notation.h"
#include "language.h"
#include "verdict.h"

namespace lossless {

/// The name that stands for standard input (as INPUT) or standard output
/// (as OUTPUT).
extern const char kStandardStreamName[];

/// What the command line asks for.
struct Options {
  enum class Action { kRun, kHelp, kVersion };

  Action action = Action::kRun;
  std::string input;   // the first file name; kStandardStreamName for stdin
  std::string output;  // the second file name; kStandardStreamName for stdout
  bool pause = true;   // false with --no-pause
  bool quiet = false;  // true with --quiet: no warnings about the input
  Notation notation = Notation::kStrict;
  Charset input_charset = Charset::kAuto;  // how names are shown
  Encoding encoding = Encoding::kLatin1;
  bool explain = false;
  ExplainFormat explain_format = ExplainFormat::kText;
  bool compact = false;  // --compact (which implies --explain)
  Language language = Language::kEnglish;  // --lang, else the user's
  bool analyze = false;  // --analyze (or --closure): the homework sections
  std::vector<std::string> closures;  // each --closure value, in order

  /// True when INPUT is standard input.
  bool InputIsStandard() const { return input == kStandardStreamName; }
  /// True when OUTPUT is standard output.
  bool OutputIsStandard() const { return output == kStandardStreamName; }
};

/// Reads `args` (the arguments after the program name) into `*options`.
/// Options may stand anywhere among the file names; "--" ends them, so every
/// later argument is a file name. The first two file names are INPUT and
/// OUTPUT, later ones are ignored. "-h"/"--help" or "--version", whichever
/// comes first, sets the action and wins over every problem.
/// @return false when the command line is not usable (an unknown option, a
/// missing or wrong option value, a missing file name, --explain with
/// OUTPUT "-"), with one line naming the problem, without a line end, in
/// `*problem`, in options->language. The language is --lang's, else
/// `user_language` (also when --lang's value is unknown); `*options` is
/// otherwise unspecified after a problem.
bool ParseOptions(const std::vector<std::string>& args, Options* options,
                  std::string* problem,
                  Language user_language = Language::kEnglish);

}  // namespace lossless

#endif  // LOSSLESS_OPTIONS_H_

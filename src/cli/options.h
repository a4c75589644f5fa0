// The command line: one table of the options and their values, read by
// the parser, --help, the usage errors and the page (OptionTableJson);
// options and file names read into one struct.
#ifndef LOSSLESS_OPTIONS_H_
#define LOSSLESS_OPTIONS_H_

#include <string>
#include <string_view>
#include <vector>

#include "charset.h"
#include "format.h"
#include "input_notation.h"
#include "language.h"
#include "messages.h"
#include "verdict.h"

namespace lossless {

/// The name that stands for standard input (as INPUT) or standard output
/// (as OUTPUT).
extern const char kStandardStreamName[];

/// The options, one row each in OptionTable().
enum class OptionId {
  kNoPause,
  kQuiet,
  kInputCharset,
  kNotation,
  kEncoding,
  kExplain,
  kCompact,
  kAnalyze,
  kClosure,
  kLang,
  kHelp,
  kVersion,
};

/// One value that an option takes.
struct OptionValue {
  std::string_view name;  // as --help and the usage errors list it
  int code;               // the enum value it stands for (Encoding, ...)
  bool is_default;        // marked as the default in --help
  std::vector<std::string_view> aliases;  // other names it is known by
};

/// One option: its names, what it takes, its words in the catalogues.
struct OptionRow {
  enum class Takes { kNothing, kValue, kOptionalValue };

  OptionId id;
  std::string_view name;  // the long name, without "--"
  char letter;            // the short form's letter, or '\0'
  Takes takes;
  Msg placeholder;  // the value's word in --help (NAME); unused for kNothing
  // The description in --help: {values} is the list of values; text after
  // a line end is an example command, shown as it is.
  Msg help;
  Msg unknown_value;                // the usage error for an unknown value
  std::vector<OptionValue> values;  // empty: any value, or none
};

/// Every option, in the order --help shows them.
const std::vector<OptionRow>& OptionTable();

/// The row of `id`.
const OptionRow& RowOf(OptionId id);

/// The value of `row` that `text` names, or nullptr. Every option value is
/// matched the same way: ASCII letter case does not matter, and '-' and
/// '_' are left out on both sides ("UTF8" and "utf_8" name utf-8).
const OptionValue* FindValue(const OptionRow& row, std::string_view text);

/// The names of `row`'s values as a list in `language` ("a, b or c"); with
/// `mark_default`, the default value is marked as such.
std::string ListValues(const OptionRow& row, Language language,
                       bool mark_default);

/// The whole --help text in `language`, the options' part made from the
/// table: a line per option, its description wrapped to 78 columns.
std::string HelpText(Language language);

/// The table as JSON, for the page's option list: an array of
/// {"name", "letter", "takes" ("nothing", "value", "optional"), "values":
/// [{"name", "default", "aliases"}], "help": {CODE: TEXT}} with the
/// description of every language, its {values} filled in and without its
/// example.
std::string OptionTableJson();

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
/// `*problem`, in options->language. A value is matched by FindValue(). The
/// language is --lang's, else `user_language` (also when --lang's value is
/// unknown); `*options` is otherwise unspecified after a problem.
bool ParseOptions(const std::vector<std::string>& args, Options* options,
                  std::string* problem,
                  Language user_language = Language::kEnglish);

}  // namespace lossless

#endif  // LOSSLESS_OPTIONS_H_

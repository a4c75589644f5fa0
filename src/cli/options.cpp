/*
 * Holds the command-line options in one table and derives from it the getopt_long tables, the
 * value lists in messages, the --help text and a JSON description. ParseOptions walks the
 * arguments with getopt_long, maps each returned code back to a table row and stores the result in
 * Options. Problems are kept as message ids with their fills and become text after the last
 * argument, because a later --lang can still change the language. The tables are built on first
 * use and stay unchanged, so pointers into them remain valid.
 */
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "charset.h"
#include "escape.h"
#include "quote.h"

namespace lossless {

// getopt_long takes a lone "-" for a non-option, so it arrives among the names in ParseOptions
// like any file name.
const char kStandardStreamName[] = "-";

namespace {

using Takes = OptionRow::Takes;

// Lets one table column hold values of different enums; SetValue casts the int back to the enum
// that belongs to the row.
template <typename Enum>
constexpr int Code(Enum value) {
  return static_cast<int>(value);
}

// No value is marked as default here, because the language used without --lang is the caller's
// user_language and not a fixed one.
std::vector<OptionValue> LanguageValues() {
  std::vector<OptionValue> values;
  for (std::size_t k = 0; k < kLanguageCount; ++k) {
    const LanguageRow& row = LanguageRows()[k];
    values.push_back({row.code, Code(row.language), false, {}});
  }
  return values;
}

// The order of the rows matters twice: getopt_long's codes are row indexes plus kFirstLongCode,
// and --help lists the options in this order. The default marks affect just the help and the JSON;
// the values that really apply without an option come from Options(), so the two must be kept in
// step. --closure takes a value but lists none, since ParseOptions accepts any text for it.
std::vector<OptionRow> MakeTable() {
  return {
      {OptionId::kNoPause,
       "no-pause",
       '\0',
       Takes::kNothing,
       Msg::help_placeholder_name,
       Msg::help_no_pause,
       Msg::unknown_option,
       {}},
      {OptionId::kQuiet,
       "quiet",
       'q',
       Takes::kNothing,
       Msg::help_placeholder_name,
       Msg::help_quiet,
       Msg::unknown_option,
       {}},
      {OptionId::kInputCharset,
       "input-charset",
       '\0',
       Takes::kValue,
       Msg::help_placeholder_name,
       Msg::help_input_charset,
       Msg::unknown_charset,
       {{"utf-8", Code(Charset::kUtf8), false, {}},
        {"cp1250", Code(Charset::kCp1250), false, {"windows-1250"}},
        {"latin2", Code(Charset::kLatin2), false, {"iso-8859-2"}},
        {"cp1252", Code(Charset::kCp1252), false, {"windows-1252"}},
        {"latin1", Code(Charset::kLatin1), false, {"iso-8859-1"}}}},
      {OptionId::kNotation,
       "notation",
       '\0',
       Takes::kValue,
       Msg::help_placeholder_name,
       Msg::help_notation,
       Msg::unknown_notation,
       {{"strict", Code(Notation::kStrict), true, {}},
        {"textbook", Code(Notation::kTextbook), false, {}}}},
      {OptionId::kEncoding,
       "encoding",
       '\0',
       Takes::kValue,
       Msg::help_placeholder_name,
       Msg::help_encoding,
       Msg::unknown_encoding,
       {{"latin1", Code(Encoding::kLatin1), true, {}},
        {"utf-8", Code(Encoding::kUtf8), false, {}}}},
      {OptionId::kExplain,
       "explain",
       '\0',
       Takes::kOptionalValue,
       Msg::help_placeholder_format,
       Msg::help_explain,
       Msg::unknown_format,
       {{"text", Code(ExplainFormat::kText), true, {}},
        {"json", Code(ExplainFormat::kJson), false, {}},
        {"latex", Code(ExplainFormat::kLatex), false, {}},
        {"latex-body", Code(ExplainFormat::kLatexBody), false, {}},
        {"html", Code(ExplainFormat::kHtml), false, {}}}},
      {OptionId::kCompact,
       "compact",
       '\0',
       Takes::kNothing,
       Msg::help_placeholder_name,
       Msg::help_compact,
       Msg::unknown_option,
       {}},
      {OptionId::kAnalyze,
       "analyze",
       '\0',
       Takes::kNothing,
       Msg::help_placeholder_name,
       Msg::help_analyze,
       Msg::unknown_option,
       {}},
      {OptionId::kClosure,
       "closure",
       '\0',
       Takes::kValue,
       Msg::help_placeholder_names,
       Msg::help_closure,
       Msg::unknown_option,
       {}},
      {OptionId::kLang, "lang", '\0', Takes::kValue,
       Msg::help_placeholder_language, Msg::help_lang, Msg::unknown_language,
       LanguageValues()},
      {OptionId::kHelp,
       "help",
       'h',
       Takes::kNothing,
       Msg::help_placeholder_name,
       Msg::help_help,
       Msg::unknown_option,
       {}},
      {OptionId::kVersion,
       "version",
       '\0',
       Takes::kNothing,
       Msg::help_placeholder_name,
       Msg::help_version,
       Msg::unknown_option,
       {}},
  };
}

// `text` in ASCII lower case, without '-' and '_'.
std::string Folded(std::string_view text) {
  // Both sides of a comparison go through this, so "UTF8", "utf_8" and "utf-8" all become "utf8".
  std::string folded;
  for (const char c : text) {
    if (c == '-' || c == '_') continue;
    // The range test touches ASCII capitals alone and does not depend on the locale; bytes of
    // multibyte characters stay as they are.
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

// getopt_long's code for the option in row `index` of the table.
constexpr int kFirstLongCode = 256;
// "-": file names come back in place as 1, so options may stand anywhere
// whatever POSIXLY_CORRECT says; ":": a missing value gives ':'.
constexpr int kNonOption = 1;

// The long options for getopt_long, made from the table, each with the
// code kFirstLongCode + its row, and the short options' string.
struct GetoptTables {
  // The entries point into the option table's names, which live as long as the program.
  std::vector<struct option> longs;
  std::string shorts = "-:";
};

const GetoptTables& Getopt() {
  // Built once, so the pointers handed to getopt_long stay the same across its calls.
  static const GetoptTables tables = [] {
    GetoptTables made;
    const std::vector<OptionRow>& table = OptionTable();
    for (std::size_t k = 0; k < table.size(); ++k) {
      const OptionRow& row = table[k];
      // With a null flag member getopt_long returns the entry's code instead of storing it; row 2,
      // input-charset, gets 256 + 2 = 258.
      const int has_arg = row.takes == Takes::kNothing ? no_argument
                          : row.takes == Takes::kValue ? required_argument
                                                       : optional_argument;
      // The names are views of string literals, so null-terminated.
      made.longs.push_back({row.name.data(), has_arg, nullptr,
                            kFirstLongCode + static_cast<int>(k)});
      // No ":" follows the letter, so a short option takes no value. This fits -q and -h; a
      // lettered row with a value would need the ":" here.
      if (row.letter != '\0') made.shorts += row.letter;
    }
    // getopt_long finds the end of the array by this zero entry.
    made.longs.push_back({nullptr, 0, nullptr, 0});
    return made;
  }();
  return tables;
}

// The row whose short form is `letter`, or nullptr.
const OptionRow* RowOfLetter(int letter) {
  // Also called with getopt_long's error codes '?' and ':'. No row may use these as its letter,
  // since the nullptr they give is how ParseOptions recognizes a refusal.
  const std::vector<OptionRow>& table = OptionTable();
  const auto found =
      std::find_if(table.begin(), table.end(), [letter](const OptionRow& row) {
        // A row without a short form holds '\0', which must not match a letter.
        return row.letter != '\0' && row.letter == letter;
      });
  return found == table.end() ? nullptr : &*found;
}

// The problem with the option argument `arg` that getopt_long refused;
// `short_option` is the refused letter when `arg` is not a long option. The
// problem is read from `arg` itself, since getopt_long implementations
// differ in how they report it.
Message RefusedOption(const std::string& arg, int short_option) {
  // In a group such as "-qx" the refused part is a single letter, so the message names "-x" and
  // not the whole argument.
  if (arg.rfind("--", 0) != 0) {
    return {Msg::unknown_option,
            {{"option",
              QuoteName(std::string("-") + static_cast<char>(short_option))}}};
  }
  const std::size_t equals = arg.find('=');
  // For "--lang=hu" equals is 6 and the name is the 4 characters "lang". Without "=", npos - 2 is
  // still larger than any argument, so substr runs to the end.
  const std::string name = arg.substr(2, equals - 2);
  int matches = 0;
  const OptionRow* match = nullptr;
  for (const OptionRow& row : OptionTable()) {
    // An exact name wins over prefixes counted so far, as in getopt_long, so an option whose name
    // begins another's can still be given.
    if (name == row.name) {
      matches = 1;
      match = &row;
      break;
    }
    // Counts abbreviations: "--no" begins both no-pause and notation and is ambiguous, while
    // "--not" can just be notation. An empty name, as in "--=x", would begin each row's name and
    // is kept out.
    if (!name.empty() && row.name.compare(0, name.size(), name) == 0) {
      ++matches;
      match = &row;
    }
  }
  if (matches > 1) return {Msg::ambiguous_option, {{"option", QuoteName(arg)}}};
  if (matches == 1) {
    // The messages give the full name even when an abbreviation was typed, so "--qui=1" is
    // reported as "--quiet".
    const std::string full = QuoteName("--" + std::string(match->name));
    if (equals != std::string::npos && match->takes == Takes::kNothing) {
      return {Msg::takes_no_value, {{"option", full}}};
    }
    if (equals == std::string::npos && match->takes == Takes::kValue) {
      return {Msg::needs_value, {{"option", full}}};
    }
  }
  // Reached when no row matches, or when the one that does was refused for neither of the two
  // reasons above.
  return {Msg::unknown_option, {{"option", QuoteName(arg)}}};
}

// Sets the member of `*options` that `row` stands for to `value`'s code.
void SetValue(const OptionRow& row, const OptionValue& value,
              Options* options) {
  // Each cast must name the same enum that MakeTable passed to Code for that row. A new option
  // with a value list needs a case here, or its value is accepted and then dropped by the default
  // branch.
  switch (row.id) {
    case OptionId::kInputCharset:
      options->input_charset = static_cast<Charset>(value.code);
      break;
    case OptionId::kNotation:
      options->notation = static_cast<Notation>(value.code);
      break;
    case OptionId::kEncoding:
      options->encoding = static_cast<Encoding>(value.code);
      break;
    case OptionId::kExplain:
      options->explain_format = static_cast<ExplainFormat>(value.code);
      break;
    case OptionId::kLang:
      options->language = static_cast<Language>(value.code);
      break;
    default:
      break;
  }
}

// Appends `text` to `*out` wrapped into lines of at most `width` columns,
// each after `indent`; the first line goes on after what `*out` holds.
void AppendWrapped(std::string_view text, std::size_t first_indent,
                   std::size_t indent, std::size_t width, std::string* out) {
  // first_indent is the column the caller has already reached; nothing is written for it. Widths
  // are display columns and not bytes, so accented letters do not shorten a line.
  std::size_t column = first_indent;
  bool line_empty = true;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    const std::size_t word_width = DisplayWidth(word);
    // The 1 is the space before the word: at column 70 a 10-column word would end at 81, so with
    // width 78 it starts a new line. A word wider than the line is not split; line_empty keeps it
    // from causing an endless run of breaks or a blank line.
    if (!line_empty && column + 1 + word_width > width) {
      *out += '\n';
      out->append(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      *out += ' ';
      ++column;
    }
    *out += word;
    column += word_width;
    line_empty = false;
    // Skips the space after the word. After the last word this is one past the end of the text,
    // which the loop condition also treats as finished.
    at = end + 1;
  }
}

// The option as --help names it: "-q, --quiet", "--encoding=NAME".
std::string Synopsis(const OptionRow& row, Language language) {
  // The brackets mark a value that may be left out. The placeholder is translated, so the width of
  // the result depends on the language, and HelpText has to measure it.
  std::string synopsis;
  if (row.letter != '\0') synopsis += std::string("-") + row.letter + ", ";
  synopsis += "--" + std::string(row.name);
  const std::string placeholder(MessageText(row.placeholder, language));
  if (row.takes == Takes::kValue) synopsis += "=" + placeholder;
  if (row.takes == Takes::kOptionalValue) synopsis += "[=" + placeholder + "]";
  return synopsis;
}

// The description of `row` in `language` with its values filled in, and
// its example (or "").
std::pair<std::string, std::string> Description(const OptionRow& row,
                                                Language language) {
  // The help message carries both parts in one text, split at its first newline; whatever follows
  // that newline is the example, so a translation must keep the newline in the same place.
  const std::string text =
      Tell(language, row.help, {{"values", ListValues(row, language, true)}});
  const std::size_t end = text.find('\n');
  if (end == std::string::npos) return {text, ""};
  return {text.substr(0, end), text.substr(end + 1)};
}

void AppendJsonString(std::string_view text, std::string* out) {
  *out += '"';
  // Quote, backslash and newline are escaped; other bytes, including those of accented letters,
  // are copied as they are.
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += c;
    } else if (c == '\n') {
      *out += "\\n";
    } else {
      *out += c;
    }
  }
  *out += '"';
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
  // A function-local static is ready whenever it is first needed, also during the start-up of
  // other static objects. RowOf, RowOfLetter and FindValue hand out pointers or references into
  // it.
  static const std::vector<OptionRow> table = MakeTable();
  return table;
}

// The search result is dereferenced directly, so an id passed here must have a row in MakeTable.
const OptionRow& RowOf(OptionId id) {
  const std::vector<OptionRow>& table = OptionTable();
  return *std::find_if(table.begin(), table.end(),
                       [id](const OptionRow& row) { return row.id == id; });
}

// Returns a pointer into row.values, or nullptr for an unknown value. Aliases count like names, so
// "ISO8859_2" finds latin2.
const OptionValue* FindValue(const OptionRow& row, std::string_view text) {
  const std::string folded = Folded(text);
  const auto matches = [&folded](std::string_view name) {
    return Folded(name) == folded;
  };
  const auto found = std::find_if(
      row.values.begin(), row.values.end(), [&](const OptionValue& value) {
        return matches(value.name) ||
               std::any_of(value.aliases.begin(), value.aliases.end(), matches);
      });
  return found == row.values.end() ? nullptr : &*found;
}

// Aliases are left out. The last name is joined by the translated list_or message and the ones
// before it by commas: for a, b, c the list is "a, b" and the last is "c". A row without values
// gives an empty string.
std::string ListValues(const OptionRow& row, Language language,
                       bool mark_default) {
  std::vector<std::string> names;
  for (const OptionValue& value : row.values) {
    std::string name(value.name);
    if (mark_default && value.is_default)
      name = Tell(language, Msg::value_default, {{"value", name}});
    names.push_back(std::move(name));
  }
  if (names.empty()) return "";
  std::string list = names.front();
  if (names.size() == 1) return list;
  // Starts at 1 because the front name is already in the list, and stops before the last name;
  // with two names it does not run.
  for (std::size_t k = 1; k + 1 < names.size(); ++k) list += ", " + names[k];
  return Tell(language, Msg::list_or, {{"list", list}, {"last", names.back()}});
}

std::string HelpText(Language language) {
  // The description starts in this column; a longer synopsis stands on a
  // line of its own.
  constexpr std::size_t kDescriptionColumn = 22;
  constexpr std::size_t kWidth = 78;
  std::string text(MessageText(Msg::help_head, language));
  for (const OptionRow& row : OptionTable()) {
    const std::string synopsis = Synopsis(row, language);
    const auto [description, example] = Description(row, language);
    text += "  " + synopsis;
    // The 2 is the margin written before the synopsis.
    const std::size_t used = 2 + DisplayWidth(synopsis);
    // Keeps at least two spaces between the columns. "--encoding=NAME" is 15 wide, so used is 17
    // and 5 spaces follow; from 21 on the description moves to the next line.
    if (used + 2 > kDescriptionColumn) {
      text += '\n';
      text.append(kDescriptionColumn, ' ');
    } else {
      text.append(kDescriptionColumn - used, ' ');
    }
    // The text already stands at the description column here, so the first line and the wrapped
    // ones get the same indent.
    AppendWrapped(description, kDescriptionColumn, kDescriptionColumn, kWidth,
                  &text);
    text += '\n';
    if (!example.empty()) {
      // The example is set two columns deeper and is not wrapped, so a command line in it stays in
      // one piece.
      text.append(kDescriptionColumn + 2, ' ');
      text += example + '\n';
    }
  }
  text += MessageText(Msg::help_tail, language);
  return text;
}

// Writes an array with one object per option in table order, the help text in each language under
// its language code. Commas go before an element rather than after it, so none is left at the end.
std::string OptionTableJson() {
  std::string json = "[";
  bool first_row = true;
  for (const OptionRow& row : OptionTable()) {
    if (!first_row) json += ",";
    first_row = false;
    json += "\n  {\"name\": ";
    AppendJsonString(row.name, &json);
    json += ", \"letter\": ";
    // The temporary string lives until the call returns, which is as long as the view of it is
    // needed.
    AppendJsonString(row.letter != '\0' ? std::string(1, row.letter) : "",
                     &json);
    json += ", \"takes\": ";
    AppendJsonString(row.takes == Takes::kNothing ? "nothing"
                     : row.takes == Takes::kValue ? "value"
                                                  : "optional",
                     &json);
    json += ", \"values\": [";
    for (std::size_t k = 0; k < row.values.size(); ++k) {
      const OptionValue& value = row.values[k];
      json += k == 0 ? "" : ", ";
      json += "{\"name\": ";
      AppendJsonString(value.name, &json);
      json += value.is_default ? ", \"default\": true" : ", \"default\": false";
      json += ", \"aliases\": [";
      for (std::size_t a = 0; a < value.aliases.size(); ++a) {
        json += a == 0 ? "" : ", ";
        AppendJsonString(value.aliases[a], &json);
      }
      json += "]}";
    }
    json += "], \"help\": {";
    for (std::size_t k = 0; k < kLanguageCount; ++k) {
      const Language language = LanguageRows()[k].language;
      json += k == 0 ? "" : ", ";
      AppendJsonString(LanguageCode(language), &json);
      json += ": ";
      // Takes the description without the example; the default marks inside it are in the same
      // language.
      AppendJsonString(Description(row, language).first, &json);
    }
    json += "}}";
  }
  json += "\n]\n";
  return json;
}

// Goes on parsing after a problem, so that --lang works wherever it stands. On false *options may
// be partly filled; on true *problem is left alone. The parsing runs on getopt's global variables,
// so two calls must not overlap.
bool ParseOptions(const std::vector<std::string>& args, Options* options,
                  std::string* problem, Language user_language) {
  *options = Options();
  options->language = user_language;
  // getopt_long wants a writable, null-terminated argv with a program name.
  std::vector<std::string> storage;
  // Short strings keep their characters inside the object, so the pointers in argv hold just as
  // long as storage does not grow or move; it must be complete before they are taken.
  storage.reserve(args.size() + 1);
  storage.emplace_back("lossless");
  storage.insert(storage.end(), args.begin(), args.end());
  // The extra element stays null and ends argv, as getopt_long expects; argc does not count it.
  std::vector<char*> argv(storage.size() + 1, nullptr);
  std::transform(storage.begin(), storage.end(), argv.begin(),
                 [](std::string& arg) { return arg.data(); });
  const int argc = static_cast<int>(storage.size());
  const GetoptTables& getopt = Getopt();
  const std::vector<OptionRow>& table = OptionTable();

  std::vector<std::string> names;
  bool chosen = false;  // --help or --version seen
  // The first problem, said once the language is known.
  bool refused = false;
  Message first_problem;
  const OptionRow* values_of = nullptr;  // the problem lists its values
  // Message and listed row are set together, so the value list added at the end belongs to the
  // problem that is reported.
  const auto note = [&](Message message, const OptionRow* listed = nullptr) {
    if (!refused) {
      first_problem = std::move(message);
      values_of = listed;
    }
    refused = true;
  };
  optind = 0;  // starts getopt_long afresh
  opterr = 0;  // its own messages stay unwritten
  for (;;) {
    // Remembers which argument this call starts at. optind is still 0 before the first call, which
    // begins at argument 1, after the program name.
    const int seen_at = optind == 0 ? 1 : optind;
    const int code = getopt_long(argc, argv.data(), getopt.shorts.c_str(),
                                 getopt.longs.data(), nullptr);
    if (code == -1) break;
    // An absent value and an empty one look the same in this copy; where the difference matters,
    // as for --explain, the code asks optarg itself.
    const std::string value = optarg != nullptr ? optarg : "";
    if (code == kNonOption) {
      names.push_back(value);
      continue;
    }
    // Letters lie below kFirstLongCode, so the two kinds of code cannot collide.
    const OptionRow* row =
        code >= kFirstLongCode
            ? &table[static_cast<std::size_t>(code - kFirstLongCode)]
            : RowOfLetter(code);
    if (row == nullptr) {
      // '?' or ':' (a missing value). The refused argument is the one the
      // call began at, or the one before optind once getopt_long has
      // moved past it.
      const int at = optind > seen_at ? optind - 1 : seen_at;
      note(RefusedOption(argv[static_cast<std::size_t>(at)], optopt));
      continue;
    }
    // In this switch "continue" means the option is finished, while "break" leads on to the value
    // lookup below it.
    switch (row->id) {
      case OptionId::kHelp:
      case OptionId::kVersion:
        // The first of --help and --version decides; later ones change nothing.
        if (!chosen) {
          chosen = true;
          options->action = row->id == OptionId::kHelp
                                ? Options::Action::kHelp
                                : Options::Action::kVersion;
        }
        continue;
      case OptionId::kNoPause:
        options->pause = false;
        continue;
      case OptionId::kQuiet:
        options->quiet = true;
        continue;
      case OptionId::kCompact:
        // --compact alone also turns the explanation on, as --analyze and --closure do.
        options->explain = options->compact = true;
        continue;
      case OptionId::kAnalyze:
        options->analyze = options->explain = true;
        continue;
      case OptionId::kClosure:
        // Any names: the value is the attributes whose closure is asked.
        options->analyze = options->explain = true;
        // The option may be repeated; the values are kept in the order given.
        options->closures.push_back(value);
        continue;
      case OptionId::kExplain:
        options->explain = true;
        // "--explain json in out" would read a file named json and write
        // over in; a format name right after a bare --explain is refused.
        if (optarg == nullptr && optind < argc) {
          // An optional value counts just when attached with "=", so optind already points at the
          // argument after --explain. A file really called json can be given as "./json".
          const std::string next = argv[static_cast<std::size_t>(optind)];
          if (FindValue(*row, next) != nullptr)
            note({Msg::format_after_equals, {{"format", next}}});
        }
        // A bare --explain keeps the format set before, so "--explain=json --explain" still means
        // json.
        if (optarg == nullptr) continue;
        break;
      default:
        break;
    }
    if (const OptionValue* known = FindValue(*row, value)) {
      SetValue(*row, *known, options);
    } else {
      // The row goes along so that the message can list the accepted values.
      note({row->unknown_value, {{"value", QuoteName(value)}}}, row);
    }
  }
  // After "--" getopt_long stops and the remaining arguments are names even if they begin with
  // "-". Otherwise optind equals argc by now and nothing is added.
  for (int i = optind; i < argc; ++i) {
    names.emplace_back(argv[static_cast<std::size_t>(i)]);
  }
  // Help and version win over problems noted earlier and need no file names.
  if (chosen) return true;

  // Noted after the loop, so a refused option is reported in preference to a missing name.
  if (names.empty()) note({Msg::missing_names, {}});
  if (names.size() == 1) note({Msg::missing_output, {}});
  if (names.size() >= 2) {
    options->input = names[0];
    options->output = names[1];
    // Checked here and not in the loop because --explain may come after the names. The explanation
    // goes to standard output, where it would mix with the verdict.
    if (options->explain && options->OutputIsStandard()) {
      note({Msg::explain_to_output, {}});
    }
  }
  if (values_of != nullptr) {
    // Filled in now because the words joining the list must be in the final language.
    first_problem.fills.emplace_back(
        "values", ListValues(*values_of, options->language, false));
  }
  if (refused) *problem = first_problem.In(options->language);
  return !refused;
}

}  // namespace lossless

#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "messages.h"
#include "quote.h"

namespace lossless {

const char kStandardStreamName[] = "-";

namespace {

// The values getopt_long returns for the long options without a short form.
enum : int {
  kNonOption = 1,  // a file name, in place (the "-" at the start of kShort)
  kVersion = 256,
  kNoPause,
  kEncoding,
  kExplain,
  kNotation,
  kInputCharset,
  kLang,
  kCompact,
  kAnalyze,
  kClosure,
};

// "-": file names come back in place as kNonOption, so options may stand
// anywhere whatever POSIXLY_CORRECT says; ":": a missing value gives ':'.
constexpr char kShort[] = "-:hq";

const struct option kLong[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"no-pause", no_argument, nullptr, kNoPause},
    {"quiet", no_argument, nullptr, 'q'},
    {"encoding", required_argument, nullptr, kEncoding},
    {"explain", optional_argument, nullptr, kExplain},
    {"notation", required_argument, nullptr, kNotation},
    {"input-charset", required_argument, nullptr, kInputCharset},
    {"lang", required_argument, nullptr, kLang},
    {"compact", no_argument, nullptr, kCompact},
    {"analyze", no_argument, nullptr, kAnalyze},
    {"closure", required_argument, nullptr, kClosure},
    {nullptr, 0, nullptr, 0},
};

bool ParseEncoding(const std::string& name, Encoding* encoding) {
  const std::string folded = Folded(name);
  if (folded == "latin1") {
    *encoding = Encoding::kLatin1;
  } else if (folded == "utf8") {
    *encoding = Encoding::kUtf8;
  } else {
    return false;
  }
  return true;
}

// The problem with the option argument `arg` that getopt_long refused;
// `short_option` is the refused letter when `arg` is not a long option. The
// problem is read from `arg` itself, since getopt_long implementations
// differ in how they report it.
Message RefusedOption(const std::string& arg, int short_option) {
  if (arg.rfind("--", 0) != 0) {
    return {Msg::unknown_option,
            {{"option",
              QuoteName(std::string("-") + static_cast<char>(short_option))}}};
  }
  const std::size_t equals = arg.find('=');
  const std::string name = arg.substr(2, equals - 2);
  int matches = 0;
  const struct option* match = nullptr;
  for (const struct option* o = kLong; o->name != nullptr; ++o) {
    if (name == o->name) {
      matches = 1;
      match = o;
      break;
    }
    if (!name.empty() &&
        std::strncmp(o->name, name.c_str(), name.size()) == 0) {
      ++matches;
      match = o;
    }
  }
  if (matches > 1) return {Msg::ambiguous_option, {{"option", QuoteName(arg)}}};
  if (matches == 1) {
    const std::string full = QuoteName(std::string("--") + match->name);
    if (equals != std::string::npos && match->has_arg == no_argument) {
      return {Msg::takes_no_value, {{"option", full}}};
    }
    if (equals == std::string::npos && match->has_arg == required_argument) {
      return {Msg::needs_value, {{"option", full}}};
    }
  }
  return {Msg::unknown_option, {{"option", QuoteName(arg)}}};
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options* options,
                  std::string* problem, Language user_language) {
  *options = Options();
  options->language = user_language;
  // getopt_long wants a writable, null-terminated argv with a program name.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.emplace_back("lossless");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv(storage.size() + 1, nullptr);
  std::transform(storage.begin(), storage.end(), argv.begin(),
                 [](std::string& arg) { return arg.data(); });
  const int argc = static_cast<int>(storage.size());

  std::vector<std::string> names;
  bool chosen = false;  // --help or --version seen
  // The first problem, said once the language is known.
  bool refused = false;
  Message first_problem;
  const auto note = [&](Message message) {
    if (!refused) first_problem = std::move(message);
    refused = true;
  };
  const auto value_problem = [&note](Msg key, const std::string& value) {
    note({key, {{"value", QuoteName(value)}}});
  };
  optind = 0;  // starts getopt_long afresh
  opterr = 0;  // its own messages stay unwritten
  for (;;) {
    const int seen_at = optind == 0 ? 1 : optind;
    const int code = getopt_long(argc, argv.data(), kShort, kLong, nullptr);
    if (code == -1) break;
    const std::string value = optarg != nullptr ? optarg : "";
    switch (code) {
      case kNonOption:
        names.push_back(value);
        break;
      case 'h':
      case kVersion:
        if (!chosen) {
          chosen = true;
          options->action =
              code == 'h' ? Options::Action::kHelp : Options::Action::kVersion;
        }
        break;
      case kNoPause:
        options->pause = false;
        break;
      case 'q':
        options->quiet = true;
        break;
      case kEncoding:
        if (!ParseEncoding(value, &options->encoding)) {
          value_problem(Msg::unknown_encoding, value);
        }
        break;
      case kNotation:
        if (Folded(value) == "strict") {
          options->notation = Notation::kStrict;
        } else if (Folded(value) == "textbook") {
          options->notation = Notation::kTextbook;
        } else {
          value_problem(Msg::unknown_notation, value);
        }
        break;
      case kInputCharset:
        if (!ParseCharset(value, &options->input_charset)) {
          value_problem(Msg::unknown_charset, value);
        }
        break;
      case kLang:
        if (!ParseLanguage(value, &options->language)) {
          value_problem(Msg::unknown_language, value);
        }
        break;
      case kCompact:
        options->explain = true;
        options->compact = true;
        break;
      case kAnalyze:
        options->analyze = options->explain = true;
        break;
      case kClosure:
        options->analyze = options->explain = true;
        options->closures.push_back(value);
        break;
      case kExplain:
        options->explain = true;
        if (optarg != nullptr &&
            !ParseExplainFormat(value, &options->explain_format)) {
          value_problem(Msg::unknown_format, value);
        }
        // "--explain json in out" would read a file named json and write
        // over in; a format name right after a bare --explain is refused.
        if (optarg == nullptr && optind < argc) {
          ExplainFormat unused;
          const std::string next = argv[static_cast<std::size_t>(optind)];
          if (ParseExplainFormat(next, &unused)) {
            note({Msg::format_after_equals, {{"format", next}}});
          }
        }
        break;
      default: {
        // '?' or ':' (a missing value). The refused argument is the one the
        // call began at, or the one before optind once getopt_long has
        // moved past it.
        const int at = optind > seen_at ? optind - 1 : seen_at;
        note(RefusedOption(argv[static_cast<std::size_t>(at)], optopt));
        break;
      }
    }
  }
  for (int i = optind; i < argc; ++i) {
    names.emplace_back(argv[static_cast<std::size_t>(i)]);
  }
  if (chosen) return true;

  if (names.empty()) note({Msg::missing_names, {}});
  if (names.size() == 1) note({Msg::missing_output, {}});
  if (names.size() >= 2) {
    options->input = names[0];
    options->output = names[1];
    if (options->explain && options->OutputIsStandard()) {
      note({Msg::explain_to_output, {}});
    }
  }
  if (refused) *problem = first_problem.In(options->language);
  return !refused;
}

}  // namespace lossless

#include "driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "charset.h"
#include "console.h"
#include "explain.h"
#include "input_check.h"
#include "language.h"
#include "messages.h"
#include "options.h"
#include "pipeline.h"
#include "port.h"
#include "quote.h"
#include "tableau.h"
#include "textbook.h"

#ifndef LOSSLESS_VERSION
#define LOSSLESS_VERSION "unknown"
#endif

namespace lossless {
namespace {

void Error(std::ostream& err, Language language, const std::string& message) {
  err << Tell(language, Msg::error_line, {{"message", message}}) << '\n';
}

// The most warnings shown; the rest are counted.
constexpr std::size_t kMaxWarnings = 20;

// `input` as messages show it: as given, with control bytes escaped.
std::string ShownName(const std::string& input) {
  const std::string quoted = QuoteName(input);
  return quoted.substr(1, quoted.size() - 2);
}

// A message about the input in `language`: only the values filled into it
// (the input's bytes) are read in `charset`; the catalogue's own words are
// UTF-8 already. REQUIRES: `charset` is settled (not kAuto).
std::string SaidWithNames(const Message& message, Language language,
                          Charset charset) {
  Message decoded = message;
  for (auto& fill : decoded.fills)
    fill.second = DecodeName(fill.second, charset);
  return decoded.In(language);
}

// True when `name` holds a byte of 0x80 or more; eight bytes at a time, a
// name of 4 to 8 bytes as its first and its last four.
bool HasHighByte(std::string_view name) {
  const char* at = name.data();
  const std::size_t size = name.size();
  std::uint64_t bits = 0;
  if (size >= 4 && size <= 8) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, at, 4);
    std::memcpy(&high, at + size - 4, 4);
    bits = low | high;
  } else if (size > 8) {
    bits = LoadUnaligned64(at + size - 8);
    for (std::size_t k = 0; k + 8 < size; k += 8)
      bits |= LoadUnaligned64(at + k);
  } else {
    for (std::size_t k = 0; k < size; ++k)
      bits |= static_cast<unsigned char>(at[k]);
  }
  return (bits & 0x8080808080808080ULL) != 0;
}

// `name` with the letters of ASCII, Latin-1 and Latin Extended-A (UTF-8)
// in lower case: the case a typo of --closure most often gets wrong.
std::string Folded(std::string name) {
  const auto byte = [&name](std::size_t k) {
    return static_cast<unsigned char>(name[k]);
  };
  for (std::size_t k = 0; k < name.size(); ++k) {
    const unsigned char lead = byte(k);
    if (lead >= 'A' && lead <= 'Z') {
      name[k] = static_cast<char>(lead + 0x20);
    } else if (k + 1 < name.size() && lead >= 0xC3 && lead <= 0xC5) {
      const unsigned char next = byte(++k);
      // Latin-1's capitals are 0x20 below their small letters (but for
      // the multiplication sign); Latin Extended-A's are even, one below.
      if (lead == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97)
        name[k] = static_cast<char>(next + 0x20);
      if (lead != 0xC3 && (next & 1U) == 0)
        name[k] = static_cast<char>(next + 1);
    }
  }
  return name;
}

// The problem with the first --closure value that names what the input
// lacks ('X' is no name of the input, and the name it may stand for where
// one differs from it in letter case alone), or "" when every name is
// there. Names are shown read in `charset`.
std::string ClosureProblem(const Options& options, const Resolution& r,
                           Charset charset) {
  const auto known = [&r](const std::string& name) {
    return r.ColumnOf(name) != Resolution::kMissing;
  };
  for (const std::string& value : options.closures) {
    for (const std::string& name :
         SplitClosureNames(value, options.notation, known)) {
      if (known(name)) continue;
      std::string like;
      const std::string folded = Folded(name);
      for (std::uint32_t id = 0; like.empty() && id < r.attribute_columns;
           ++id) {
        const std::string candidate(r.names->name(id));
        if (Folded(candidate) == folded) like = candidate;
      }
      for (const auto& entry : r.unknown)
        if (like.empty() && Folded(entry.first) == folded) like = entry.first;
      const auto quoted = [charset](const std::string& text) {
        return QuoteName(DecodeName(text, charset));
      };
      std::vector<std::pair<std::string, std::string>> fills = {
          {"value", quoted(value)}, {"name", quoted(name)}};
      if (!like.empty()) fills.emplace_back("like", quoted(like));
      return Message(
                 like.empty() ? Msg::closure_no_name : Msg::closure_other_case,
                 std::move(fills))
          .In(options.language);
    }
  }
  return {};
}

// The code page of the run's names: --input-charset's, else UTF-8 when
// every name of `d`, `f` and `layout` and every value of `warnings` is
// UTF-8 text
// and Windows-1250 otherwise. Settled once, for the messages and the
// explanation alike. `ascii_names`: the reader saw that every name of `d`
// and `f` is ASCII.
Charset RunCharset(Charset given, const dekompozicio& d, const fuggosegek& f,
                   const InputLayout& layout,
                   const std::vector<Warning>& warnings,
                   bool ascii_names = false) {
  if (given != Charset::kAuto) return given;
  bool utf8 = IsUtf8Text(layout.schema_name);
  for (const auto* names : {&layout.schema, &layout.component_names})
    for (const std::string& name : *names) utf8 = utf8 && IsUtf8Text(name);
  // Names in ASCII alone (most inputs) are UTF-8 text: their bytes are
  // or-ed together, and only a name with a byte of 0x80 or more is looked
  // at as UTF-8.
  const auto utf8_name = [](std::string_view name) {
    return !HasHighByte(name) || IsUtf8Text(name);
  };
  if (ascii_names) {
    // Nothing to look at name by name.
  } else if (const auto names = d.names()) {
    for (std::uint32_t id = 0; utf8 && id < names->size(); ++id)
      utf8 = utf8_name(names->name(id));
  }
  for (int k = 0; utf8 && !ascii_names && k < f.db(); ++k) {
    utf8 = std::all_of(f.left_begin(k), f.right_end(k), utf8_name);
  }
  for (const Warning& warning : warnings) {
    for (const auto& fill : warning.message.fills)
      utf8 = utf8 && IsUtf8Text(fill.second);
  }
  return SettledCharset(given, utf8);
}

// The warnings about INPUT (`input` as given on the command line), in the
// form "lossless: INPUT:LINE: warning: ...", their names read in `charset`,
// and the number of them and of `unmade` more.
void Warn(std::ostream& err, Language language, const std::string& input,
          const std::vector<Warning>& warnings, std::size_t unmade,
          Charset charset) {
  const std::string where = ShownName(input);
  const std::size_t shown = std::min(warnings.size(), kMaxWarnings);
  for (std::size_t k = 0; k < shown; ++k) {
    err << Tell(language, Msg::warning_line,
                {{"input", where},
                 {"line", std::to_string(warnings[k].line)},
                 {"message",
                  SaidWithNames(warnings[k].message, language, charset)}})
        << '\n';
  }
  const std::size_t more = warnings.size() - shown + unmade;
  if (more != 0) {
    err << Tell(language,
                more == 1 ? Msg::more_warnings_one : Msg::more_warnings_many,
                {{"input", where}, {"count", std::to_string(more)}})
        << '\n';
  }
}

// Opens `name` for reading, in binary mode: the input's bytes are read as
// they are on every system (a 0x1A byte ends nothing, and LineOf alone takes
// the line ends off); on failure gives the system's reason.
bool OpenInput(Language language, const std::string& name, std::ifstream& in,
               std::string* reason) {
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) {
    *reason = SystemReason(language, EISDIR);
    return false;
  }
  errno = 0;
  in.open(name, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    *reason = SystemReason(language, errno);
    return false;
  }
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// What reading the input gave besides the decomposition and the
// dependencies.
struct Reading {
  InputFacts facts;               // for the warnings of the strict notation
  std::vector<Warning> warnings;  // those of the textbook notation
  InputLayout layout;    // the schema as the textbook notation gives it
  bool refused = false;  // the textbook notation cannot read it
  Warning refusal;
};

// Reads `in` in the notation that `options` names.
bool ReadNotation(const Options& options, std::istream& in, dekompozicio& d,
                  fuggosegek& f, Reading* reading, std::string* reason) {
  if (options.notation == Notation::kTextbook) {
    return ReadGuarded(
        in,
        [&](std::istream& stream) {
          reading->refused =
              !ReadTextbook(stream, d, f, &reading->warnings, &reading->refusal,
                            options.encoding, &reading->layout);
        },
        reason, options.language);
  }
  return ReadInputStream(in, d, f, reason,
                         options.quiet ? nullptr : &reading->facts,
                         options.language);
}

// Reads INPUT, from a file or from `in`, into `d` and `f`, with what the
// warnings need in `reading`; checks that OUTPUT is not the same file.
bool ReadSource(const Options& options, std::istream& in, dekompozicio& d,
                fuggosegek& f, Reading* reading, std::ostream& err) {
  const Language language = options.language;
  std::string reason;
  if (options.InputIsStandard()) {
    if (!ReadNotation(options, in, d, f, reading, &reason)) {
      Error(err, language,
            Tell(language, Msg::cannot_read_standard_input,
                 {{"reason", reason}}));
      return false;
    }
    return true;
  }
  std::ifstream file;
  if (!OpenInput(language, options.input, file, &reason)) {
    Error(err, language,
          Tell(language, Msg::cannot_open_input,
               {{"name", QuoteName(options.input)}, {"reason", reason}}));
    return false;
  }
  if (!options.OutputIsStandard() && SameFile(options.input, options.output)) {
    Error(
        err, language,
        Tell(language, Msg::same_file, {{"name", QuoteName(options.output)}}));
    return false;
  }
  if (!ReadNotation(options, file, d, f, reading, &reason)) {
    Error(err, language,
          Tell(language, Msg::cannot_read_input,
               {{"name", QuoteName(options.input)}, {"reason", reason}}));
    return false;
  }
  return true;
}

// Writes the echo and the verdict to OUTPUT, a file or `out`, and closes or
// flushes it.
bool WriteTarget(const Options& options, const dekompozicio& d,
                 const fuggosegek& f, const tableau& t, std::ostream& out,
                 std::ostream& err) {
  const Language language = options.language;
  if (options.OutputIsStandard()) {
    errno = 0;
    WriteOutput(out, d, f, t, options.encoding);
    out.flush();
    if (out.fail()) {
      Error(err, language,
            Tell(language, Msg::cannot_write_standard_output,
                 {{"reason", SystemReason(language, errno)}}));
      return false;
    }
    return true;
  }
  errno = 0;
  std::ofstream file(options.output, std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    Error(err, language,
          Tell(language, Msg::cannot_write_output,
               {{"name", QuoteName(options.output)},
                {"reason", SystemReason(language, errno)}}));
    return false;
  }
  WriteOutput(file, d, f, t, options.encoding);
  errno = 0;
  file.close();
  if (file.fail()) {
    Error(err, language,
          Tell(language, Msg::output_incomplete,
               {{"name", QuoteName(options.output)},
                {"reason", SystemReason(language, errno)}}));
    return false;
  }
  return true;
}

int RunAccepted(const Options& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  dekompozicio d;
  fuggosegek f;
  Reading reading;
  if (!ReadSource(options, in, d, f, &reading, err)) return kExitFailure;
  if (reading.refused) {
    err << Tell(
               options.language, Msg::input_error_line,
               {{"input", ShownName(options.input)},
                {"line", std::to_string(reading.refusal.line)},
                {"message",
                 SaidWithNames(reading.refusal.message, options.language,
                               RunCharset(options.input_charset, d, f,
                                          reading.layout, {reading.refusal}))}})
        << '\n';
    return kExitFailure;
  }
  // Everything is decided before the output file is created, so that no
  // failure of reading or deciding leaves a truncated or partial file.
  tableau t;
  std::vector<Warning> warnings;
  // Only the warnings that are shown are made into text.
  std::size_t unmade = 0;
  // The warnings of the strict notation take the names as the tableau
  // resolved them, and are looked for while the verdict is decided.
  BesideDecision check;
  if (!options.quiet && options.notation != Notation::kTextbook) {
    check = [&](const Resolution& resolution) {
      warnings = CheckInput(reading.facts, d, f, resolution, options.encoding,
                            kMaxWarnings, &unmade);
    };
  }
  // A plain run to a file writes it once the verdict is decided, while the
  // warnings may still be looked for (they change no byte of it); what
  // went wrong with the file is told after the warnings, as where it is
  // written after them.
  const bool write_early =
      !options.explain && !options.analyze && !options.OutputIsStandard();
  std::ostringstream write_err;
  bool written = false;
  AfterDecision write;
  if (write_early) {
    write = [&] { written = WriteTarget(options, d, f, t, out, write_err); };
  }
  // Only an explanation shows more of the tableau than its verdict.
  if (options.explain) {
    Decide(d, f, t, WrittenColumns::kKeep, Decision::kWithTableau, {}, check);
  } else {
    Decide(d, f, t, WrittenColumns::kDrop, Decision::kVerdictOnly, {}, check,
           write);
  }
  if (!options.quiet && options.notation == Notation::kTextbook)
    warnings = std::move(reading.warnings);
  // The code page is settled once, and only when something shows a name.
  // The strict reader, where it read for the warnings, saw every byte of
  // the names.
  const bool ascii_names = !options.quiet &&
                           options.notation != Notation::kTextbook &&
                           reading.facts.ascii_lines;
  const Charset charset =
      warnings.empty() && !options.explain
          ? options.input_charset
          : RunCharset(options.input_charset, d, f, reading.layout, warnings,
                       ascii_names);
  Warn(err, options.language, options.input, warnings, unmade, charset);
  if (options.analyze) {
    const std::string problem =
        ClosureProblem(options, t.resolution(), charset);
    if (!problem.empty()) {
      Error(err, options.language, problem);
      return kExitUsage;
    }
  }
  if (write_early) {
    err << write_err.str();
    if (!written) return kExitFailure;
  } else if (!WriteTarget(options, d, f, t, out, err)) {
    return kExitFailure;
  }

  if (options.explain) {
    errno = 0;
    ExplainSettings settings;
    // The strict notation gives no schema of its own.
    if (options.notation == Notation::kTextbook)
      settings.layout = &reading.layout;
    settings.compact = options.compact;
    const AnalysisRequest analysis{options.closures, options.notation};
    if (options.analyze) settings.analysis = &analysis;
    WriteExplanation(out, options.explain_format, d, f, t, charset,
                     options.language, settings);
    out.flush();
    if (out.fail()) {
      Error(err, options.language,
            Tell(options.language, Msg::cannot_write_explanation,
                 {{"reason", SystemReason(options.language, errno)}}));
      return kExitFailure;
    }
  }
  return kExitSuccess;
}

}  // namespace

bool ReadGuarded(std::istream& in,
                 const std::function<void(std::istream&)>& read,
                 std::string* reason, Language language) {
  const std::ios::iostate saved = in.exceptions();
  try {
    in.exceptions(std::ios::badbit);
    errno = 0;
    read(in);
  } catch (const std::ios_base::failure& e) {
    const std::error_code code = e.code();
    *reason = code.category() == std::iostream_category() || code.value() == 0
                  ? SystemReason(language, errno)
              : code.category() == std::system_category() ||
                      code.category() == std::generic_category()
                  ? SystemReason(language, code.value())
                  : code.message();
    in.exceptions(std::ios::goodbit);
    return false;
  }
  in.exceptions(saved);
  return true;
}

bool ReadInputStream(std::istream& in, dekompozicio& d, fuggosegek& f,
                     std::string* reason, InputFacts* facts,
                     Language language) {
  return ReadGuarded(
      in, [&](std::istream& stream) { ReadInput(stream, d, f, facts); }, reason,
      language);
}

namespace {

// Run on a command line read already: `accepted` and `problem` as
// ParseOptions gave them.
// The memory the process may take, in bytes, where Main() set a ceiling;
// 0 otherwise.
std::uint64_t memory_ceiling = 0;

// The message of an allocation that failed: with the ceiling, where one is
// set, so that the reader knows how much the run was allowed.
std::string OutOfMemory(Language language) {
  if (memory_ceiling == 0) return Tell(language, Msg::out_of_memory);
  constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
  return Tell(language, Msg::memory_ceiling,
              {{"megabytes", std::to_string(memory_ceiling / kMegabyte)}});
}

int RunParsed(bool accepted, const Options& options, const std::string& problem,
              std::istream& in, std::ostream& out, std::ostream& err,
              const PauseFunction& pause) {
  if (!accepted) {
    const Language language = options.language;
    Error(err, language, problem);
    err << Tell(language, Msg::usage_line) << '\n'
        << Tell(language, Msg::try_help) << '\n';
    return kExitUsage;
  }
  if (options.action == Options::Action::kHelp) {
    out << HelpText(options.language);
    return kExitSuccess;
  }
  if (options.action == Options::Action::kVersion) {
    out << "lossless " << LOSSLESS_VERSION << '\n';
    return kExitSuccess;
  }

  int status = kExitFailure;
  try {
    status = RunAccepted(options, in, out, err);
  } catch (const std::bad_alloc&) {
    Error(err, options.language, OutOfMemory(options.language));
  }
  // The pause lets a console window that closes at the end keep the
  // message readable, so it follows failures too.
  if (options.pause && !options.InputIsStandard()) {
    out.flush();
    err.flush();
    // Standard output that carries the output or the explanation gets
    // nothing else.
    const bool data_on_stdout = options.OutputIsStandard() || options.explain;
    pause(data_on_stdout ? PromptStream::kStandardError
                         : PromptStream::kStandardOutput,
          options.language);
  }
  return status;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in,
        std::ostream& out, std::ostream& err, const PauseFunction& pause,
        Language user_language) {
  Options options;
  std::string problem;
  const bool accepted = ParseOptions(args, &options, &problem, user_language);
  return RunParsed(accepted, options, problem, in, out, err, pause);
}

int Main(int argc, char** argv) {
  // Before anything grows: past the ceiling an allocation fails, and the
  // run ends with a message, not by the system's out-of-memory killer.
  memory_ceiling = SetMemoryCeiling();
  KeepFreedMemory();
  try {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Standard input is read as an input file is: its bytes as they stand.
    const std::unique_ptr<std::istream> standard_input = OpenStandardInput();
    // Set before anything is written; the streams' own buffers are set
    // back when `console` ends, after the last line.
    const ConsoleStreams console;
    // The language and everything else are settled here, once.
    Options options;
    std::string problem;
    const bool accepted =
        ParseOptions(args, &options, &problem, UserLanguage());
    const int status = RunParsed(accepted, options, problem, *standard_input,
                                 std::cout, std::cerr, PauseForKey);
    // A console opened for this process alone (a double-click, a file
    // dropped onto the program) closes at exit: the usage error waits for
    // a key so that it can be read.
    if (status == kExitUsage && ConsoleOwnedAlone()) {
      std::cerr.flush();
      PauseForKey(PromptStream::kStandardError, options.language);
    }
    return status;
  } catch (const std::bad_alloc&) {
    Error(std::cerr, Language::kEnglish, OutOfMemory(Language::kEnglish));
    return kExitFailure;
  }
}

}  // namespace lossless

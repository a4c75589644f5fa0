#include "textbook.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "charset.h"
#include "line_reader.h"
#include "pipeline.h"
#include "quote.h"
#include "tableau.h"
#include "textbook_assembly.h"
#include "textbook_grammar.h"
#include "textbook_lexer.h"
#include "textbook_spans.h"

namespace lossless {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole of `in` as UTF-8 text: text in UTF-16 or UTF-32 is decoded,
// with a warning.
bool ReadText(std::istream& in, std::string* bytes,
              std::vector<Warning>* warnings) {
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes->append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return false;
  bool by_mark = false;
  const WideText wide = DetectWideText(*bytes, &by_mark);
  if (wide != WideText::kNone) {
    *bytes = DecodeWideText(*bytes, wide);
    warnings->push_back(
        {1,
         {by_mark ? Msg::wide_text_read : Msg::wide_text_guessed,
          {{"encoding", WideTextName(wide)}}}});
  }
  return true;
}

// The comment `comment` of line `number` ("# ...", "-- ...") where it
// holds an arrow: after the line's text, where "--", "//" or "%" more
// likely stands for a dash or a separator, an error; after "#" or at the
// start of the line, where it was put out of the way on purpose, a
// warning.
bool CheckComment(const std::string& comment, bool after_text,
                  std::size_t number, std::vector<Warning>* warnings,
                  Warning* error) {
  if (comment.empty() || textbook::CountArrows(Tokenize(comment)) == 0) {
    return true;
  }
  const std::string mark =
      comment.substr(0, comment[0] == '#' || comment[0] == '%' ? 1 : 2);
  if (after_text && mark != "#") {
    *error = {number,
              {Msg::tb_comment_dependency, {{"mark", QuoteName(mark)}}}};
    return false;
  }
  warnings->push_back({number, {Msg::tb_dependency_commented, {}}});
  return true;
}

// The lines of `bytes` through the grammar; the first line that held
// struck-out text in `*struck`, 0 when none did.
bool ReadWritten(const std::string& bytes, TextbookGrammar* grammar,
                 std::size_t* struck, std::vector<Warning>* warnings,
                 Warning* error) {
  std::istringstream text(bytes);
  CommentStripper comments;
  std::size_t number = 0;
  bool read = true;
  *struck = 0;
  ReadLinesInBlocks(
      text, [](const TextBlock&) {},
      [&](std::string_view line, std::string_view) {
        ++number;
        if (number == 1 && line.substr(0, 3) == kByteOrderMark) {
          line.remove_prefix(kByteOrderMark.size());
        }
        // A heading inside a block comment is part of the comment.
        const bool commented = comments.InBlock();
        const std::string kept = comments.Strip(line);
        read = CheckComment(comments.LineComment(), comments.CommentAfterText(),
                            number, warnings, error) &&
               grammar->ReadLine(number, kept, commented ? kept : line, error);
        if (*struck == 0 && comments.Struck()) *struck = number;
        return read;
      });
  return read && grammar->Finish(error);
}

// `*bytes` with what `replace(rest, written_so_far, &text)` replaces: the
// length it takes off the start of `rest` (0 where it takes nothing there)
// and the `text` written instead. Returns the first line where something
// was replaced, 0 when nothing was.
template <typename Replace>
std::size_t Rewrite(std::string* bytes, Replace replace) {
  std::string out;
  out.reserve(bytes->size());
  std::size_t first = 0;
  std::size_t line = 1;
  std::string text;
  for (std::size_t at = 0; at < bytes->size(); ++at) {
    const char c = (*bytes)[at];
    if (c == '\n') ++line;
    const std::size_t taken = replace(std::string_view(*bytes).substr(at),
                                      std::string_view(out), &text);
    if (taken == 0) {
      out += c;
      continue;
    }
    out += text;
    at += taken - 1;
    if (first == 0) first = line;
  }
  *bytes = std::move(out);
  return first;
}

// A letter followed by a combining accent (U+0301, U+0308, U+030B; as a
// PDF or a Mac may copy "Név") is written as the one letter it makes, so
// that it is the same name as the typed one. Returns the first line that
// held one, 0 when none did.
std::size_t ComposeAccents(std::string* bytes) {
  struct Composed {
    char base;
    unsigned char mark;  // the second byte of the mark, after 0xCC
    // cppcheck-suppress unusedStructMember
    const char* letter;  // read through `found` below
  };
  static const Composed kLetters[] = {
      {'a', 0x81, "\xC3\xA1"}, {'e', 0x81, "\xC3\xA9"}, {'i', 0x81, "\xC3\xAD"},
      {'o', 0x81, "\xC3\xB3"}, {'u', 0x81, "\xC3\xBA"}, {'A', 0x81, "\xC3\x81"},
      {'E', 0x81, "\xC3\x89"}, {'I', 0x81, "\xC3\x8D"}, {'O', 0x81, "\xC3\x93"},
      {'U', 0x81, "\xC3\x9A"}, {'a', 0x88, "\xC3\xA4"}, {'o', 0x88, "\xC3\xB6"},
      {'u', 0x88, "\xC3\xBC"}, {'A', 0x88, "\xC3\x84"}, {'O', 0x88, "\xC3\x96"},
      {'U', 0x88, "\xC3\x9C"}, {'o', 0x8B, "\xC5\x91"}, {'u', 0x8B, "\xC5\xB1"},
      {'O', 0x8B, "\xC5\x90"}, {'U', 0x8B, "\xC5\xB0"},
  };
  if (bytes->find('\xCC') == std::string::npos) return 0;
  return Rewrite(bytes,
                 [](std::string_view rest, std::string_view,
                    std::string* text) -> std::size_t {
                   if (rest.size() < 3 || rest[1] != '\xCC') return 0;
                   const auto mark = static_cast<unsigned char>(rest[2]);
                   const auto* found = std::find_if(
                       std::begin(kLetters), std::end(kLetters),
                       [&rest, mark](const Composed& k) {
                         return k.base == rest[0] && k.mark == mark;
                       });
                   if (found == std::end(kLetters)) return 0;
                   *text = found->letter;
                   return 3;
                 });
}

// A carriage return that no line feed follows (old Mac files) ends a
// line, as "\r\n" and "\n" do. Returns whether there was one.
bool SplitLoneReturns(std::string* bytes) {
  bool found = false;
  for (std::size_t at = bytes->find('\r'); at != std::string::npos;
       at = bytes->find('\r', at + 1)) {
    if (at + 1 < bytes->size() && (*bytes)[at + 1] == '\n') continue;
    (*bytes)[at] = '\n';
    found = true;
  }
  return found;
}

bool IsAsciiNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '\'';
}

// A spelling that a word processor or a PDF gives and the one typed.
struct Spelling {
  std::string_view written;
  // cppcheck-suppress unusedStructMember
  std::string_view typed;  // read through `found` below
};

// Writes each of `spellings` in `*bytes` as typed; with `after_name`, only
// where it follows a name's ASCII letter, digit, '_' or prime. Returns the
// first line that held one, 0 when none did.
template <std::size_t N>
std::size_t WriteAsTyped(std::string* bytes, const Spelling (&spellings)[N],
                         bool after_name) {
  std::string leads;
  for (const Spelling& s : spellings) leads += s.written[0];
  if (bytes->find_first_of(leads) == std::string::npos) return 0;
  return Rewrite(bytes, [&spellings, after_name](std::string_view rest,
                                                 std::string_view out,
                                                 std::string* text) {
    if (after_name && (out.empty() || !IsAsciiNameByte(out.back()))) {
      return std::size_t{0};
    }
    const auto* found = std::find_if(
        std::begin(spellings), std::end(spellings),
        [rest](const Spelling& s) { return rest.rfind(s.written, 0) == 0; });
    if (found == std::end(spellings)) return std::size_t{0};
    *text = found->typed;
    return found->written.size();
  });
}

// A typographic apostrophe or prime right after a name's ASCII letter,
// digit or prime (A’ or A′ as a word processor writes A', A″ for A'', the
// acute accent ´ of a Hungarian keyboard, the code pages' ’ byte 0x92) is
// written as the apostrophe, so that "A’" and "A'" name one attribute.
// Returns the first line that held one, 0 when none did.
std::size_t PlainPrimes(std::string* bytes) {
  static constexpr Spelling kPrimes[] = {{"\xE2\x80\x99", "'"},
                                         {"\xE2\x80\xB2", "'"},
                                         {"\xE2\x80\xB3", "''"},
                                         {"\xC2\xB4", "'"},
                                         {"\x92", "'"}};
  return WriteAsTyped(bytes, kPrimes, true);
}

// Soft hyphens (U+00AD) and the combining low line that underlines a
// key's attribute (U+0332) dropped, and the Latin ligatures (U+FB00-FB04)
// written as their letters, as a PDF or a word processor may copy "Tan-
// szék", "A̲" or "Proﬁl". Returns the first line that held one, 0 when none
// did.
std::size_t PlainLetters(std::string* bytes) {
  // An underscore escaped by Markdown or TeX ("A\_1") is the underscore.
  for (std::size_t at = bytes->find("\\_"); at != std::string::npos;
       at = bytes->find("\\_", at)) {
    bytes->erase(at, 1);
  }
  static constexpr Spelling kPlain[] = {
      {"\xCC\xB2", ""},       {"\xC2\xAD", ""},       {"\xEF\xAC\x80", "ff"},
      {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}, {"\xEF\xAC\x83", "ffi"},
      {"\xEF\xAC\x84", "ffl"}};
  return WriteAsTyped(bytes, kPlain, false);
}

// The letters and digits of mathematical styles (U+1D400 to U+1D7FF:
// italic 𝐴, bold 𝐁, script, double-struck, ...), as a PDF may copy a
// formula's "AB", written as the plain letters and digits. Returns the
// first line that held one, 0 when none did.
std::size_t PlainMathLetters(std::string* bytes) {
  if (bytes->find("\xF0\x9D") == std::string::npos) return 0;
  return Rewrite(
      bytes,
      [](std::string_view rest, std::string_view,
         std::string* text) -> std::size_t {
        if (rest.size() < 4 || rest[0] != '\xF0' || rest[1] != '\x9D') return 0;
        const auto byte = [&rest](std::size_t k) {
          return static_cast<unsigned>(static_cast<unsigned char>(rest[k]));
        };
        if ((byte(2) & 0xC0) != 0x80 || (byte(3) & 0xC0) != 0x80) {
          return 0;  // not UTF-8: a byte of a name
        }
        const unsigned code =
            0x1D000 | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        if (code >= 0x1D400 && code < 0x1D6A4) {
          const unsigned letter = (code - 0x1D400) % 52;
          *text = std::string(
              1, static_cast<char>(letter < 26 ? 'A' + letter
                                               : 'a' + letter - 26));
          return 4;
        }
        if (code >= 0x1D7CE && code <= 0x1D7FF) {
          *text =
              std::string(1, static_cast<char>('0' + (code - 0x1D7CE) % 10));
          return 4;
        }
        return 0;
      });
}

bool Lossless(const WrittenInput& written, OpenRuns runs) {
  dekompozicio d;
  fuggosegek f;
  std::vector<Warning> ignored;
  Warning error;
  OpenReading open;
  AssembleTextbook(written, runs, Encoding::kLatin1, d, f, &ignored, &error,
                   &open, nullptr);
  tableau t;
  Decide(d, f, t, WrittenColumns::kDrop, Decision::kVerdictOnly);
  return t.has_distinguished_row();
}

Msg VerdictWord(bool lossless);

// The verdict on `written`, none where it is no input the assembly takes.
std::optional<bool> Verdict(const WrittenInput& written) {
  dekompozicio d;
  fuggosegek f;
  std::vector<Warning> ignored;
  Warning error;
  OpenReading open;
  if (!AssembleTextbook(written, OpenRuns::kLetters, Encoding::kLatin1, d, f,
                        &ignored, &error, &open, nullptr)) {
    return std::nullopt;
  }
  tableau t;
  Decide(d, f, t, WrittenColumns::kDrop, Decision::kVerdictOnly);
  return t.has_distinguished_row();
}

// The lines of blank-separated words that may be a title as well as a
// component: a lower-case word that no other line names beside a
// capitalized word that another line names ("Hallgató nyilvántartás",
// "Szak és Tanszék"), or capitalized words that no other line names,
// among the lines of data ("Kar Dékán"). At most `limit` of them, in
// input order.
std::vector<std::size_t> DoubtfulWordLines(const WrittenInput& written,
                                           std::size_t limit) {
  using Form = WrittenComponent::Form;
  std::unordered_map<std::string, std::size_t> lines;  // lines naming it
  std::size_t first_data = SIZE_MAX;
  std::size_t last_data = 0;
  const auto data_line = [&](std::size_t line) {
    first_data = std::min(first_data, line);
    last_data = std::max(last_data, line);
  };
  const auto count = [&lines](const std::vector<std::string>& words) {
    const std::unordered_set<std::string> once(words.begin(), words.end());
    for (const std::string& w : once) ++lines[w];
  };
  for (const WrittenDependency& dependency : written.dependencies) {
    std::vector<std::string> words = dependency.left;
    words.insert(words.end(), dependency.right.begin(), dependency.right.end());
    count(words);
    data_line(dependency.line);
  }
  for (const WrittenComponent& c : written.components) {
    if (c.form == Form::kProse) continue;
    count(c.words);
    if (c.form != Form::kBareWords) data_line(c.line);
  }
  const auto elsewhere = [&lines](const std::string& w) {
    const auto found = lines.find(w);
    return found != lines.end() && found->second > 1;
  };
  for (const WrittenComponent& c : written.components) {
    if (c.form == Form::kBareWords &&
        std::any_of(c.words.begin(), c.words.end(), elsewhere)) {
      data_line(c.line);
    }
  }
  // Where components are written by form, a line of words with a word of
  // text is read as a title (the assembly's rule).
  const bool structured = ComponentsWrittenByForm(written);
  std::vector<std::size_t> doubtful;
  for (std::size_t k = 0; k < written.components.size(); ++k) {
    const WrittenComponent& c = written.components[k];
    if (c.form != Form::kBareWords || c.words.size() < 2) continue;
    const auto& w = c.words;
    const bool text = std::any_of(w.begin(), w.end(), [&](const auto& word) {
      return !elsewhere(word) && textbook::IsLowerCaseWord(word);
    });
    const bool named = std::any_of(w.begin(), w.end(), [&](const auto& word) {
      return elsewhere(word) && !textbook::IsLowerCaseWord(word);
    });
    const bool unnamed_capitals =
        std::none_of(w.begin(), w.end(), elsewhere) &&
        std::none_of(w.begin(), w.end(), [](const auto& word) {
          return textbook::IsLowerCaseWord(word);
        });
    const bool amid = c.line > first_data && c.line < last_data;
    if ((text && named && !structured) || (unnamed_capitals && amid)) {
      doubtful.push_back(k);
    }
    if (doubtful.size() == limit) break;
  }
  return doubtful;
}

// The first line of blank-separated words whose reading as a title or as
// a component changes the verdict, with both verdicts in `*error`; false
// then.
bool TitlesAgree(const WrittenInput& written, Warning* error) {
  constexpr std::size_t kMostLines = 8;  // two verdicts each
  for (const std::size_t k : DoubtfulWordLines(written, kMostLines)) {
    WrittenInput as_component = written;
    as_component.components[k].form = WrittenComponent::Form::kNames;
    WrittenInput as_title = written;
    as_title.components.erase(as_title.components.begin() +
                              static_cast<std::ptrdiff_t>(k));
    const std::optional<bool> component = Verdict(as_component);
    const std::optional<bool> title = Verdict(as_title);
    if (!component || !title || *component == *title) continue;
    std::string text;
    for (const std::string& word : written.components[k].words) {
      text += (text.empty() ? "" : " ") + word;
    }
    *error = {written.components[k].line,
              {Msg::tb_title_or_component,
               {{"text", QuoteName(text)}},
               {{"component_verdict", VerdictWord(*component)},
                {"title_verdict", VerdictWord(*title)}}}};
    return false;
  }
  return true;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ",") + name;
  }
  return text;
}

Msg VerdictWord(bool lossless) {
  return lossless ? Msg::tb_reading_lossless : Msg::tb_reading_lossy;
}

}  // namespace

bool ReadTextbook(std::istream& in, dekompozicio& d, fuggosegek& f,
                  std::vector<Warning>* warnings, Warning* error,
                  Encoding encoding, InputLayout* layout) {
  const std::size_t first = warnings->size();
  std::string bytes;
  if (!ReadText(in, &bytes, warnings)) return true;  // the caller reports it
  if (SplitLoneReturns(&bytes)) {
    warnings->push_back({1, {Msg::tb_lone_returns, {}}});
  }
  const std::size_t composed = ComposeAccents(&bytes);
  if (composed != 0) {
    warnings->push_back({composed, {Msg::tb_accents_composed, {}}});
  }
  const std::size_t plain = PlainLetters(&bytes);
  if (plain != 0) {
    warnings->push_back({plain, {Msg::tb_letters_plain, {}}});
  }
  const std::size_t math = PlainMathLetters(&bytes);
  if (math != 0) warnings->push_back({math, {Msg::tb_math_letters, {}}});
  const std::size_t primes = PlainPrimes(&bytes);
  if (primes != 0) warnings->push_back({primes, {Msg::tb_primes_plain, {}}});
  TextbookGrammar grammar;
  std::size_t struck = 0;
  if (!ReadWritten(bytes, &grammar, &struck, warnings, error)) return false;
  if (struck != 0) warnings->push_back({struck, {Msg::tb_struck_out, {}}});
  if (bytes.empty() || bytes == kByteOrderMark) {
    // No question asked: an error, as for an input of blank lines.
    *error = {1, {Msg::tb_no_component, {}}};
    return false;
  }
  const WrittenInput& written = grammar.written();
  OpenReading open;
  if (!AssembleTextbook(written, OpenRuns::kLetters, encoding, d, f, warnings,
                        error, &open, layout)) {
    return false;
  }
  if (open.runs_open) {
    // Nothing but runs: letters or names; an error where the verdicts
    // differ.
    const bool letters = Lossless(written, OpenRuns::kLetters);
    const bool words = Lossless(written, OpenRuns::kWords);
    if (letters != words) {
      *error = {written.components.empty() ? written.dependencies[0].line
                                           : written.components[0].line,
                {Msg::tb_runs_ambiguous,
                 {{"word", QuoteName(open.run)},
                  {"letters", Joined(RunLetters(open.run))}},
                 {{"letters_verdict", VerdictWord(letters)},
                  {"words_verdict", VerdictWord(words)}}}};
      return false;
    }
  }
  if (!TitlesAgree(written, error)) return false;
  std::stable_sort(
      warnings->begin() + static_cast<std::ptrdiff_t>(first), warnings->end(),
      [](const Warning& a, const Warning& b) { return a.line < b.line; });
  return true;
}

}  // namespace lossless

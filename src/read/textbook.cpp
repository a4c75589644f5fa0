#include "textbook.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "charset.h"
#include "line_reader.h"
#include "pipeline.h"
#include "quote.h"
#include "tableau.h"
#include "textbook_assembly.h"
#include "textbook_grammar.h"
#include "textbook_lexer.h"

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

// The lines of `bytes` through the grammar.
bool ReadWritten(const std::string& bytes, TextbookGrammar* grammar,
                 Warning* error) {
  std::istringstream text(bytes);
  CommentStripper comments;
  std::size_t number = 0;
  bool read = true;
  ReadLinesInBlocks(
      text, [](const TextBlock&) {},
      [&](std::string_view line, std::string_view) {
        ++number;
        if (number == 1 && line.substr(0, 3) == kByteOrderMark) {
          line.remove_prefix(kByteOrderMark.size());
        }
        read = grammar->ReadLine(number, comments.Strip(line), error);
        return read;
      });
  return read && grammar->Finish(error);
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
  std::string out;
  out.reserve(bytes->size());
  std::size_t first = 0;
  std::size_t line = 1;
  for (std::size_t at = 0; at < bytes->size(); ++at) {
    const char c = (*bytes)[at];
    if (c == '\n') ++line;
    if (at + 2 < bytes->size() && (*bytes)[at + 1] == '\xCC') {
      const auto mark = static_cast<unsigned char>((*bytes)[at + 2]);
      const auto* found = std::find_if(std::begin(kLetters), std::end(kLetters),
                                       [c, mark](const Composed& k) {
                                         return k.base == c && k.mark == mark;
                                       });
      if (found != std::end(kLetters)) {
        out += found->letter;
        at += 2;
        if (first == 0) first = line;
        continue;
      }
    }
    out += c;
  }
  *bytes = std::move(out);
  return first;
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
  const std::size_t composed = ComposeAccents(&bytes);
  if (composed != 0) {
    warnings->push_back({composed, {Msg::tb_accents_composed, {}}});
  }
  TextbookGrammar grammar;
  if (!ReadWritten(bytes, &grammar, error)) return false;
  if (bytes.empty() || bytes == kByteOrderMark) {
    warnings->push_back({1, {Msg::input_empty, {}}});
    return true;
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
  std::stable_sort(
      warnings->begin() + static_cast<std::ptrdiff_t>(first), warnings->end(),
      [](const Warning& a, const Warning& b) { return a.line < b.line; });
  return true;
}

}  // namespace lossless

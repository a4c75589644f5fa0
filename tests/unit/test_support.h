// Helpers shared by the unit tests.
#ifndef LOSSLESS_TESTS_TEST_SUPPORT_H_
#define LOSSLESS_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dekompozicio.h"
#include "driver.h"
#include "fuggosegek.h"

namespace lossless {

/// Reads both sections from `text` into `d` and `f`.
inline void ReadText(const std::string& text, dekompozicio& d, fuggosegek& f) {
  std::istringstream in(text);
  in >> d;
  in >> f;
}

/// A command line that the tool refuses, from tests/usage_errors.txt.
struct UsageErrorCase {
  std::vector<std::string> args;
  std::string problem;
  std::string label;  // the line as written, to name the case
};

/// The cases of tests/usage_errors.txt, with IN and OUT in the arguments
/// replaced by `in` and `out` and \033 there by ESC (the problem keeps it as
/// written, as the tool escapes ESC); empty when the file cannot be read.
inline std::vector<UsageErrorCase> ReadUsageErrorCases(const std::string& in,
                                                       const std::string& out) {
  const auto unescape = [](std::string text) {
    for (std::size_t at; (at = text.find("\\033")) != std::string::npos;) {
      text.replace(at, 4, "\x1b");
    }
    return text;
  };
  std::vector<UsageErrorCase> cases;
  std::ifstream file(LOSSLESS_SOURCE_DIR "/tests/usage_errors.txt");
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find('|');
    UsageErrorCase c;
    c.label = line;
    c.problem = line.substr(bar + 1);
    std::istringstream words(line.substr(0, bar));
    for (std::string word; std::getline(words, word, ' ');) {
      c.args.push_back(word == "IN"    ? in
                       : word == "OUT" ? out
                                       : unescape(word));
    }
    cases.push_back(c);
  }
  return cases;
}

/// What a run of the whole tool gave.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

/// Runs the tool with `args` and then "- -": `input` as standard input,
/// the output on standard output; no pause.
inline ToolRun RunTool(const std::string& input,
                       std::vector<std::string> args = {}) {
  args.insert(args.end(), {"-", "-"});
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = Run(args, in, out, err,
                         [](PromptStream /*prompt*/, Language /*language*/) {});
  return {status, out.str(), err.str()};
}

/// Expects `text` to hold each piece of `held`, each at or after the one
/// before it, and no piece of `left_out`; `name` names the case.
inline void ExpectPieces(const std::string& text,
                         const std::vector<std::string>& held,
                         const std::vector<std::string>& left_out,
                         const std::string& name) {
  std::size_t at = 0;
  for (const std::string& piece : held) {
    const std::size_t found = text.find(piece, at);
    EXPECT_NE(found, std::string::npos) << name << ": " << piece << "\n"
                                        << text;
    if (found != std::string::npos) at = found;
  }
  for (const std::string& piece : left_out)
    EXPECT_EQ(text.find(piece), std::string::npos) << name << ": " << piece;
}

}  // namespace lossless

#endif  // LOSSLESS_TESTS_TEST_SUPPORT_H_

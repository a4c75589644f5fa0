// libFuzzer target: the explanation of the fuzzer's bytes in every format,
// for inputs of at most 512 bytes: the JSON parses and gives the fast
// chase's verdict, the text reaches a terminal without a control byte, and
// LaTeX and HTML are written without a fault. The plain run has a target of
// its own (fuzz_run.cpp), which runs far more inputs a second.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "explanation.h"
#include "pipeline.h"
#include "writers.h"

namespace {

[[noreturn]] void Fail(const std::string& failure) {
  std::fprintf(stderr, "fuzz_explain: %s\n", failure.c_str());
  std::abort();
}

void CheckExplanations(const std::string& input) {
  std::istringstream in(input);
  lossless::dekompozicio d;
  lossless::fuggosegek f;
  lossless::ReadInput(in, d, f);
  lossless::tableau t;
  lossless::Decide(d, f, t);
  lossless::Explanation e = lossless::BuildExplanation(d, f, t);
  // Both languages, by the input's length: the Hungarian sentences have
  // articles and grouped numbers of their own.
  e.language = input.size() % 2 == 0 ? lossless::Language::kEnglish
                                     : lossless::Language::kHungarian;
  std::ostringstream json_text;
  lossless::WriteJson(json_text, e);
  const auto json = nlohmann::json::parse(json_text.str(), nullptr, false);
  if (json.is_discarded()) Fail("explanation is not JSON");
  if (json["verdict"] !=
      (t.has_distinguished_row() ? "lossless" : "not lossless")) {
    Fail("explanation gives another verdict");
  }
  std::ostringstream text;
  lossless::WriteText(text, e);
  const std::string shown = text.str();
  if (std::any_of(shown.begin(), shown.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\n') ||
               c == '\x7F';
      })) {
    Fail("text explanation holds a control byte");
  }
  std::ostringstream other;
  lossless::WriteLatex(other, e, false);
  lossless::WriteHtml(other, e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size <= 512) {
    CheckExplanations(std::string(reinterpret_cast<const char*>(data), size));
  }
  return 0;
}

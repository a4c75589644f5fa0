/*
 * Checks that QuoteName puts every name of the table in single quotes and escapes control bytes,
 * leaving other bytes as they are unless a backslash shares the name with a control byte.
 */
#include "quote.h"

#include <gtest/gtest.h>

#include <string>

namespace lossless {
namespace {

TEST(QuoteNameTest, ControlBytesAreEscaped) {
  // Doubling the backslash there keeps "\n" typed as two characters apart from an escaped newline.
  const struct {
    const char* name;
    std::string in;
    const char* out;
  } cases[] = {
      {"plain", "in.txt", "'in.txt'"},
      {"empty", "", "''"},
      {"blank and quote", "a b'c", "'a b'c'"},
      {"backslash without control bytes", "C:\\work\\in.txt",
       "'C:\\work\\in.txt'"},
      {"UTF-8 and Latin-1 bytes", "n\xC3\xA9v\xE9", "'n\xC3\xA9v\xE9'"},
      {"newline", "no\nsuch", "'no\\nsuch'"},
      {"C escapes", "\a\b\t\n\v\f\r", R"('\a\b\t\n\v\f\r')"},
      {"ESC", "\x1b]0;title\x07", "'\\033]0;title\\a'"},
      {"NUL, DEL and 0x1F", std::string("a\0b\x7f\x1f", 5),
       R"('a\000b\177\037')"},
      {"backslash beside a control byte", "a\\n\n", R"('a\\n\n')"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteName(c.in), c.out) << c.name;
  }
}

}  // namespace
}  // namespace lossless

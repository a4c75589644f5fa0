// The block reader of both sections against the line-by-line readers, on
// streams that hand out their bytes a few at a time.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "pipeline.h"
#include "test_support.h"

namespace lossless {
namespace {

// A stream buffer that hands out `text` at most `chunk` bytes at a time and
// says nothing of what follows, like a pipe; after `fail_at` bytes (if
// given) it fails like a disk that cannot be read.
class ChunkedBuffer : public std::streambuf {
 public:
  ChunkedBuffer(std::string text, std::size_t chunk,
                std::size_t fail_at = std::string::npos)
      : text_(std::move(text)), chunk_(chunk), fail_at_(fail_at) {
    setg(text_.data(), text_.data(), text_.data());
  }

 protected:
  int_type underflow() override {
    const auto at = static_cast<std::size_t>(gptr() - text_.data());
    if (at >= fail_at_) {
      throw std::ios_base::failure(
          "read", std::error_code(EIO, std::system_category()));
    }
    if (at >= text_.size()) return traits_type::eof();
    const std::size_t end = std::min({text_.size(), at + chunk_, fail_at_});
    setg(text_.data(), text_.data() + at, text_.data() + end);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t fail_at_;
};

// The echo of `d` and `f`, then every name of every component and side.
std::string Describe(const dekompozicio& d, const fuggosegek& f) {
  std::ostringstream out;
  out << d << f;
  for (int i = 0; i < d.size(); ++i) {
    for (const std::string_view name : d.component(i)) out << '[' << name;
  }
  for (int k = 0; k < f.db(); ++k) {
    for (int m = 0; m < f.bal_h(k); ++m) out << '<' << f.bal(k, m);
    for (int m = 0; m < f.jobb_h(k); ++m) out << '>' << f.jobb(k, m);
  }
  return out.str();
}

std::string BlockRead(std::istream& in) {
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  return Describe(d, f);
}

// What the line-by-line stream operators read.
std::string LineByLine(const std::string& input) {
  dekompozicio d;
  fuggosegek f;
  ReadText(input, d, f);
  return Describe(d, f);
}

TEST(LineReaderTest, BlockReaderReadsLikeTheLineReaders) {
  std::string long_line;
  for (int i = 0; i < 300000; ++i) long_line += "N" + std::to_string(i) + ",";
  // Enough lines for many batches of look-ups, with lines that are not
  // their own echo among them.
  std::string many_lines;
  for (int i = 0; i < 150000; ++i) {
    many_lines += "A" + std::to_string(i % 5000) + ",LongerName" +
                  std::to_string(i % 777) + (i % 1000 == 0 ? ",\r\n" : "\n");
  }
  struct Case {
    const char* name;
    std::string input;
  } const cases[] = {
      {"plain", "P,Q\nQ,R\n\nQ->R\n"},
      {"CRLF", "P,Q\r\nQ,R\r\n\r\nQ->R\r\nA-B>C\r\n"},
      {"trailing commas", "A,B,\nA,,\n,\n\nA,->B,\n,->,,\n"},
      {"no line end at the end", "A,B\n\nA->B"},
      {"no dependency section", "A,B"},
      {"lines after the sections", "A\n\nA->B\n\nC->D\nE\n"},
      {"odd arrows", "A\n\nA-B\nA>B\nA>B-C\n->\n-\n>\n"},
      {"lines of CR", "\r\nA\n"},
      {"own echo between others", "A,B\nC,\nD\r\nE,F\nG,,\nH\n\nA->B\n"},
      {"long line over blocks", long_line + "\nX," + long_line + "\n\nN1->X\n"},
      {"many lines", many_lines + "\nA1->LongerName2\n"},
      {"NUL and high bytes", std::string("\0,\xE9\n\n\xE9->\0\n", 10)},
  };
  for (const Case& c : cases) {
    const std::string expected = LineByLine(c.input);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7},
                                    std::size_t{4096}, std::string::npos}) {
      if (chunk == 1 && c.input.size() > 100000) continue;  // slow, no news
      ChunkedBuffer buffer(c.input, chunk);
      std::istream in(&buffer);
      EXPECT_EQ(BlockRead(in), expected) << c.name << ", chunk " << chunk;
    }
  }
}

TEST(LineReaderTest, OneCarriageReturnAndTheLineFeedAreTakenOff) {
  const struct {
    std::string raw;
    std::string line;
  } cases[] = {
      {"A,B\n", "A,B"}, {"A,B\r\n", "A,B"}, {"A\r\r\n", "A\r"}, {"A,B", "A,B"},
      {"A\r", "A"},     {"\r\n", ""},       {"\n", ""},         {"", ""},
      {"A\n\r", "A\n"}, {"\x1A\n", "\x1A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineOf(c.raw), c.line) << testing::PrintToString(c.raw);
  }
  EXPECT_TRUE(EndsSection(LineOf("\r\n")));
  EXPECT_FALSE(EndsSection(LineOf(" \n")));
}

TEST(LineReaderTest, ALineIsItsOwnEchoOnlyWhenItsBytesAreTheEcho) {
  const std::string raw = "A,B->C\n";
  const std::string_view view = raw;
  struct Case {
    const char* name;
    std::string_view raw;
    std::vector<std::string_view> pieces;
    bool own;
  } const cases[] = {
      {"pieces of the line",
       view,
       {view.substr(0, 3), "->", view.substr(5, 1)},
       true},
      {"equal bytes elsewhere", view, {"A,B", "->", "C"}, true},
      {"a piece differs", view, {"A,B", "=>", "C"}, false},
      {"shorter", view, {"A,B", "->"}, false},
      {"longer", view, {"A,B", "->", "CD"}, false},
      {"CRLF line end", "A\r\n", {"A"}, false},
      {"no line end", "A", {"A"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> runs;
    // IsOwnEcho takes a braced list; the cases have at most three pieces,
    // padded with empty ones.
    std::vector<std::string_view> p = c.pieces;
    p.resize(3);
    const bool own = IsOwnEcho(c.raw, {p[0], p[1], p[2]});
    EXPECT_EQ(own, c.own) << c.name;
    AppendEchoLine(runs, c.raw, {p[0], p[1], p[2]});
    std::string echo;
    for (const std::string_view run : runs) echo += run;
    EXPECT_EQ(echo,
              std::string(p[0]) + std::string(p[1]) + std::string(p[2]) + "\n")
        << c.name;
  }
  // The shortcut for an echo at the start of its line agrees with the
  // general test on the lines a component section holds.
  for (const std::string_view line :
       {"A,B\n", "A,B,\n", "A,B\r\n", "A,B,\r\n", ",\n", "\n", "A,,\n"}) {
    const std::string_view echo =
        WithoutTrailingComma(line.substr(0, line.find_first_of("\r\n")));
    EXPECT_EQ(IsOwnEchoStart(line, echo), IsOwnEcho(line, {echo})) << line;
  }
}

TEST(LineReaderTest, StopsAfterTheLineThatEndsTheSecondSection) {
  ChunkedBuffer buffer("A\n\nA->B\n\nrest\n", 1);
  std::istream in(&buffer);
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  EXPECT_EQ(f.db(), 1);
  std::string next;
  std::getline(in, next);
  EXPECT_EQ(next, "rest");  // nothing was taken beyond what was needed
}

TEST(LineReaderTest, RunningOutOfMemoryIsNoReadError) {
  // Memory that runs out while the lines are taken is thrown on, also to a
  // stream that throws nothing, and not mistaken for a read error.
  ChunkedBuffer buffer("A,B\nB,C\n", 3);
  std::istream in(&buffer);
  EXPECT_THROW(ReadLinesInBlocks(
                   in, [](const TextBlock&) {},
                   [](std::string_view, std::string_view) -> bool {
                     throw std::bad_alloc();
                   }),
               std::bad_alloc);
  EXPECT_FALSE(in.bad());
}

TEST(LineReaderTest, ReadErrorSetsBadbitAndIsThrownWhenAsked) {
  const std::string input = "A,B\nB,C\n";
  {
    ChunkedBuffer buffer(input, 3, 5);
    std::istream in(&buffer);
    dekompozicio d;
    fuggosegek f;
    ReadInput(in, d, f);
    EXPECT_TRUE(in.bad());
    EXPECT_EQ(d.size(), 1);  // the line read before the error
  }
  {
    ChunkedBuffer buffer(input, 3, 5);
    std::istream in(&buffer);
    in.exceptions(std::ios::badbit);
    dekompozicio d;
    fuggosegek f;
    try {
      ReadInput(in, d, f);
      ADD_FAILURE() << "no exception";
    } catch (const std::ios_base::failure& e) {
      EXPECT_EQ(e.code(), std::error_code(EIO, std::system_category()));
    }
  }
}

TEST(LineReaderTest, EndOfInputSetsEofAndFailure) {
  std::istringstream in("A\n");
  dekompozicio d;
  fuggosegek f;
  ReadInput(in, d, f);
  EXPECT_TRUE(in.eof());
  EXPECT_TRUE(in.fail());
  EXPECT_FALSE(in.bad());
}

}  // namespace
}  // namespace lossless

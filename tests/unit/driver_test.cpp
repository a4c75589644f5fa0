/*
 * Drives the whole tool in process: lossless::Run gets its arguments, string streams in place of
 * the standard ones and a function that stands for the pause, and the tests compare exit status,
 * messages, output bytes and prompts. Two tests go a level lower and hand ReadInputStream a stream
 * over a failing buffer or a pipe. The others share a fixture with a scratch directory per test.
 * Its Run clears the recorded streams and prompts before it starts the tool, so an expectation
 * concerns the latest run, and what a test needs from an earlier one must be saved first.
 */
#include "driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "descriptor_buffer.h"
#include "test_support.h"

namespace lossless {
namespace {

namespace fs = std::filesystem;

// A stream buffer that hands out `text` and then fails like a disk that
// cannot be read.
class FailingBuffer : public std::streambuf {
 public:
  // The get area points into the member text_, not into the parameter, which has been moved from
  // by then. The object must stay where it is while a stream reads from it.
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Called once the get area is used up, so the reader receives the whole text before the failure.
  // The exception carries the error code itself; errno is not set.
  int_type underflow() override {
    throw std::ios_base::failure("read",
                                 std::error_code(EIO, std::system_category()));
  }

 private:
  std::string text_;
};

// The input breaks off after two complete component lines, so what was read looks like a valid
// input and the failure alone must make the result false. The expected reason is asked of the
// system category, which keeps the test independent of the platform's wording.
TEST(DriverTest, ReadErrorIsReportedWithTheSystemReason) {
  FailingBuffer buffer("A,B\nB,C\n");
  std::istream in(&buffer);
  dekompozicio d;
  fuggosegek f;
  std::string reason;
  EXPECT_FALSE(ReadInputStream(in, d, f, &reason));
  EXPECT_EQ(reason, std::error_code(EIO, std::system_category()).message());

  // The same d, f and reason are used again after the failed reading. This text has one
  // dependency, so a count of 1 shows that the failure does not spoil the next reading.
  std::istringstream good("A\n\nA->B\n");
  EXPECT_TRUE(ReadInputStream(good, d, f, &reason));
  EXPECT_EQ(f.db(), 1);
}

// Standard input through a pipe whose writer stays open: the reader takes
// what is at hand and stops after the line that ends the dependencies,
// without waiting for more (the writer is closed only if it had to be, to
// end a read that waited).
TEST(DescriptorBufferTest, ReadsWhatIsAtHandAndReportsErrors) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The empty line after A->B ends the dependencies; the line after it must not matter. These 24
  // bytes fit in the pipe's own buffer, so the write below returns although nobody reads yet.
  const std::string text = "A,B\nB,C\n\nA->B\n\nnot read\n";
  ASSERT_EQ(write(ends[1], text.data(), text.size()),
            static_cast<ssize_t>(text.size()));
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  bool had_to_close = false;
  // A guard against hanging: a reader that waits for the end of the input would block forever,
  // since the write end is open. wait_for returns the value of the predicate, so had_to_close
  // becomes true just when 30 seconds pass without done; closing the end then lets the read finish
  // and the test fail properly.
  std::thread closer([&] {
    std::unique_lock<std::mutex> lock(mutex);
    had_to_close =
        !changed.wait_for(lock, std::chrono::seconds(30), [&] { return done; });
    close(ends[1]);
  });
  DescriptorBuffer buffer(ends[0]);
  std::istream in(&buffer);
  dekompozicio d;
  fuggosegek f;
  std::string reason;
  const bool read = ReadInputStream(in, d, f, &reason);
  {
    // done changes under the mutex, so the closer cannot check it, find it false and then miss the
    // notification before it sleeps. If the notification comes before the wait begins, the
    // predicate is already true and the wait returns at once.
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  changed.notify_all();
  // The join comes before had_to_close is read below, which makes reading it without the lock
  // correct. It also ensures that the write end is closed by then.
  closer.join();
  close(ends[0]);
  EXPECT_TRUE(read) << reason;
  EXPECT_FALSE(had_to_close);
  EXPECT_EQ(d.size(), 2);
  EXPECT_EQ(f.db(), 1);

  // The test counts on the descriptor number not being given out again between the close and this
  // read; otherwise the error would not be EBADF.
  DescriptorBuffer closed(ends[0]);  // closed above: the read fails
  std::istream failing(&closed);
  EXPECT_FALSE(ReadInputStream(failing, d, f, &reason));
  EXPECT_EQ(reason, std::error_code(EBADF, std::system_category()).message());
}

// Fixture for tests of complete runs. GoogleTest builds a new object for each test, so the streams
// and records start empty and need clearing just between the runs of one test.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the directory name keeps tests apart when they run at the same time in
    // separate processes. The directory is removed before it is made, in case an earlier run ended
    // without its TearDown.
    dir_ = fs::temp_directory_path() /
           ("lossless_driver_test_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Joins without normalising: Path("./out.txt") keeps its "./", which the same-file cases need to
  // spell one file in two ways, and Path("-") is a path ending in "/-", not the bare "-" that
  // means a standard stream.
  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }

  // Runs the tool with `stdin_text` as standard input.
  int Run(const std::vector<std::string>& args,
          const std::string& stdin_text = "") {
    // Everything recorded by the previous run is dropped first. The call below needs its
    // namespace, because this member hides the free function of the same name.
    std::istringstream in(stdin_text);
    out_.str("");
    err_.str("");
    pauses_.clear();
    out_at_pause_.clear();
    return lossless::Run(args, in, out_, err_, RecordPause());
  }

  // Records in pauses_ and out_at_pause_ where each prompt went and what
  // standard output held when it began.
  PauseFunction RecordPause() {
    // The returned function does not wait for a key, so no test blocks at a prompt. It pushes to
    // both vectors, so equal indexes belong to the same prompt; it holds a pointer to the fixture
    // and must not outlive it.
    return [this](PromptStream prompt, Language) {
      pauses_.push_back(prompt);
      out_at_pause_.push_back(out_.str());
    };
  }

  // Binary mode keeps the bytes as the tool wrote them. A file that cannot be opened gives an
  // empty string, so a comparison with non-empty text also proves that the file exists.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::vector<PromptStream> pauses_;
  std::vector<std::string> out_at_pause_;
};

// Follows the problem's own line on standard error in every usage error that is compared below.
constexpr char kUsage[] =
    "usage: lossless [OPTION]... INPUT OUTPUT\n"
    "Try 'lossless --help' for more information.\n";
// Lossless: the components share Q, and Q->R makes Q determine the whole of the second one.
constexpr char kTypical[] = "P,Q\nQ,R\n\nQ->R\n";
// The input, an empty line and the verdict, with no newline at the end. The default verdict has é
// as the single byte E9; the escape stops there because g is not a hexadecimal digit.
constexpr char kTypicalOut[] = "P,Q\nQ,R\n\nQ->R\n\nvesztes\xE9gmentes";

// Help and version win over whatever surrounds them: missing operands, file names that do not
// exist, and even an unknown option that stands before them.
TEST_F(RunTest, HelpAndVersionWhereverTheyStand) {
  const struct {
    std::vector<std::string> args;
    const char* out_start;
  } cases[] = {
      {{"--help"}, "usage: lossless [OPTION]... INPUT OUTPUT\n"},
      {{"-h"}, "usage: lossless [OPTION]... INPUT OUTPUT\n"},
      {{"in", "out", "--help"}, "usage: lossless [OPTION]... INPUT OUTPUT\n"},
      {{"--no-pause", "-h", "x"}, "usage: lossless [OPTION]... INPUT OUTPUT\n"},
      {{"--bogus", "--help"}, "usage: lossless [OPTION]... INPUT OUTPUT\n"},
      {{"--version"}, "lossless 1."},
      {{"in", "--version"}, "lossless 1."},
  };
  for (const auto& c : cases) {
    const std::string label = c.args[0] + " " + c.args.back();
    EXPECT_EQ(Run(c.args), kExitSuccess) << label;
    EXPECT_EQ(err_.str(), "") << label;
    // rfind with position 0 can match at the start alone, so this is a test for a prefix. For the
    // version it fixes the major number and leaves the rest free.
    EXPECT_EQ(out_.str().rfind(c.out_start, 0), 0U) << label << out_.str();
    EXPECT_TRUE(pauses_.empty()) << label;
  }
}

TEST_F(RunTest, HelpListsEveryOptionAndExitStatusCause) {
  ASSERT_EQ(Run({"--help"}), kExitSuccess);
  for (const char* item : {"--no-pause",
                           "--encoding=NAME",
                           "latin1",
                           "utf-8",
                           "--explain[=FORMAT]",
                           "text",
                           "json",
                           "latex",
                           "html",
                           "-h, --help",
                           "--version",
                           "\"--\"",
                           "\"-\" reads standard input",
                           "\"-\" writes standard output",
                           "Exit status:",
                           "could not be opened or read",
                           "same file",
                           "could not be written",
                           "memory ran out",
                           "unknown option",
                           "missing file name"}) {
    EXPECT_NE(out_.str().find(item), std::string::npos) << item;
  }
}

TEST_F(RunTest, UsageErrorsTouchNoFileAndDoNotPause) {
  std::ofstream(Path("in.txt")) << kTypical;
  std::ofstream(Path("out.txt")) << "keep";
  const std::string in = Path("in.txt");
  const std::string out = Path("out.txt");
  const std::vector<UsageErrorCase> cases = ReadUsageErrorCases(in, out);
  // Without this an empty list of cases would pass the loop below with nothing checked.
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kExitUsage) << c.label;
    EXPECT_EQ(err_.str(), "lossless: error: " + c.problem + "\n" + kUsage)
        << c.label;
    EXPECT_EQ(out_.str(), "") << c.label;
    EXPECT_TRUE(pauses_.empty()) << c.label;
    // The old content still being there shows that the file was not even truncated.
    EXPECT_EQ(Contents(out), "keep") << c.label;
  }
}

TEST_F(RunTest, WritesTheOutputAndPausesOnceAfterClosingIt) {
  std::ofstream(Path("in.txt")) << kTypical;
  // A third operand is accepted and has no effect on the result.
  EXPECT_EQ(Run({Path("in.txt"), Path("out.txt"), "ignored"}), kExitSuccess);
  EXPECT_EQ(Contents(Path("out.txt")), kTypicalOut);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(pauses_, std::vector<PromptStream>{PromptStream::kStandardOutput});

  EXPECT_EQ(Run({"--no-pause", Path("in.txt"), Path("out2.txt")}),
            kExitSuccess);
  EXPECT_EQ(Contents(Path("out2.txt")), kTypicalOut);
  EXPECT_TRUE(pauses_.empty());
}

TEST_F(RunTest, StandardStreams) {
  std::ofstream(Path("in.txt")) << kTypical;
  // INPUT "-": read from standard input, no pause.
  EXPECT_EQ(Run({"-", Path("out.txt")}, kTypical), kExitSuccess);
  EXPECT_EQ(Contents(Path("out.txt")), kTypicalOut);
  EXPECT_EQ(out_.str(), "");
  EXPECT_TRUE(pauses_.empty());

  // OUTPUT "-": written before the pause, whose prompt goes to stderr.
  EXPECT_EQ(Run({Path("in.txt"), "-"}), kExitSuccess);
  EXPECT_EQ(out_.str(), kTypicalOut);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(pauses_, std::vector<PromptStream>{PromptStream::kStandardError});
  // The output was complete when the prompt began. The prompt itself must go to standard error, or
  // it would mix with the output.
  EXPECT_EQ(out_at_pause_, std::vector<std::string>{kTypicalOut});

  // Both.
  EXPECT_EQ(Run({"-", "-"}, "A,B\nB,C\n"), kExitSuccess);
  // No dependency is given, so the shared B determines neither A nor C and the verdict is
  // negative. The empty list of dependencies still leaves its separator: one empty line ends the
  // components, the next precedes the verdict.
  EXPECT_EQ(out_.str(), "A,B\nB,C\n\n\nnem vesztes\xE9gmentes");
  EXPECT_TRUE(pauses_.empty());

  // A file named "-" is reached through a path.
  EXPECT_EQ(Run({"--no-pause", Path("in.txt"), "--", Path("-")}), kExitSuccess);
  EXPECT_EQ(Contents(Path("-")), kTypicalOut);
}

TEST_F(RunTest, EncodingOfTheVerdict) {
  // The option changes the verdict's é, one byte E9 or the two bytes C3 A9, while the names are
  // copied byte for byte. A single component is lossless by itself; A and B share no name, so that
  // pair is not.
  const struct {
    const char* input;
    const char* option;
    std::string output;
  } cases[] = {
      {kTypical, "--encoding=latin1", kTypicalOut},
      {kTypical, "--encoding=utf-8",
       "P,Q\nQ,R\n\nQ->R\n\nvesztes\xC3\xA9gmentes"},
      {"n\xC3\xA9v,c\xC3\xADm\n", "--encoding=utf-8",
       "n\xC3\xA9v,c\xC3\xADm\n\n\nvesztes\xC3\xA9gmentes"},
      {"A\nB\n", "--encoding=utf-8", "A\nB\n\n\nnem vesztes\xC3\xA9gmentes"},
      {"A\nB\n", "--encoding=latin1", "A\nB\n\n\nnem vesztes\xE9gmentes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({c.option, "-", "-"}, c.input), kExitSuccess) << c.option;
    EXPECT_EQ(out_.str(), c.output) << c.option;
  }
}

TEST_F(RunTest, ExplainLeavesTheOutputAsItIs) {
  std::ofstream(Path("in.txt")) << "A,B\nB,C\nC,D\n\nB->C\nC->D\n";
  ASSERT_EQ(Run({"--no-pause", Path("in.txt"), Path("plain.txt")}),
            kExitSuccess);
  // Saved now because the next Run empties out_.
  const std::string plain_stdout = out_.str();
  for (const char* option : {"--explain", "--explain=text", "--explain=json",
                             "--explain=latex", "--explain=html"}) {
    // Otherwise the file left by the previous option could satisfy the comparison even if this run
    // wrote nothing.
    fs::remove(Path("out.txt"));
    EXPECT_EQ(Run({Path("in.txt"), option, Path("out.txt")}), kExitSuccess)
        << option;
    EXPECT_EQ(Contents(Path("out.txt")), Contents(Path("plain.txt"))) << option;
    EXPECT_EQ(err_.str(), "") << option;
    // OUTPUT is a file, yet the prompt moves to standard error, unlike in a run without --explain,
    // where it goes to standard output.
    EXPECT_EQ(pauses_, std::vector<PromptStream>{PromptStream::kStandardError})
        << option;
  }
  EXPECT_EQ(plain_stdout, "");
  // A failed run writes no explanation.
  EXPECT_EQ(Run({"--explain", Path("missing.txt"), Path("out.txt")}),
            kExitFailure);
  EXPECT_EQ(out_.str(), "");
}

// The output is written while the warnings may still be looked for, with
// the verdict decided; a failed write is still told after the warnings.
// For a small input (lossless), and for one large enough (not lossless) to
// have its warnings looked for on a second thread.
TEST_F(RunTest, TheOutputIsWrittenDecidedAndAFailedWriteToldAfterTheWarnings) {
  fs::create_directory(Path("dir"));
  // Each line shares one name with the next, as A0,A1,B0,C0 and A1,A2,B1,C1 share A1. No
  // dependency has such a name on its left, so the decomposition is not lossless.
  std::string large;
  for (int i = 0; i < 70000; ++i) {
    const std::string n = std::to_string(i);
    large.append("A").append(n).append(",A").append(std::to_string(i + 1));
    large.append(",B").append(n).append(",C").append(n).append("\n");
  }
  const struct {
    std::string components;
    const char* verdict;
  } cases[] = {{"A0,B0\nB0,C0\n", "vesztes\xE9gmentes"},
               {large, "nem vesztes\xE9gmentes"}};
  for (const auto& c : cases) {
    const std::string input = c.components + "\nB0->C0,Q\n";
    std::ofstream(Path("in.txt"), std::ios::binary) << input;
    // The dependency is the last line and ends in a newline, so the number of newlines is its line
    // number: 4 for the small input.
    const std::string warning =
        "lossless: " + Path("in.txt") + ":" +
        std::to_string(std::count(input.begin(), input.end(), '\n')) +
        ": warning: name 'Q' is in no component; its column is left out of "
        "the final check\n";
    EXPECT_EQ(Run({"--no-pause", Path("in.txt"), Path("dir")}), kExitFailure);
    EXPECT_EQ(err_.str(), warning +
                              "lossless: error: cannot write output "
                              "file '" +
                              Path("dir") + "': Is a directory\n");
    EXPECT_EQ(Run({"--no-pause", Path("in.txt"), Path("out.txt")}),
              kExitSuccess);
    EXPECT_EQ(err_.str(), warning);
    EXPECT_EQ(Contents(Path("out.txt")), input + "\n" + c.verdict);
  }
}

TEST_F(RunTest, FailuresLeaveTheOutputUntouchedAndPauseAfterTheMessage) {
  // The cases below fail before the output is opened for writing: an input that is missing or a
  // directory, or one file spelt in two ways. Control characters of a name must appear escaped, a
  // newline as \n and the escape character as \033, so that a name cannot break the message's line
  // or steer the terminal.
  std::ofstream(Path("in.txt")) << "A\n";
  std::ofstream(Path("out.txt")) << "keep";
  fs::create_directory(Path("dir"));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{Path("missing.txt"), Path("out.txt")},
       "lossless: error: cannot open input file '" + Path("missing.txt") +
           "': No such file or directory\n"},
      {{Path("no\nsuch\x1b[31m"), Path("out.txt")},
       "lossless: error: cannot open input file '" +
           Path("no\\nsuch\\033[31m") + "': No such file or directory\n"},
      {{Path("dir"), Path("out.txt")},
       "lossless: error: cannot open input file '" + Path("dir") +
           "': Is a directory\n"},
      {{Path("out.txt"), Path("./out.txt")},
       "lossless: error: input and output are the same file '" +
           Path("./out.txt") + "'\n"},
      {{Path("out.txt"), "--", Path("./out.txt")},
       "lossless: error: input and output are the same file '" +
           Path("./out.txt") + "'\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), kExitFailure) << c.message;
    EXPECT_EQ(err_.str(), c.message);
    EXPECT_EQ(Contents(Path("out.txt")), "keep") << c.message;
    EXPECT_EQ(pauses_.size(), 1U) << c.message;
  }
  // From here the input is good and the output cannot be opened. The tab in the name is shown as
  // \t.
  EXPECT_EQ(Run({Path("in.txt"), Path("no\tdir/out.txt")}), kExitFailure);
  EXPECT_EQ(err_.str(), "lossless: error: cannot write output file '" +
                            Path("no\\tdir/out.txt") +
                            "': No such file or directory\n");
  EXPECT_EQ(Run({Path("in.txt"), Path("dir")}), kExitFailure);
  EXPECT_EQ(err_.str(), "lossless: error: cannot write output file '" +
                            Path("dir") + "': Is a directory\n");
  EXPECT_EQ(pauses_.size(), 1U);
  EXPECT_EQ(Run({"--no-pause", Path("in.txt"), Path("dir")}), kExitFailure);
  EXPECT_TRUE(pauses_.empty());
  // With INPUT "-" a failure does not pause either.
  EXPECT_EQ(Run({"-", Path("dir")}, "A\n"), kExitFailure);
  EXPECT_TRUE(pauses_.empty());
}

// A --closure value that names what the input lacks is refused before the
// output file is touched: its closure would be of other names than those
// asked. A name that differs only in letter case is suggested; a name that
// only a dependency uses, or a run of letters in the textbook notation, is
// a name of the input.
TEST_F(RunTest, ClosureOfANameTheInputLacksIsRefused) {
  // Kar stands in a dependency and in no component, and still counts as a name of the input.
  std::ofstream(Path("in.txt")) << "Neptun,Szak\nSzak,Tanszek\n\n"
                                   "Szak->Tanszek\nKar->Szak\n";
  // Textbook notation reads AB as the names A and B, so --closure=AB is accepted; AD is refused,
  // as there is no D, and the message quotes the whole run of letters.
  std::ofstream(Path("hf.txt")) << "R(A,B,C)\nAB\nBC\n\nB -> C\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // all of standard error
  } cases[] = {
      {{"--closure=X", "IN", "OUT"},
       kExitUsage,
       "lossless: error: --closure='X': the input has no name 'X'\n"},
      {{"--closure=Szak,X", "IN", "OUT"},
       kExitUsage,
       "lossless: error: --closure='Szak,X': the input has no name 'X'\n"},
      {{"--closure=Szak", "--closure=neptun", "IN", "OUT"},
       kExitUsage,
       "lossless: error: --closure='neptun': the input has no name "
       "'neptun'; did you mean 'Neptun'?\n"},
      {{"--lang=hu", "--closure=tanszek", "IN", "OUT"},
       kExitUsage,
       "lossless: hiba: --closure=„tanszek”: a bemenetben nincs „tanszek” "
       "nevű attribútum; talán „Tanszek”?\n"},
      {{"--closure=Kar", "--closure=Neptun,Szak", "IN", "OUT"},
       kExitSuccess,
       ""},
      {{"--notation=textbook", "--closure=AB", "HF", "OUT"}, kExitSuccess, ""},
      {{"--notation=textbook", "--closure=AD", "HF", "OUT"},
       kExitUsage,
       "lossless: error: --closure='AD': the input has no name 'AD'\n"},
      // The empty set, as dependencies write it, in either notation.
      {{"--notation=textbook", "--closure=\xE2\x88\x85", "HF", "OUT"},
       kExitSuccess,
       ""},
      {{"--closure=\xE2\x88\x85", "IN", "OUT"}, kExitSuccess, ""},
      {{"--closure=\xE2\x88\x85X", "IN", "OUT"},
       kExitUsage,
       "lossless: error: --closure='\xE2\x88\x85X': the input has no name "
       "'\xE2\x88\x85X'\n"},
  };
  for (const auto& c : cases) {
    fs::remove(Path("out.txt"));
    std::vector<std::string> args = {"--no-pause", "--quiet"};
    // IN, HF and OUT are replaced just where they are the whole argument, since the fixture's
    // directory is not known when the table is written; the options pass unchanged.
    std::transform(c.args.begin(), c.args.end(), std::back_inserter(args),
                   [this](const std::string& arg) {
                     return arg == "IN"    ? Path("in.txt")
                            : arg == "HF"  ? Path("hf.txt")
                            : arg == "OUT" ? Path("out.txt")
                                           : arg;
                   });
    EXPECT_EQ(Run(args), c.status) << c.err;
    EXPECT_EQ(err_.str(), c.err);
    // The file was removed before the run, so its presence must match success exactly: a refusal
    // may not create it.
    EXPECT_EQ(fs::exists(Path("out.txt")), c.status == kExitSuccess) << c.err;
    if (c.status != kExitSuccess) {
      EXPECT_EQ(out_.str(), "") << c.err;
    }
  }
}

// A stream buffer that takes `room` bytes and then fails like a full disk.
class FullBuffer : public std::streambuf {
 public:
  explicit FullBuffer(std::size_t room) : room_(room) {}

 protected:
  // No put area is ever set, so each character arrives here and is counted. Returning eof makes
  // the stream set its error state.
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

TEST_F(RunTest, FailedWriteToStandardOutput) {
  // Room for "P,Q\n" and no more, so the write fails after part of the output is out.
  FullBuffer full(4);
  std::ostream out(&full);
  std::istringstream in(kTypical);
  pauses_.clear();
  out_at_pause_.clear();
  // Calls the tool directly because the fixture's Run would write to out_; hence the clearing by
  // hand above. The reason in the middle of the message is the system's, so just its beginning and
  // end are checked.
  EXPECT_EQ(lossless::Run({"-", "-"}, in, out, err_, RecordPause()),
            kExitFailure);
  EXPECT_EQ(
      err_.str().rfind("lossless: error: cannot write standard output: ", 0),
      0U)
      << err_.str();
  EXPECT_NE(err_.str().find("; the output is incomplete\n"), std::string::npos);
}

// Only the names in a message are read in the input's code page; the
// catalogue's own words (é, ő, ű in Hungarian) stay as they are. The bytes
// F5 and FB are ő and ű in Windows-1250 and ISO 8859-2 but õ and û in
// Windows-1252 and Latin-1; textbook notation's refusal takes the same way
// as the warnings.
TEST_F(RunTest, MessagesReadOnlyTheNamesInTheInputsCodePage) {
  const std::string latin_bytes = "\xF5r\xFB ,B\n\nB->Q\n";
  const std::string utf8_bytes = "\xC5\x91r\xC5\xB1 ,B\n\nB->Q\n";
  const struct {
    const char* name;
    const char* lang;
    const char* charset;  // the option, or "" for none
    const std::string* input;
    const char* shown;  // the name as the message shows it
  } rows[] = {
      {"hu guessed", "--lang=hu", "", &latin_bytes, "őrű "},
      {"hu cp1250", "--lang=hu", "--input-charset=cp1250", &latin_bytes,
       "őrű "},
      {"hu latin2", "--lang=hu", "--input-charset=latin2", &latin_bytes,
       "őrű "},
      {"hu cp1252", "--lang=hu", "--input-charset=cp1252", &latin_bytes,
       "õrû "},
      {"hu latin1", "--lang=hu", "--input-charset=latin1", &latin_bytes,
       "õrû "},
      {"hu utf-8", "--lang=hu", "--input-charset=utf-8", &utf8_bytes, "őrű "},
      {"hu utf-8 guessed", "--lang=hu", "", &utf8_bytes, "őrű "},
      {"en guessed", "--lang=en", "", &latin_bytes, "őrű "},
      {"en cp1252", "--lang=en", "--input-charset=cp1252", &latin_bytes,
       "õrû "},
      {"en latin2", "--lang=en", "--input-charset=latin2", &latin_bytes,
       "őrű "},
      {"en utf-8", "--lang=en", "--input-charset=utf-8", &utf8_bytes, "őrű "},
  };
  for (const auto& row : rows) {
    std::ofstream(Path("in.txt"), std::ios::binary) << *row.input;
    std::vector<std::string> args = {"--no-pause", "--encoding=utf-8", row.lang,
                                     Path("in.txt"), Path("out.txt")};
    // The option comes after the file names, where it must still be recognised. A row without one
    // leaves the code page to be guessed.
    if (*row.charset != '\0') args.emplace_back(row.charset);
    ASSERT_EQ(Run(args), kExitSuccess) << row.name;
    const std::string where = "lossless: " + Path("in.txt");
    const std::string shown = row.shown;
    const bool hungarian = std::string(row.lang) == "--lang=hu";
    std::string expected = where;
    // Both readings begin with a vowel (ő, or õ where ő is read as
    // Windows-1252).
    expected +=
        hungarian ? ":1: figyelmeztetés: az\xC2\xA0„" : ":1: warning: name '";
    expected += shown;
    expected += hungarian
                    ? "” név szóközre végződik, és ez a szóköz a név része\n"
                    : "' ends with a blank, which is part of the name\n";
    expected += where;
    expected += hungarian
                    ? ":3: figyelmeztetés: a\xC2\xA0„Q” név egyik "
                      "komponensben sincs benne, ezért az oszlopa kimarad a "
                      "végső ellenőrzésből\n"
                    : ":3: warning: name 'Q' is in no component; its "
                      "column is left out of the final check\n";
    EXPECT_EQ(err_.str(), expected) << row.name;
  }
  // An error of the textbook notation, its line in Windows-1250.
  std::ofstream(Path("in.txt"), std::ios::binary) << "R(\xF5,B\nA\n";
  // No code page is given, so the byte F5 must be guessed as ő in the English message as well as
  // in the Hungarian one.
  for (const auto& [lang, said] :
       {std::pair<std::string, std::string>{
            "hu", "hiba: „R(ő,B”: a zárójelek nem alkotnak párokat"},
        {"en", "error: the brackets of 'R(ő,B' do not match"}}) {
    ASSERT_EQ(Run({"--no-pause", "--lang=" + lang, "--notation=textbook",
                   Path("in.txt"), Path("out.txt")}),
              kExitFailure)
        << lang;
    EXPECT_NE(err_.str().find(said), std::string::npos) << lang << err_.str();
    EXPECT_NE(err_.str().find("R(ő,B"), std::string::npos)
        << lang << err_.str();
  }
}
}  // namespace
}  // namespace lossless

// Two pieces of work at once: both run to their end, and an exception of
// either reaches the caller.
#include "beside.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

namespace lossless {
namespace {

#if defined(LOSSLESS_HAVE_THREADS)
// `here` waits for a word from `beside`: one after the other, it would
// wait in vain.
TEST(RunBesideTest, RunsBothAtOnce) {
  if (!CanRunBeside()) GTEST_SKIP() << "one processor: one after the other";
  std::mutex mutex;
  std::condition_variable said;
  bool beside_spoke = false;
  bool here_heard = false;
  RunBeside(
      [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        beside_spoke = true;
        said.notify_all();
      },
      [&] {
        std::unique_lock<std::mutex> lock(mutex);
        here_heard = said.wait_for(lock, std::chrono::seconds(60),
                                   [&] { return beside_spoke; });
      });
  EXPECT_TRUE(here_heard);
}
#endif

TEST(RunBesideTest, BothEndAndTheFirstFailureIsThrownOn) {
  struct Case {
    const char* name;
    bool here_throws;
    bool beside_throws;
    const char* thrown;  // nullptr: nothing
  };
  const Case cases[] = {
      {"neither throws", false, false, nullptr},
      {"here throws", true, false, "here"},
      {"beside throws", false, true, "beside"},
      {"both throw: here's wins", true, true, "here"},
  };
  for (const Case& c : cases) {
    bool here_ended = false;
    bool beside_ended = false;
    std::string thrown;
    try {
      RunBeside(
          [&] {
            beside_ended = true;
            if (c.beside_throws) throw std::runtime_error("beside");
          },
          [&] {
            here_ended = true;
            if (c.here_throws) throw std::runtime_error("here");
          });
    } catch (const std::runtime_error& e) {
      thrown = e.what();
    }
    EXPECT_TRUE(here_ended) << c.name;
    EXPECT_TRUE(beside_ended) << c.name;
    EXPECT_EQ(thrown, c.thrown == nullptr ? "" : c.thrown) << c.name;
  }
}

}  // namespace
}  // namespace lossless

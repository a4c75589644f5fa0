#include "beside.h"

#include <cstddef>
#include <exception>
#include <system_error>

#if defined(LOSSLESS_HAVE_THREADS)
#include <thread>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace lossless {
namespace {

// Runs `work`, keeping what it throws in `*thrown`.
void Guarded(const std::function<void()>& work, std::exception_ptr* thrown) {
  try {
    work();
  } catch (...) {
    *thrown = std::current_exception();
  }
}

#if defined(LOSSLESS_HAVE_THREADS)
// Moves the calling thread off processor `busy` where the process may run
// elsewhere: the system tends to start a thread where the thread that
// started it runs, and lets it wait there for milliseconds, which is the
// whole of a short piece of work.
void LeaveProcessor(int busy) {
#if defined(__linux__) && defined(CPU_COUNT)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (busy < 0 || busy >= CPU_SETSIZE ||
      sched_getaffinity(0, sizeof set, &set) != 0) {
    return;
  }
  const auto cpu = static_cast<std::size_t>(busy);
  if (!CPU_ISSET(cpu, &set)) return;
  CPU_CLR(cpu, &set);
  if (CPU_COUNT(&set) != 0) sched_setaffinity(0, sizeof set, &set);
#else
  static_cast<void>(busy);
#endif
}

// The processor that the calling thread runs on, or -1.
int ThisProcessor() {
#if defined(__linux__) && defined(CPU_COUNT)
  return sched_getcpu();
#else
  return -1;
#endif
}

// The processors that the process may run on.
unsigned Processors() {
#if defined(__linux__) && defined(CPU_COUNT)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}
#endif

}  // namespace

bool CanRunBeside() {
#if defined(LOSSLESS_HAVE_THREADS)
  // On one processor the two would take turns, which costs more than one
  // after the other.
  static const bool kTwo = Processors() >= 2;
  return kTwo;
#else
  return false;
#endif
}

void RunBeside(const std::function<void()>& beside,
               const std::function<void()>& here) {
  std::exception_ptr beside_threw;
  std::exception_ptr here_threw;
#if defined(LOSSLESS_HAVE_THREADS)
  std::thread worker;
  try {
    if (CanRunBeside()) {
      worker = std::thread(
          [&beside, &beside_threw](int busy) {
            LeaveProcessor(busy);
            Guarded(beside, &beside_threw);
          },
          ThisProcessor());
    }
  } catch (const std::system_error&) {
    // No thread to be had (the system's limits): one after the other.
  }
  Guarded(here, &here_threw);
  if (worker.joinable()) {
    worker.join();
  } else {
    Guarded(beside, &beside_threw);
  }
#else
  Guarded(here, &here_threw);
  Guarded(beside, &beside_threw);
#endif
  if (here_threw) std::rethrow_exception(here_threw);
  if (beside_threw) std::rethrow_exception(beside_threw);
}

}  // namespace lossless

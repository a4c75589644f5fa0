#include "beside.h"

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
    if (CanRunBeside())
      worker = std::thread(Guarded, std::cref(beside), &beside_threw);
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

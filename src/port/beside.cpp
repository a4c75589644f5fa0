#include "beside.h"

#include <exception>
#include <system_error>

#if defined(LOSSLESS_HAVE_THREADS)
#include <thread>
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

}  // namespace

bool CanRunBeside() {
#if defined(LOSSLESS_HAVE_THREADS)
  return true;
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

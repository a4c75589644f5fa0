// Two independent pieces of work at once, where the platform has threads.
#ifndef LOSSLESS_BESIDE_H_
#define LOSSLESS_BESIDE_H_

#include <exception>
#include <system_error>

#if defined(LOSSLESS_HAVE_THREADS)
#include <thread>
#endif

namespace lossless {

/// Runs `first()` on a thread of its own while `second()` runs on this one,
/// and returns when both are done; in turn when not `beside` (too little
/// work to pay for a thread), where the platform has no threads or where it
/// cannot start one. The two must not touch the same data. Throws what
/// either threw (that of `second` when both did).
template <typename First, typename Second>
void RunBeside(bool beside, First first, Second second) {
#if defined(LOSSLESS_HAVE_THREADS)
  if (!beside) {
    first();
    second();
    return;
  }
  std::exception_ptr failure;
  std::thread worker;
  try {
    worker = std::thread([&first, &failure] {
      try {
        first();
      } catch (...) {
        failure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    first();  // no thread to be had: in turn
    second();
    return;
  }
  try {
    second();
  } catch (...) {
    worker.join();
    throw;
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
#else
  static_cast<void>(beside);
  first();
  second();
#endif
}

}  // namespace lossless

#endif  // LOSSLESS_BESIDE_H_

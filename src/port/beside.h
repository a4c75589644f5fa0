// Two pieces of work at once, on a second thread where the platform has
// threads; one after the other where it has none (the page's WebAssembly
// build, MinGW's win32 threads) or a thread cannot be started.
#ifndef LOSSLESS_BESIDE_H_
#define LOSSLESS_BESIDE_H_

#include <functional>

namespace lossless {

/// True where the platform has threads and the process may run on two
/// processors or more (its affinity, where the system tells it), so that
/// RunBeside() runs its two pieces of work at once.
bool CanRunBeside();

/// Runs `beside` on a thread of its own while `here` runs on the calling
/// thread, and returns when both are done. Where no thread can be started,
/// or CanRunBeside() is false, runs `here` and then `beside`. The two must not
/// change anything that the other reads. When either throws, the other still
/// runs to its end, and then the exception of `here` is thrown on, or else that
/// of `beside`.
void RunBeside(const std::function<void()>& beside,
               const std::function<void()>& here);

}  // namespace lossless

#endif  // LOSSLESS_BESIDE_H_

// The look-ups of a decomposition's names, in batches: the reader splits
// the names of its lines into one batch while the batches before it are
// looked up, on a thread of their own where the platform has threads and
// there are enough names for it to pay.
#ifndef LOSSLESS_LOOK_UPS_H_
#define LOSSLESS_LOOK_UPS_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>

#include "large_array.h"
#include "name_index.h"

#if defined(LOSSLESS_HAVE_THREADS)
#include <thread>
#endif

namespace lossless {

/// Names split and keyed (NameIndex::Key()) but not looked up yet: `size`
/// of them, with room for `capacity`.
struct NameBatch {
  // The most names of a batch: looked up beside the reading, and in turn.
  static constexpr std::size_t kMax = 2048;
  static constexpr std::size_t kMaxInTurn = 512;
  std::size_t size = 0;
  std::size_t capacity = 0;
  std::unique_ptr<std::string_view[]> names;
  std::unique_ptr<std::uint64_t[]> keys;
};

class LookUps {
 public:
  /// Appends to `ids` the numbers in `index` of the names of the batches,
  /// in order (adding the new names); a batch holds up to
  /// min(expected, NameBatch::kMax) names (kMaxInTurn without `overlap`).
  /// With `overlap`, and where the platform has threads and can start one,
  /// the look-ups run beside the caller; `index` and `ids` must then not be
  /// touched until Finish() returned or this object is gone.
  LookUps(NameIndex& index, LargeArray<std::uint32_t>& ids,
          std::size_t expected, bool overlap);
  LookUps(const LookUps&) = delete;
  LookUps& operator=(const LookUps&) = delete;
  /// Stops the look-ups without finishing them.
  ~LookUps();

  /// The batch to fill; Submit() it once it is full (size == capacity).
  NameBatch& batch() { return *filling_; }

  /// Hands the batch over for look-up (waiting while all batches are busy)
  /// and starts an empty one. May throw what a look-up threw.
  void Submit();

  /// The number of names handed over so far, and in the current batch.
  std::size_t names() const { return submitted_ + filling_->size; }

  /// Submits the current batch and waits until all are looked up; throws
  /// what a look-up threw (std::bad_alloc when memory ran out).
  void Finish();

 private:
  static constexpr std::size_t kBatches = 4;
  void LookUp(NameBatch& batch);
  void Work();
  void Stop();

  NameIndex& index_;
  LargeArray<std::uint32_t>& ids_;
  std::unique_ptr<NameBatch[]> batches_;
  NameBatch* filling_ = nullptr;
  std::size_t submitted_ = 0;
#if defined(LOSSLESS_HAVE_THREADS)
  // Batches are handed over in turn: `handed_` of them so far, `done_` of
  // them looked up.
  std::size_t handed_ = 0;
  std::size_t done_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread worker_;
#endif
};

}  // namespace lossless

#endif  // LOSSLESS_LOOK_UPS_H_

/*
 * Fills batches of names in a ring and appends their numbers to ids_, on a worker thread or,
 * without one, inside Submit(). The caller owns the batch at filling_; Submit() passes it on by
 * raising handed_ and Work() gives it back by raising done_, both under mutex_. One worker taking
 * the batches in turn keeps the numbers in the order of the names. What it throws is kept in
 * failure_ for Submit() or Finish() to rethrow.
 */
#include "look_ups.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

namespace lossless {

LookUps::LookUps(NameIndex& index, LargeArray<std::uint32_t>& ids,
                 std::size_t expected, bool overlap)
    : index_(index),
      ids_(ids),
      batches_(std::make_unique<NameBatch[]>(overlap ? kBatches : 1)),
      filling_(&batches_[0]) {
  const std::size_t capacity = std::max<std::size_t>(
      1, std::min(expected, overlap ? NameBatch::kMax : NameBatch::kMaxInTurn));
  for (std::size_t k = 0; k < (overlap ? kBatches : 1); ++k) {
    batches_[k].capacity = capacity;
    batches_[k].names = std::make_unique<std::string_view[]>(capacity);
    batches_[k].keys = std::make_unique<std::uint64_t[]>(capacity);
  }
#if defined(LOSSLESS_HAVE_THREADS)
  if (overlap) {
    try {
      worker_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      // No thread to be had: the look-ups run in turn.
    }
  }
#else
  static_cast<void>(overlap);
#endif
}

LookUps::~LookUps() { Stop(); }

void LookUps::LookUp(NameBatch& batch) {
  const std::size_t at = ids_.size();
  ids_.resize(at + batch.size);
  index_.FindOrAddAll(batch.names.get(), batch.keys.get(), batch.size,
                      ids_.data() + at);
  batch.size = 0;
}

void LookUps::Submit() {
  // Counted first, since the look-up sets the size back to 0.
  submitted_ += filling_->size;
#if defined(LOSSLESS_HAVE_THREADS)
  if (worker_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    ++handed_;
    changed_.notify_all();
    // The next batch in turn must be looked up already.
    changed_.wait(lock, [this] {
      // With 4 batches, handed_ 4 and done_ 0 make the caller wait; once done_ is 1, batch 4 % 4 =
      // 0 is free to fill again.
      return handed_ - done_ < kBatches || failure_ != nullptr;
    });
    if (failure_) std::rethrow_exception(failure_);
    filling_ = &batches_[handed_ % kBatches];
    return;
  }
#endif
  LookUp(*filling_);
}

void LookUps::Finish() {
  Submit();
#if defined(LOSSLESS_HAVE_THREADS)
  if (worker_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock,
                  [this] { return done_ == handed_ || failure_ != nullptr; });
    if (failure_) std::rethrow_exception(failure_);
  }
#endif
}

void LookUps::Work() {
#if defined(LOSSLESS_HAVE_THREADS)
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return done_ != handed_ || stopping_; });
    if (stopping_) return;
    const std::size_t turn = done_ % kBatches;
    // The look-up runs unlocked so that the caller can go on filling; the batch stays the worker's
    // until done_ counts it.
    lock.unlock();
    try {
      LookUp(batches_[turn]);
    } catch (...) {
      lock.lock();
      failure_ = std::current_exception();
      changed_.notify_all();
      return;
    }
    lock.lock();
    ++done_;
    changed_.notify_all();
  }
#endif
}

void LookUps::Stop() {
#if defined(LOSSLESS_HAVE_THREADS)
  if (!worker_.joinable()) return;
  {
    // Set under the mutex, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
#endif
}

}  // namespace lossless

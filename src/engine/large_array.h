// Large arrays of plain values, on huge pages where the platform has them.
//
// A large block is a mapping of its own: it starts out zero, grows without
// copying (the system moves its pages), and goes back to the system when
// freed. A LargeArray knows which of its elements still hold those zero
// bytes, so that filling them with zeros costs nothing and first touches
// no page.
#ifndef LOSSLESS_LARGE_ARRAY_H_
#define LOSSLESS_LARGE_ARRAY_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "port.h"

namespace lossless {

/// `bytes` of memory, aligned for any type; on huge pages where the
/// platform has them and the size is large. Its bytes are zero when
/// LargeStartsZero(bytes), and unspecified otherwise. Free it with
/// FreeLarge(data, bytes). Throws std::bad_alloc when memory runs out.
void* AllocateLarge(std::size_t bytes);

/// `data` (from AllocateLarge() or this, of `old_bytes`, or nullptr with
/// `old_bytes` 0) resized to `new_bytes`, which keeps its first
/// min(old_bytes, new_bytes) bytes; the others are zero when
/// LargeStartsZero(new_bytes), and unspecified otherwise. `data` is
/// invalid afterwards. Throws std::bad_alloc (leaving `data` as it was)
/// when memory runs out.
void* ReallocateLarge(void* data, std::size_t old_bytes, std::size_t new_bytes);

void FreeLarge(void* data, std::size_t bytes);

/// True when a block of `bytes` is a mapping of its own, which starts out
/// zero.
bool LargeStartsZero(std::size_t bytes);

/// A growable array of trivially copyable values in memory from
/// AllocateLarge(): the part of std::vector's interface that the tool uses.
template <typename T>
class LargeArray {
  static_assert(std::is_trivially_copyable<T>::value &&
                    std::is_trivially_destructible<T>::value,
                "LargeArray holds plain values only");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  LargeArray() = default;
  explicit LargeArray(std::size_t count) { resize(count); }
  LargeArray(std::size_t count, const T& value) { assign(count, value); }
  LargeArray(const LargeArray& other) { *this = other; }
  LargeArray(LargeArray&& other) noexcept { swap(other); }
  LargeArray& operator=(const LargeArray& other) {
    if (this != &other) {
      size_ = 0;
      reserve(other.size_);
      if (other.size_ != 0)
        std::memcpy(data_, other.data_, other.size_ * sizeof(T));
      size_ = other.size_;
      dirty_ = std::max(dirty_, size_);
    }
    return *this;
  }
  LargeArray& operator=(LargeArray&& other) noexcept {
    if (this != &other) {
      LargeArray old;
      old.swap(*this);  // freed on return
      swap(other);
    }
    return *this;
  }
  ~LargeArray() {
    if (data_ != nullptr) FreeLarge(data_, capacity_ * sizeof(T));
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = value;
    dirty_ = std::max(dirty_, size_);
  }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    push_back(T(std::forward<Args>(args)...));
    return back();
  }
  void resize(std::size_t count) { resize(count, T()); }
  void resize(std::size_t count, const T& value) {
    if (count > capacity_) Grow(count);
    if (count > size_) Fill(size_, count, value);
    size_ = count;
  }
  void assign(std::size_t count, const T& value) {
    size_ = 0;
    resize(count, value);
  }
  void reserve(std::size_t count) {
    if (count > capacity_) Reallocate(count);
  }
  void clear() { size_ = 0; }
  void swap(LargeArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(dirty_, other.dirty_);
  }

 private:
  void Grow(std::size_t count) {
    Reallocate(std::max({count, 2 * capacity_, std::size_t{16}}));
  }
  void Reallocate(std::size_t count) {
    data_ = static_cast<T*>(
        ReallocateLarge(data_, capacity_ * sizeof(T), count * sizeof(T)));
    // A mapping is zero past what was kept of the old block (from dirty_
    // on, or from the old capacity, which a block that was no mapping
    // counts as dirty); other memory is not.
    if (!LargeStartsZero(count * sizeof(T))) dirty_ = count;
    capacity_ = count;
  }
  // Sets [from, to) to `value`; the elements from dirty_ on already hold
  // zero bytes, which a value of zero bytes leaves as they are.
  void Fill(std::size_t from, std::size_t to, const T& value) {
    std::size_t until = to;
    if (IsZero(value)) until = std::min(to, std::max(from, dirty_));
    std::fill(data_ + from, data_ + until, value);
    dirty_ = std::max(dirty_, to);
  }
  // Only for a type whose bytes are all its value (no padding): otherwise
  // a zero value may show other bytes, and is filled in full.
  static bool IsZero(const T& value) {
    if constexpr (std::has_unique_object_representations<T>::value) {
      static const unsigned char kZero[sizeof(T)] = {};
      return std::memcmp(&value, kZero, sizeof(T)) == 0;
    } else {
      static_cast<void>(value);
      return false;
    }
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  // The elements from dirty_ up to capacity_ hold zero bytes.
  std::size_t dirty_ = 0;
};

}  // namespace lossless

#endif  // LOSSLESS_LARGE_ARRAY_H_

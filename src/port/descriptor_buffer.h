// Standard input as a stream that reads in blocks.
#ifndef LOSSLESS_DESCRIPTOR_BUFFER_H_
#define LOSSLESS_DESCRIPTOR_BUFFER_H_

#include <memory>
#include <streambuf>

namespace lossless {

/// A stream buffer over an open file descriptor (POSIX): each refill takes
/// what one read() returns, up to 64 KB, so that in_avail() tells how much
/// is at hand and a reader never waits for more than it asked. The standard
/// streams synchronised with C's hand standard input over a byte at a time.
/// A read error throws std::ios_base::failure with the system's reason.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t kSize = std::size_t{64} << 10;
  int descriptor_;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace lossless

#endif  // LOSSLESS_DESCRIPTOR_BUFFER_H_

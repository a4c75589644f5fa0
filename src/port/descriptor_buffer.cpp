/*
 * Fills a stream's get area from a descriptor, one successful read() at a time, into a block
 * allocated at the first refill.
 */
#include "descriptor_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <ios>
#include <system_error>

namespace lossless {

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (buffer_ == nullptr) buffer_ = std::make_unique<char[]>(kSize);
  ssize_t got = 0;
  while ((got = read(descriptor_, buffer_.get(), kSize)) < 0 &&
         errno == EINTR) {
  }
  if (got < 0) {
    throw std::ios_base::failure(
        "read", std::error_code(errno, std::system_category()));
  }
  // The get area stays empty, so a later call reads the descriptor again.
  if (got == 0) return traits_type::eof();
  setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace lossless

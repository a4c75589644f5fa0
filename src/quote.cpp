/*
 * Quotes a name for a message, rewriting it byte by byte only when a first scan finds a control
 * byte.
 */
#include "quote.h"

#include <algorithm>

namespace lossless {
namespace {

bool IsControl(char byte) {
  // Where char is signed, bytes from 0x80 up would be negative and pass as below 0x20.
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

// The escape of control byte `byte`.
std::string Escape(char byte) {
  switch (byte) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      break;
  }
  const auto value = static_cast<unsigned char>(byte);
  // Three bits a digit: 0x7F gives 1, 7 and 7, so \177.
  std::string octal = "\\000";
  octal[1] = static_cast<char>('0' + ((value >> 6U) & 7U));
  octal[2] = static_cast<char>('0' + ((value >> 3U) & 7U));
  octal[3] = static_cast<char>('0' + (value & 7U));
  return octal;
}

}  // namespace

std::string QuoteName(const std::string& name) {
  // A backslash alone does not lead to escaping: x\y stays 'x\y'.
  if (std::none_of(name.begin(), name.end(), IsControl)) {
    return "'" + name + "'";
  }
  std::string quoted = "'";
  for (const char byte : name) {
    if (IsControl(byte)) {
      quoted += Escape(byte);
    } else if (byte == '\\') {
      quoted += "\\\\";
    } else {
      quoted += byte;
    }
  }
  return quoted + "'";
}

}  // namespace lossless

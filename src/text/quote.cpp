/*
 * Turns control characters into visible escapes and puts names between single quotes. QuoteName()
 * hands each control byte to EscapeControl(), which tries the short escapes first and falls back
 * to a numeric form when the chosen style has none.
 */
#include "quote.h"

#include <algorithm>
#include <cstdio>

namespace lossless {
namespace {

bool IsControl(char byte) {
  // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20 without
  // this cast.
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

std::string Hex(const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string EscapeControl(char32_t code, ControlEscapes style) {
  const bool c = style == ControlEscapes::kC;
  switch (code) {
    case '\\':
      return "\\\\";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\a':
      if (c) return "\\a";
      break;
    case '\b':
      if (c) return "\\b";
      break;
    case '\v':
      if (c) return "\\v";
      break;
    case '\f':
      if (c) return "\\f";
      break;
    case 0x1B:
      if (!c) return "\\e";
      break;
    default:
      break;
  }
  const auto value = static_cast<unsigned>(code);
  // Always three digits, so that a digit after the escape stays separate: byte 1 followed by "2"
  // gives \0012.
  if (c) return Hex("\\%03o", value);
  return Hex(value < 0x80 ? "\\x%02X" : "\\u{%04X}", value);
}

std::string QuoteName(const std::string& name) {
  if (std::none_of(name.begin(), name.end(), IsControl)) {
    return "'" + name + "'";
  }
  std::string quoted = "'";
  for (const char byte : name) {
    if (IsControl(byte)) {
      quoted +=
          EscapeControl(static_cast<unsigned char>(byte), ControlEscapes::kC);
    } else if (byte == '\\') {
      quoted += "\\\\";
    } else {
      quoted += byte;
    }
  }
  return quoted + "'";
}

}  // namespace lossless

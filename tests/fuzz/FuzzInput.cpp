/*
 * Decodes integers, tagged doubles and raw bytes from the front of a buffer, with matching
 * writers. The typed readers build on Byte, which returns 0 at the end without moving on, and
 * multi-byte values are stored low byte first.
 */
#include "tests/fuzz/FuzzInput.h"

#include <cstring>
#include <limits>

namespace {

enum ValueKind : uint8_t { NOT_A_NUMBER, PLUS_INFINITY, MINUS_INFINITY, ZERO, BITS, COLOUR, KINDS };

}  // namespace

uint8_t FuzzInput::Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

uint16_t FuzzInput::U16() {
  // Read in a statement of its own because C++ does not fix the order in which the operands of |
  // are evaluated; bytes 0x34, 0x12 give 0x1234.
  const uint16_t low = Byte();
  return static_cast<uint16_t>(low | (Byte() << 8));
}

int16_t FuzzInput::I16() { return static_cast<int16_t>(U16()); }

int32_t FuzzInput::I32() {
  const uint32_t low = U16();
  return static_cast<int32_t>(low | (static_cast<uint32_t>(U16()) << 16));
}

double FuzzInput::Value() {
  switch (Byte() % KINDS) {
    case NOT_A_NUMBER: return std::numeric_limits<double>::quiet_NaN();
    case PLUS_INFINITY: return std::numeric_limits<double>::infinity();
    case MINUS_INFINITY: return -std::numeric_limits<double>::infinity();
    case ZERO: return 0.0;
    case BITS: {
      uint64_t bits = 0;
      for (int i = 0; i < 4; ++i) bits |= static_cast<uint64_t>(U16()) << (16 * i);
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    // COLOUR: 0x8040 gives 128.25, and the largest result is 65535 / 256, just under 256.
    default: return U16() / 256.0;
  }
}

std::vector<uint8_t> FuzzInput::Rest() {
  std::vector<uint8_t> rest(data_ + pos_, data_ + size_);
  pos_ = size_;
  return rest;
}

void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendI16(std::vector<uint8_t>& out, int16_t v) { AppendU16(out, static_cast<uint16_t>(v)); }

void AppendI32(std::vector<uint8_t>& out, int32_t v) {
  const auto bits = static_cast<uint32_t>(v);
  AppendU16(out, static_cast<uint16_t>(bits & 0xffff));
  AppendU16(out, static_cast<uint16_t>(bits >> 16));
}

void AppendValue(std::vector<uint8_t>& out, double v) {
  // BITS whatever the value, so that zeros and infinities too are kept bit for bit.
  out.push_back(BITS);
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof v);
  for (int i = 0; i < 4; ++i) AppendU16(out, static_cast<uint16_t>(bits >> (16 * i)));
}

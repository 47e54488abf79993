// Reads typed values off the front of a fuzzer's input; past its end every value is zero, so
// any input, however short, describes one complete call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte();
  uint16_t U16();
  int16_t I16();
  int32_t I32();
  // A double that is often not a number, infinite, zero or a colour value (0 to 256) and
  // otherwise any bit pattern: one tag byte, then the bytes its kind needs.
  double Value();
  // The rest of the input (empty when it is used up).
  std::vector<uint8_t> Rest();
  size_t Remaining() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Writers of the same encodings, for the seed corpus.
void AppendU16(std::vector<uint8_t>& out, uint16_t v);
void AppendI16(std::vector<uint8_t>& out, int16_t v);
void AppendI32(std::vector<uint8_t>& out, int32_t v);
void AppendValue(std::vector<uint8_t>& out, double v);

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads the fuzzer's bytes as a stream of small values; past the end every read
// gives zeros, so a target never reads out of its input.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool done() const { return at_ >= size_; }
  std::size_t left() const { return at_ < size_ ? size_ - at_ : 0; }
  const uint8_t* here() const { return data_ + (at_ < size_ ? at_ : size_); }
  void skip(std::size_t n) { at_ = n < left() ? at_ + n : size_; }

  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t word() {
    const uint16_t lo = byte();
    return static_cast<uint16_t>(lo | byte() << 8);
  }
  // Any bit pattern: infinities, NaNs and denormals included.
  float anyFloat() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(byte()) << (8 * i);
    return std::bit_cast<float>(bits);
  }
  // Mostly near the screen, where the interesting clipping happens; otherwise anything.
  float coordinate() {
    const uint8_t kind = byte();
    if (kind < 160) return static_cast<float>(static_cast<int16_t>(word()) % 900) - 100.0f;
    if (kind < 200) return static_cast<float>(static_cast<int16_t>(word())) / 7.0f;
    return anyFloat();
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

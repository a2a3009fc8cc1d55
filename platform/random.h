#pragma once

#include <cstdint>

// Uniform random numbers in [0, 1) with 24 bits, from a small seeded generator.
class Random {
 public:
  void seed(uint64_t value);
  float next();

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

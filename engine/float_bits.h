#pragma once

#include <cstdint>
#include <cstring>

#include "core/state/vector.h"

// Bit patterns of floats and vectors, through memcpy: portable to every compiler
// and library the engine is built with (std::bit_cast is not everywhere yet).

inline uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline float floatFromBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Equal bit for bit: NaN equals the same NaN, +0 and -0 differ.
inline bool sameBits(const Vector& a, const Vector& b) { return std::memcmp(&a, &b, sizeof(Vector)) == 0; }

#pragma once

#include <cmath>
#include <cstdint>

// How the screen turns floats into pixels and colour indexes: to nearest,
// halves to even (the default rounding mode of std::nearbyint).
namespace screen_rounding {

// Colour index 0-15: rounded, then taken modulo 16 (-1 is 15). A NaN or infinite
// colour has no index: the drawing is skipped.
inline bool colorIndex(float color, uint8_t& index) {
  if (!std::isfinite(color)) return false;
  double m = std::fmod(std::nearbyint(static_cast<double>(color)), 16.0);
  if (m < 0) m += 16.0;
  index = static_cast<uint8_t>(m);
  return true;
}

// Whole pixel, with infinite and huge values held at +-limit; NaN has none.
inline bool wholePixel(double v, int64_t limit, int64_t& out) {
  if (std::isnan(v)) return false;
  double l = static_cast<double>(limit);
  v = v < -l ? -l : v > l ? l : v;
  out = static_cast<int64_t>(std::nearbyint(v));
  return true;
}

}  // namespace screen_rounding

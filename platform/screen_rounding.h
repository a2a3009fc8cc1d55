#pragma once

#include <cmath>
#include <cstdint>

// How the screen turns floats into pixels and colour indexes: to nearest,
// halves to even (the default rounding mode of std::nearbyint).
namespace screen_rounding {

// The same as std::nearbyint in the default rounding mode, without the library
// call: adding and removing 1.5 x 2^52 leaves v rounded to a whole number,
// halves to even (doubles of that size have no fraction bits). Needs strict
// floating point (no -ffast-math), which the build guarantees.
inline double roundHalfEven(double v) {
#if defined(__wasm__)
  return __builtin_nearbyint(v);  // one f64.nearest, halves to even
#else
  constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
  if (!(std::fabs(v) < 2251799813685248.0)) return std::nearbyint(v);  // 2^51 and more, or NaN
  double shifted = v + kShift;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  asm("" : "+x"(shifted));  // keeps the compiler from folding the pair away
#else
  shifted = *static_cast<volatile double*>(&shifted);
#endif
  return shifted - kShift;
#endif
}

// Four floats rounded to whole numbers together, halves to even, exactly as
// roundHalfEven rounds each of them; false (and out untouched) unless every one
// lies within +-2^22, so NaN, infinities and far points are left to the caller.
inline bool roundFour(float a, float b, float c, float d, int32_t (&out)[4]) {
  constexpr float kLimit = 4194304.0f;  // 2^22
  if (!(std::fabs(a) < kLimit && std::fabs(b) < kLimit && std::fabs(c) < kLimit && std::fabs(d) < kLimit))
    return false;
  out[0] = static_cast<int32_t>(roundHalfEven(a));
  out[1] = static_cast<int32_t>(roundHalfEven(b));
  out[2] = static_cast<int32_t>(roundHalfEven(c));
  out[3] = static_cast<int32_t>(roundHalfEven(d));
  return true;
}

// Colour index 0-15: rounded, then taken modulo 16 (-1 is 15). A NaN or infinite
// colour has no index: the drawing is skipped.
inline bool colorIndex(float color, uint8_t& index) {
  if (!std::isfinite(color)) return false;
  double whole = roundHalfEven(color);
  // Two's complement & 15 is the modulo for negatives too.
  if (std::fabs(whole) < 1e9)
    index = static_cast<uint8_t>(static_cast<int64_t>(whole) & 15);
  else
    index = static_cast<uint8_t>(static_cast<int64_t>(std::fmod(whole, 16.0) + 16) & 15);
  return true;
}

// Whole pixel, with infinite and huge values held at +-limit; NaN has none.
inline bool wholePixel(double v, int64_t limit, int64_t& out) {
  if (std::isnan(v)) return false;
  double l = static_cast<double>(limit);
  v = v < -l ? -l : v > l ? l : v;
  out = static_cast<int64_t>(roundHalfEven(v));
  return true;
}

// The two corners of a rectangle or the ends of a segment, (x1, y1, x2, y2), as
// whole pixels held at +-limit; false when any of them is NaN.
inline bool wholeCorners(float x1, float y1, float x2, float y2, int64_t limit, int64_t (&out)[4]) {
  return wholePixel(x1, limit, out[0]) && wholePixel(y1, limit, out[1]) && wholePixel(x2, limit, out[2]) &&
         wholePixel(y2, limit, out[3]);
}

}  // namespace screen_rounding

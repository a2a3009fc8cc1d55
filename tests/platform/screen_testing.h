#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/screen.h"

// Small helpers for the screen tests.
namespace screen_testing {

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Pixel = std::pair<int, int>;  // x, y

inline std::vector<uint8_t> snapshot(const Screen& s) {
  std::vector<uint8_t> v;
  v.reserve(Screen::kWidth * Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) v.insert(v.end(), s.row(y), s.row(y) + Screen::kWidth);
  return v;
}

// Every pixel that is not 0.
inline std::set<Pixel> litPixels(const Screen& s) {
  std::set<Pixel> lit;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if (s.at(x, y)) lit.insert({x, y});
  return lit;
}

inline int countColor(const Screen& s, int color) {
  int n = 0;
  for (int y = 0; y < Screen::kHeight; ++y) n += static_cast<int>(std::count(s.row(y), s.row(y) + Screen::kWidth, color));
  return n;
}

}  // namespace screen_testing

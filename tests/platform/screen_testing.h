#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "tests/support/screen_checks.h"

// Small helpers for the screen tests.
namespace screen_testing {

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Pixel = std::pair<int, int>;  // x, y

// Every pixel that is not 0.
inline std::set<Pixel> litPixels(const Screen& s) {
  std::set<Pixel> lit;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if (s.at(x, y)) lit.insert({x, y});
  return lit;
}

}  // namespace screen_testing

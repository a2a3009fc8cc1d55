#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

// Pixel checks shared by the test programs.

using Pixels = std::vector<uint8_t>;

// Every pixel, row by row: for comparing whole screens.
inline Pixels copyScreen(const Screen& s) {
  Pixels out;
  out.reserve(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) out.insert(out.end(), s.row(y), s.row(y) + Screen::kWidth);
  return out;
}

// Pixels of one colour in a rectangle (corners inclusive), the whole screen by default.
inline int countColor(const Screen& s, int color, int x1 = 0, int y1 = 0, int x2 = Screen::kWidth - 1,
                      int y2 = Screen::kHeight - 1) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.at(x, y) == color;
  return n;
}

// True when the two screens agree on every pixel of the rectangle (corners inclusive).
inline bool sameRect(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

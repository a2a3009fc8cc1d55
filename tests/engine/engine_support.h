#pragma once

#include <cstdint>
#include <vector>

#include "core/program.h"
#include "platform/screen.h"
#include "tests/support/screen_checks.h"

// Vector fields are x1, x2, y1, y2; this takes them as two points.
inline Vector from(float x1, float y1, float x2, float y2) { return Vector{x1, x2, y1, y2}; }

inline void setElement(Program& p, const std::vector<Vector>& vectors) {
  p.elementCount = static_cast<int16_t>(vectors.size());
  for (std::size_t i = 0; i < vectors.size(); ++i) p.elementVectors[i + 1] = vectors[i];
}

inline void setContour(Program& p, const std::vector<Vector>& vectors) {
  p.contourCount = static_cast<int16_t>(vectors.size());
  for (std::size_t i = 0; i < vectors.size(); ++i) p.contourVectors[i + 1] = vectors[i];
}

// A Koch-type element, already normalised: width 60, four vectors.
inline std::vector<Vector> kochElement() {
  return {from(0, 0, 20, 0), from(20, 0, 30, -20), from(30, -20, 40, 0), from(40, 0, 60, 0)};
}

inline int litPixels(const Screen& s) { return Screen::kWidth * Screen::kHeight - countColor(s, 0); }

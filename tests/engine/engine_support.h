#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/state/program.h"
#include "engine/expand.h"
#include "engine/normalise.h"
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

// Builds the element (screen coordinates) on every contour vector in turn, as
// the execute command does, with the kernels given.
inline void buildOnContour(Program& p, const std::vector<Vector>& element, const std::vector<Vector>& contour,
                           int16_t passes, const KernelSet& kernels) {
  setElement(p, element);
  setContour(p, contour);
  normaliseElement(p);
  for (int i = 1; i <= p.contourCount; ++i) {
    p.fractalVectors[1] = p.contourVectors[i];
    expandFractalWith(p, p.elementCount, passes, kernels);
  }
  restoreElement(p);
}

// The same build: usageMark and the count, every slot bit for bit (NaN payloads
// included, the unused slots too) and every pixel.
inline void expectSameFractal(const Program& got, const Program& want) {
  EXPECT_EQ(got.usageMark, want.usageMark);
  EXPECT_EQ(got.fractalCount, want.fractalCount);
  EXPECT_EQ(std::memcmp(got.fractalVectors.data(), want.fractalVectors.data(),
                        sizeof(Vector) * got.fractalVectors.size()),
            0);
  int differentRows = 0;
  for (int y = 0; y < Screen::kHeight; ++y)
    differentRows += std::memcmp(got.sv.screen().row(y), want.sv.screen().row(y), Screen::kWidth) != 0;
  EXPECT_EQ(differentRows, 0);
}

// A Koch-type element, already normalised: width 60, four vectors.
inline std::vector<Vector> kochElement() {
  return {from(0, 0, 20, 0), from(20, 0, 30, -20), from(30, -20, 40, 0), from(40, 0, 60, 0)};
}

inline int litPixels(const Screen& s) { return Screen::kWidth * Screen::kHeight - countColor(s, 0); }

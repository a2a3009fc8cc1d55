#include "engine/expand.h"

#include <algorithm>
#include <cmath>

#include "core/program.h"
#include "engine/expand_passes.h"

namespace {

using Passes = int (*)(Program&, int, int, float, bool&);

// Screens take finite coordinates only; a line that ran off to infinity or NaN
// cannot be drawn and is skipped.
bool drawable(const Vector& v) {
  return std::isfinite(v.x1) && std::isfinite(v.x2) && std::isfinite(v.y1) && std::isfinite(v.y2);
}

void runExpansion(Program& p, int elementCount, int iterationCount, Passes passes) {
  p.usageMark = 0;
  if (elementCount < 1 || elementCount > kElementCapacity) return;
  const float w = elementWidth(p, elementCount);
  // Width 0 would scale by 1 / 0: no element to build with.
  if (!(w > 0) || !std::isfinite(w)) {
    p.fractalCount = 1;
    return;
  }
  bool capped = false;
  const int n = passes(p, elementCount, iterationCount, w, capped);
  drawFractal(p, n, w);
  p.fractalCount = static_cast<int16_t>(n);
  p.usageMark = capped ? 1.0f : static_cast<float>(n);
}

}  // namespace

void drawFractal(Program& p, int n, float w) {
  for (int i = 1; i <= n; ++i) {
    const Vector& v = p.fractalVectors[i];
    if (drawable(v)) p.sv.line(v.x1, v.y1, v.x2, v.y2, static_cast<float>(fractalColor(i, w)));
  }
}

float elementWidth(const Program& p, int elementCount) {
  const auto& e = p.elementVectors;
  float minX = e[1].x1, maxX = e[1].x1;
  for (int i = 1; i <= elementCount; ++i) {
    minX = std::min({minX, e[i].x1, e[i].x2});
    maxX = std::max({maxX, e[i].x1, e[i].x2});
  }
  return static_cast<float>(static_cast<double>(maxX) - minX);
}

int fractalColor(int index, float w) {
  return static_cast<int>(std::nearbyint(std::fabs(std::sin(index / static_cast<double>(w))) * 14 + 1));
}

void expandFractal(Program& p, const int16_t& elementCount, const int16_t& iterationCount) {
  runExpansion(p, elementCount, iterationCount, fastPasses);
}

void expandFractalReference(Program& p, const int16_t& elementCount, const int16_t& iterationCount) {
  runExpansion(p, elementCount, iterationCount, referencePasses);
}

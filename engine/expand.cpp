#include "engine/expand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  p.sv.buildProgress(0, iterationCount);
  drawFractal(p, n, w);
  p.fractalCount = static_cast<int16_t>(n);
  p.usageMark = capped ? 1.0f : static_cast<float>(n);
}

}  // namespace

void drawFractal(Program& p, int n, float w) {
  ColorWalk walk(w);
  constexpr int kBatch = 256;
  uint8_t colors[kBatch];
  for (int first = 1; first <= n; first += kBatch) {
    const int count = std::min(kBatch, n - first + 1);
    walk.fill(colors, count);
    for (int k = 0; k < count; ++k) {
      const Vector& v = p.fractalVectors[first + k];
      if (drawable(v)) p.sv.line(v.x1, v.y1, v.x2, v.y2, colors[k]);
    }
  }
}

// Stepping is used while index / w stays small enough (w >= 0.5) for the
// stepped angle to follow the rounded quotient closely; a fresh sine every 32
// indices keeps the drift below 1e-13, far inside the margin of 1e-7 to a
// rounding boundary at which the exact colour is taken instead.
ColorWalk::ColorWalk(float w) : w_(w), stepping_(w >= 0.5f) {
  if (stepping_) {
    sinStep_ = std::sin(1.0 / w);
    cosStep_ = std::cos(1.0 / w);
  }
}

void ColorWalk::fill(uint8_t* out, int count) {
  if (!stepping_) {
    for (int k = 0; k < count; ++k) out[k] = static_cast<uint8_t>(fractalColor(++index_, w_));
    return;
  }
  int index = index_;
  double sine = sin_, cosine = cos_;
  for (int k = 0; k < count; ++k) {
    ++index;
    if (index % 32 == 1) {
      const double x = index / static_cast<double>(w_);
      sine = std::sin(x);
      cosine = std::cos(x);
    } else {
      const double s = sine * cosStep_ + cosine * sinStep_;
      cosine = cosine * cosStep_ - sine * sinStep_;
      sine = s;
    }
    // v lies in [1, 15]: truncation is the floor.
    const double v = std::fabs(sine) * 14 + 1;
    const int whole = static_cast<int>(v);
    const double fraction = v - whole;
    int color = fraction > 0.5 ? whole + 1 : whole;
    if (std::fabs(fraction - 0.5) < 1e-7) color = fractalColor(index, w_);
    out[k] = static_cast<uint8_t>(color);
  }
  index_ = index;
  sin_ = sine;
  cos_ = cosine;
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

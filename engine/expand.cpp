#include "engine/expand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/state/program.h"
#include "engine/expand_passes.h"
#include "engine/kernel_registry.h"
#include "platform/screen_lines.h"

namespace {

void runExpansion(Program& p, int elementCount, int iterationCount, const KernelSet& kernels) {
  p.usageMark = 0;
  if (elementCount < 1 || elementCount > kElementCapacity) return;
  const float w = elementWidth(p, elementCount);
  // Width 0 would scale by 1 / 0: no element to build with.
  if (!(w > 0) || !std::isfinite(w)) {
    p.fractalCount = 1;
    return;
  }
  bool capped = false;
  const int n = passesOf(kernels, p, elementCount, iterationCount, w, capped);
  p.sv.buildProgress(0, iterationCount);
  drawFractal(p, n, w, kernels);
  p.fractalCount = static_cast<int16_t>(n);
  p.usageMark = capped ? 1.0f : static_cast<float>(n);
}

}  // namespace

void drawFractal(Program& p, int n, float w, const KernelSet& kernels) {
  // The colours of the whole build at once, then the lines in batches, with one
  // break check a batch (nothing between two checks can raise a break).
  std::array<uint8_t, kFractalCapacity> colors;
  n = std::clamp(n, 0, kFractalCapacity);
  ColorWalk(w, kernels.colorSteps).fill(colors.data(), n);
  constexpr int kBatch = 512;
  for (int first = 1; first <= n; first += kBatch) {
    p.sv.checkBreak();
    const Vector* lines = &p.fractalVectors[static_cast<std::size_t>(first)];
    const int count = std::min(kBatch, n - first + 1);
    p.sv.screen().finiteLines(lines, &colors[first - 1u], count);
    // Kept as drawn, for a host to save; a break stops both at the same line.
    p.sv.drawing().add(lines, &colors[first - 1u], count);
  }
}

// Stepping is used while index / w stays small enough (w >= 0.5) for the
// stepped angle to follow the rounded quotient closely; a fresh sine every
// kFresh indices (each of the four chains steps at most 127 times, each step a
// rotation that keeps its rounding errors from growing) keeps the drift below
// 1e-13, far inside the margin of 1e-7 to a rounding boundary at which the exact
// colour is taken instead. The colours stepped in between need not match any
// other arithmetic bit for bit: only the margin matters.
ColorWalk::ColorWalk(float w, ColorSteps steps) : w_(w), steps_(steps), stepping_(w >= 0.5f) {
  if (!stepping_) return;
  for (int k = 0; k < 4; ++k) {
    sinChain_[k] = std::sin(k / static_cast<double>(w));
    cosChain_[k] = std::cos(k / static_cast<double>(w));
  }
  sinStep_ = std::sin(4 / static_cast<double>(w));
  cosStep_ = std::cos(4 / static_cast<double>(w));
}

void ColorWalk::nextBlock() {
  blockStart_ += kFresh;
  used_ = 0;
  if (!stepping_) {
    for (int k = 0; k < kFresh; ++k) block_[k] = static_cast<uint8_t>(fractalColor(blockStart_ + k, w_));
    return;
  }
  const double x = blockStart_ / static_cast<double>(w_);
  const double s0 = std::sin(x), c0 = std::cos(x);
  double sine[4], cosine[4];
  for (int k = 0; k < 4; ++k) {
    sine[k] = s0 * cosChain_[k] + c0 * sinChain_[k];
    cosine[k] = c0 * cosChain_[k] - s0 * sinChain_[k];
  }
  uint8_t ties[kFresh];
  steps_(sine, cosine, sinStep_, cosStep_, kFresh, block_, ties);
  for (int at = 0; at < kFresh; at += 8) {
    uint64_t eight;
    std::memcpy(&eight, ties + at, sizeof eight);
    if (eight == 0) [[likely]]
      continue;
    for (int k = at; k < at + 8; ++k)
      if (ties[k]) block_[k] = static_cast<uint8_t>(fractalColor(blockStart_ + k, w_));
  }
}

void ColorWalk::fill(uint8_t* out, int count) {
  while (count > 0) {
    if (used_ == kFresh) nextBlock();
    const int take = std::min(count, kFresh - used_);
    std::copy_n(block_ + used_, take, out);
    used_ += take;
    out += take;
    count -= take;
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

int passesOf(const KernelSet& kernels, Program& p, int elementCount, int iterationCount, float w, bool& capped) {
  return kernels.plain() ? plainPasses(p, elementCount, iterationCount, w, capped)
                         : fastPasses(p, elementCount, iterationCount, w, capped, kernels.passes);
}

void expandFractal(Program& p, const int16_t& elementCount, const int16_t& iterationCount) {
  runExpansion(p, elementCount, iterationCount, activeKernelSet());
}

void expandFractalWith(Program& p, const int16_t& elementCount, const int16_t& iterationCount,
                       const KernelSet& kernels) {
  runExpansion(p, elementCount, iterationCount, kernels);
}

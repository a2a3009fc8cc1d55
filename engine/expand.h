#pragma once

#include <cstdint>

#include "engine/kernel_registry.h"

struct Program;

// Replaces fractalVectors[1] by the fractal, pass after pass, and draws it,
// with the kernels of activeKernelSet() (engine/kernel_registry.h).
// An element of width 0 (or of no finite width) is refused: slot 1 stays as it
// is, nothing is drawn and usageMark stays 0. Lines with a coordinate that is
// not finite are skipped when drawing.
void expandFractal(Program& p, const int16_t& elementCount, const int16_t& iterationCount);
// The same build with the kernels given: every set gives the same bits.
void expandFractalWith(Program& p, const int16_t& elementCount, const int16_t& iterationCount,
                       const KernelSet& kernels);

// Draws slots 1 to n, each in the colour of its index; slots with a coordinate
// that is not finite are skipped.
void drawFractal(Program& p, int n, float w, const KernelSet& kernels = activeKernelSet());

// maxX - minX over every x1 and x2 of elementVectors 1 to elementCount.
float elementWidth(const Program& p, int elementCount);
// |sin(index / w)| * 14 + 1, rounded halves to even.
int fractalColor(int index, float w);

// The colours of indices 1, 2, 3, ... in turn, each equal to fractalColor, with a
// sine of its own only every kFresh indices or next to a rounding boundary: in
// between, four interleaved chains step on by the angle-sum formulas, with the
// colour steps given.
class ColorWalk {
 public:
  explicit ColorWalk(float w, ColorSteps steps = activeKernelSet().colorSteps);
  // The colours of the next count indices.
  void fill(uint8_t* out, int count);

  static constexpr int kFresh = 512;

 private:
  void nextBlock();

  float w_;
  ColorSteps steps_;
  bool stepping_;
  int blockStart_ = 1 - kFresh;  // first index of the block in block_
  int used_ = kFresh;            // colours of block_ already handed out
  uint8_t block_[kFresh] = {};
  double sinChain_[4] = {}, cosChain_[4] = {};  // turns by 0, 1, 2 and 3 indices
  double sinStep_ = 0, cosStep_ = 1;            // the turn by 4 indices
};

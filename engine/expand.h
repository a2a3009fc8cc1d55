#pragma once

#include <cstdint>

struct Program;

// Replaces fractalVectors[1] by the fractal, pass after pass, and draws it.
// An element of width 0 (or of no finite width) is refused: slot 1 stays as it
// is, nothing is drawn and usageMark stays 0. Lines with a coordinate that is
// not finite are skipped when drawing.
void expandFractal(Program& p, const int16_t& elementCount, const int16_t& iterationCount);

// The same build by plain evaluation of every copy, the way the steps read. It
// is the yardstick that the fast build must match bit for bit.
void expandFractalReference(Program& p, const int16_t& elementCount, const int16_t& iterationCount);

// The passes a build runs: the fast ones (in the vector unit where the processor
// has one), the fast ones with their portable scalar kernels, or the plain ones.
enum class BuildPasses { Fast, FastScalar, Plain };
void expandFractalWith(Program& p, const int16_t& elementCount, const int16_t& iterationCount, BuildPasses passes);

// Draws slots 1 to n, each in the colour of its index; slots with a coordinate
// that is not finite are skipped.
void drawFractal(Program& p, int n, float w);

// maxX - minX over every x1 and x2 of elementVectors 1 to elementCount.
float elementWidth(const Program& p, int elementCount);
// |sin(index / w)| * 14 + 1, rounded halves to even.
int fractalColor(int index, float w);

// The walk's inner steps: four chains of sines and cosines (index k of the four
// at sine[k], cosine[k]) turned on by the step's angle after each use, count
// (a multiple of 4) indices in turn, chain at % 4 giving index at. colors gets
// the whole part of |sine| * 14 + 1.5, ties 1 where that lies within 1e-7 of a
// whole number (there the exact colour must be taken), else 0.
void colorSteps(const double* sine, const double* cosine, double sinStep, double cosStep, int count,
                uint8_t* colors, uint8_t* ties);

// The colours of indices 1, 2, 3, ... in turn, each equal to fractalColor, with a
// sine of its own only every kFresh indices or next to a rounding boundary: in
// between, four interleaved chains step on by the angle-sum formulas (in the
// vector unit where there is one).
class ColorWalk {
 public:
  explicit ColorWalk(float w);
  // The colours of the next count indices.
  void fill(uint8_t* out, int count);

  static constexpr int kFresh = 512;

 private:
  void nextBlock();

  float w_;
  bool stepping_;
  int blockStart_ = 1 - kFresh;  // first index of the block in block_
  int used_ = kFresh;            // colours of block_ already handed out
  uint8_t block_[kFresh] = {};
  double sinChain_[4] = {}, cosChain_[4] = {};  // turns by 0, 1, 2 and 3 indices
  double sinStep_ = 0, cosStep_ = 1;            // the turn by 4 indices
};

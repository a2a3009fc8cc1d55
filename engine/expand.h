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

// Draws slots 1 to n, each in the colour of its index.
void drawFractal(Program& p, int n, float w);

// maxX - minX over every x1 and x2 of elementVectors 1 to elementCount.
float elementWidth(const Program& p, int elementCount);
// |sin(index / w)| * 14 + 1, rounded halves to even.
int fractalColor(int index, float w);

// The colours of indices 1, 2, 3, ... in turn, each equal to fractalColor, with a
// sine of its own only every few indices or next to a rounding boundary: in
// between, the sine and cosine step on by the angle-sum formulas.
class ColorWalk {
 public:
  explicit ColorWalk(float w);
  // The colours of the next count indices.
  void fill(uint8_t* out, int count);

 private:
  float w_;
  bool stepping_;
  int index_ = 0;
  double sin_ = 0, cos_ = 1, sinStep_ = 0, cosStep_ = 1;
};

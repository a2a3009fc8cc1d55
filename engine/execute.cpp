#include "engine/execute.h"

#include <algorithm>

#include "core/state/program.h"
#include "engine/expand.h"
#include "engine/normalise.h"

namespace {

Drawing::Segment plainSegment(const Vector& v) { return Drawing::Segment{v.x1, v.y1, v.x2, v.y2}; }

// What a host needs to build this figure again, as plain numbers.
Drawing::Figure figureOf(const Program& p, int contours) {
  Drawing::Figure figure;
  for (int i = 1; i <= std::min<int>(p.elementCount, kElementCapacity); ++i)
    figure.element.push_back(plainSegment(p.elementVectors[i]));
  for (int i = 1; i <= contours; ++i) figure.contour.push_back(plainSegment(p.contourVectors[i]));
  figure.iterations = p.iterationCount;
  return figure;
}

}  // namespace

void executeFractal(Program& p, float& built) {
  p.sv.clearScreen();
  if (p.elementCount < 1) {
    p.sv.setTextColor(4);
    p.sv.printLine("Reikia nusipiesti fraktalo elementa.");
    return;
  }
  const int contours = std::min<int>(p.contourCount, kContourCapacity);
  p.sv.drawing().begin(figureOf(p, contours), static_cast<std::size_t>(contours) * kFractalCapacity);
  normaliseElement(p);
  // Each contour vector is built by itself from slot 1, onto the same screen.
  for (int i = 1; i <= contours; ++i) {
    p.fractalVectors[1] = p.contourVectors[i];
    expandFractal(p, p.elementCount, p.iterationCount);
  }
  restoreElement(p);
  built = 1;
}

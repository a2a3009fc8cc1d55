#include "engine/execute.h"

#include <algorithm>

#include "core/state/program.h"
#include "engine/expand.h"
#include "engine/normalise.h"

void executeFractal(Program& p, float& built, std::string_view noElement) {
  p.sv.clearScreen();
  if (p.elementCount < 1) {
    p.sv.setTextColor(4);
    p.sv.printLine(noElement);
    return;
  }
  normaliseElement(p);
  // Each contour vector is built by itself from slot 1, onto the same screen.
  const int contours = std::min<int>(p.contourCount, kContourCapacity);
  for (int i = 1; i <= contours; ++i) {
    p.fractalVectors[1] = p.contourVectors[i];
    expandFractal(p, p.elementCount, p.iterationCount);
  }
  restoreElement(p);
  built = 1;
}

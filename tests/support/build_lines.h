#pragma once

#include <cmath>
#include <vector>

#include "core/state/program.h"
#include "engine/expand.h"
#include "engine/normalise.h"
#include "platform/drawing.h"
#include "tests/support/headless.h"

// A Koch element as drawn on the work screen, and a contour of three vectors.
inline std::vector<Vector> screenKoch() {
  return {Vector{70, 150, 250, 250}, Vector{150, 190, 250, 190}, Vector{190, 230, 190, 250}, Vector{230, 310, 250, 250}};
}
inline std::vector<Vector> threeContour() {
  return {Vector{105, 305, 395, 405}, Vector{305, 395, 405, 205}, Vector{395, 105, 205, 395}};
}

// What a build of `element` (screen coordinates) over `contour` draws, worked
// out apart from the program's own record: each contour vector built by
// itself in a program of its own, then its finite slots in order, each in the
// colour of its index.
inline std::vector<Drawing::Line> buildLines(const std::vector<Vector>& element, const std::vector<Vector>& contour,
                                             int16_t passes) {
  std::vector<Drawing::Line> lines;
  for (const Vector& start : contour) {
    Headless h;
    Program& p = h.p;
    p.elementCount = static_cast<int16_t>(element.size());
    for (std::size_t i = 0; i < element.size(); ++i) p.elementVectors[i + 1] = element[i];
    normaliseElement(p);
    const float w = elementWidth(p, p.elementCount);
    p.fractalVectors[1] = start;
    expandFractal(p, p.elementCount, passes);
    for (int i = 1; i <= p.fractalCount; ++i) {
      const Vector& v = p.fractalVectors[static_cast<std::size_t>(i)];
      if (!(std::isfinite(v.x1) && std::isfinite(v.x2) && std::isfinite(v.y1) && std::isfinite(v.y2))) continue;
      lines.push_back(Drawing::Line{Drawing::Segment{v.x1, v.y1, v.x2, v.y2},
                                    static_cast<uint8_t>(fractalColor(i, w) & 15)});
    }
  }
  return lines;
}

// Puts the figure in place for the execute command.
inline void setFigure(Program& p, const std::vector<Vector>& element, const std::vector<Vector>& contour,
                      int16_t passes) {
  p.elementCount = static_cast<int16_t>(element.size());
  for (std::size_t i = 0; i < element.size(); ++i) p.elementVectors[i + 1] = element[i];
  p.contourCount = static_cast<int16_t>(contour.size());
  for (std::size_t i = 0; i < contour.size(); ++i) p.contourVectors[i + 1] = contour[i];
  p.iterationCount = passes;
}

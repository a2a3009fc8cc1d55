#include "editor/arrows.h"

#include <algorithm>
#include <cmath>

#include "core/state/program.h"
#include "editor/rubber_band.h"

namespace {

float shifted(float v, int by) { return static_cast<float>(static_cast<double>(v) + by); }

}  // namespace

ArrowHead arrowHead(float x1, float y1, float x2, float y2) {
  const float dx = static_cast<float>(static_cast<double>(x2) - x1);
  const float dy = static_cast<float>(static_cast<double>(y2) - y1);
  const float len = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  const float ux = static_cast<float>(static_cast<double>(dx) / len);
  const float uy = static_cast<float>(static_cast<double>(dy) / len);
  const double backX = static_cast<double>(len) * ux / 10;   // along the shaft, x
  const double backY = static_cast<double>(len) * uy / 10;  // along the shaft, y
  const double sideX = static_cast<double>(len) * uy / 20;  // across the shaft
  const double sideY = static_cast<double>(len) * ux / 20;
  ArrowHead head;
  head.bx = static_cast<float>(x2 - backX);
  head.by = static_cast<float>(y2 - backY);
  head.px = static_cast<float>(x2 - backX + sideX);
  head.py = static_cast<float>(y2 - backY - sideY);
  head.qx = static_cast<float>(x2 - backX - sideX);
  head.qy = static_cast<float>(y2 - backY + sideY);
  return head;
}

// The screen rounds the colour to the nearest whole index.
void drawThickLine(Program& p, float x1, float y1, float x2, float y2, float c) {
  Services& sv = p.sv;
  sv.line(x1, y1, x2, y2, c);
  sv.line(x1, shifted(y1, 1), x2, shifted(y2, 1), c);
  sv.line(x1, shifted(y1, -1), x2, shifted(y2, -1), c);
  sv.line(shifted(x1, 1), y1, shifted(x2, 1), y2, c);
  sv.line(shifted(x1, -1), y1, shifted(x2, -1), y2, c);
}

void drawArrow(Program& p, float x1, float y1, float x2, float y2) {
  if (x1 == x2 && y1 == y2) return;
  const ArrowHead head = arrowHead(x1, y1, x2, y2);
  drawThickLine(p, x1, y1, x2, y2, 1);
  // The first of these paints the last tenth of the shaft over.
  drawThickLine(p, head.bx, head.by, x2, y2, 11);
  drawThickLine(p, head.px, head.py, x2, y2, 11);
  drawThickLine(p, head.qx, head.qy, x2, y2, 11);
  Services& sv = p.sv;
  sv.circle(x1, y1, 2, 1);
  sv.circle(x1, y1, 1, 14);
  sv.circle(x2, y2, 2, 1);
  sv.circle(x2, y2, 1, 14);
}

void drawContour(Program& p) {
  const int count = std::min<int>(p.contourCount, kContourCapacity);
  for (int i = 1; i <= count; ++i) {
    const Vector& v = p.contourVectors[i];
    float bandCount = 0;  // the dotted shaft stays: its count is not needed
    drawRubberBand(p, v.x1, v.y1, v.x2, v.y2, bandCount);
    // A vector of length 0 has no direction, hence no head.
    if (v.x1 == v.x2 && v.y1 == v.y2) continue;
    const ArrowHead head = arrowHead(v.x1, v.y1, v.x2, v.y2);
    p.sv.line(head.bx, head.by, v.x2, v.y2, 14);
    p.sv.line(head.px, head.py, v.x2, v.y2, 14);
    p.sv.line(head.qx, head.qy, v.x2, v.y2, 14);
  }
}

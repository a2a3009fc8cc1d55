#include "editor/grid_window.h"

#include <cmath>

#include "core/state/frames.h"
#include "core/state/program.h"

namespace {

// The window's far edge stays at 450 whatever the cell size.
constexpr float kWindowEdge = 450;

// The single-precision 0.1 is a little above one tenth, which pushes a coordinate
// lying exactly on a boundary (18 with cells of 20) into the higher cell.
double cellIndex(float v, float step) { return std::floor(static_cast<double>(v) / step + static_cast<double>(0.1f)); }

void drawCell(Program& p, float cx, float cy, float h) {
  Services& sv = p.sv;
  const float step = p.gridStep;
  sv.filledBox(static_cast<float>(cx - h), static_cast<float>(cy - h), static_cast<float>(cx + h),
               static_cast<float>(cy + h), 7);
  // The scribble starts where the filled box left the current point: its second corner.
  for (int segment = 0; segment < 5; ++segment) {
    const float r1 = sv.rnd();
    const float r2 = sv.rnd();
    const float r3 = sv.rnd();
    const float x = static_cast<float>(static_cast<double>(cx) - h + static_cast<double>(r1) * (step - 2.0));
    const float y = static_cast<float>(static_cast<double>(cy) - h + static_cast<double>(r2) * (step - 2.0));
    const float color = static_cast<float>(std::nearbyint(static_cast<double>(r3) * 14 + 1));
    sv.lineFromCurrent(x, y, color);
  }
  for (int k = 0; k <= 10; k += 2) {
    sv.box(static_cast<float>(cx - h + k), static_cast<float>(cy - h + k), static_cast<float>(cx + h - k),
           static_cast<float>(cy + h - k), 2);
  }
  sv.box(static_cast<float>(cx - h), static_cast<float>(cy - h), static_cast<float>(cx + h),
         static_cast<float>(cy + h), 8);
}

}  // namespace

void drawElementWindow(Program& p) {
  const float step = p.gridStep;
  const float h = step / 2;
  for (float cx = step; cx <= kWindowEdge; cx = cx + step) {
    for (float cy = step; cy <= kWindowEdge; cy = cy + step) drawCell(p, cx, cy, h);
  }
  raisedFrame(p, h, h, kWindowEdge, kWindowEdge);
}

void snapToCellIndex(const Program& p, float px, float py, float& gx, float& gy) {
  gx = static_cast<float>(cellIndex(px, p.gridStep));
  gy = static_cast<float>(cellIndex(py, p.gridStep));
}

void snapToNode(const Program& p, float& x, float& y) {
  const double step = p.gridStep;
  x = static_cast<float>(step * cellIndex(x, p.gridStep) + step / 2);
  y = static_cast<float>(step * cellIndex(y, p.gridStep) + step / 2);
}

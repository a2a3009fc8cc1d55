#include "editor/input_vector.h"

#include <array>
#include <cmath>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "editor/arrows.h"
#include "editor/grid_window.h"
#include "editor/rubber_band.h"

namespace {

constexpr int kIdlePoints = 20;
// Only the element window (22 cells across) has the animation and the clock; the
// contour editor (63 cells) has neither.
constexpr float kAnimatedBelowCells = 30;
constexpr float kErasedBelowCells = 50;

// The idle points, indices 1 to 20 as the rest of the program counts.
struct IdlePoints {
  std::array<float, kIdlePoints + 1> pointX{}, pointY{};
  std::array<float, kIdlePoints + 1> stepX{}, stepY{};
  std::array<float, kIdlePoints + 1> shownX{}, shownY{};
  std::array<float, kIdlePoints + 1> pointColor{};
};

// +0.25 when floor(r * 9) is even, -0.25 when it is odd.
float randomStep(Services& sv) {
  const double turns = std::floor(static_cast<double>(sv.rnd()) * 9);
  return static_cast<float>(std::pow(-1.0, turns) / 4);
}

void startIdlePoints(Services& sv, IdlePoints& d) {
  for (int i = 1; i <= kIdlePoints; ++i) {
    d.stepX[i] = randomStep(sv);
    d.stepY[i] = randomStep(sv);
    d.pointX[i] = static_cast<float>(static_cast<double>(sv.rnd()) * 50 + 550);
    d.pointY[i] = static_cast<float>(static_cast<double>(sv.rnd()) * 50 + 350);
    d.shownX[i] = d.pointX[i];
    d.shownY[i] = d.pointY[i];
    d.pointColor[i] = static_cast<float>(std::floor(static_cast<double>(sv.rnd()) * 14) + 1);
  }
}

float plus(float v, double d) { return static_cast<float>(static_cast<double>(v) + d); }

// One pass of the animation: bounce off anything not black (the screen's edge reads
// -1), move, and show the point only while the mouse is over the inner cells.
void moveIdlePoints(Services& sv, IdlePoints& d, bool visible) {
  for (int i = 1; i <= kIdlePoints; ++i) {
    float& x = d.pointX[i];
    float& y = d.pointY[i];
    if (sv.pixel(plus(x, 1), y) != 0 || sv.pixel(plus(x, -1), y) != 0) d.stepX[i] = -d.stepX[i];
    if (sv.pixel(x, plus(y, 1)) != 0 || sv.pixel(x, plus(y, -1)) != 0) d.stepY[i] = -d.stepY[i];
    x = plus(x, d.stepX[i]);
    y = plus(y, d.stepY[i]);
    sv.setPixel(d.shownX[i], d.shownY[i], 0);
    if (visible) {
      sv.setPixel(x, y, d.pointColor[i]);
      d.shownX[i] = x;
      d.shownY[i] = y;
    }
  }
}

void eraseIdlePoints(Services& sv, const IdlePoints& d) {
  for (int i = 1; i <= kIdlePoints; ++i) sv.setPixel(d.shownX[i], d.shownY[i], 0);
}

bool overInnerCells(float gx, float gy, float cellsX, float cellsY) {
  return 1 < gx && gx < cellsX - 1 && 1 < gy && gy < cellsY - 1;
}

bool insideGrid(float gx, float gy, float cellsX, float cellsY) {
  return 1 <= gx && gx <= cellsX && 1 <= gy && gy <= cellsY;
}

}  // namespace

void showClock(Program& p) {
  Services& sv = p.sv;
  const float t1 = static_cast<float>(sv.timer());
  const float t2 = static_cast<float>(sv.timer());
  if (std::fabs(std::floor(static_cast<double>(t1)) - t2) < static_cast<double>(0.1f)) {
    sv.locate(28, 65);
    sv.setTextColor(9);
    sv.print(sv.timeOfDay());
  }
}

void inputVector(Program& p, float& buttons, std::string& keyText, float& x1, float& y1, float& x2, float& y2,
                 float cellsX, float cellsY, float& status) {
  Services& sv = p.sv;
  status = 0;
  IdlePoints idle;
  startIdlePoints(sv, idle);
  float mx = 0, my = 0, gx = 0, gy = 0;
  float bandCount = 0;
  const bool animated = cellsX < kAnimatedBelowCells;

  do {
    mouseShow(p);
    mouseRead(p, buttons, mx, my);
    keyText = sv.keyPoll();
    if (animated) {
      showClock(p);
      snapToCellIndex(p, mx, my, gx, gy);
      moveIdlePoints(sv, idle, overInnerCells(gx, gy, cellsX, cellsY));
    }
  } while (buttons == 0 && keyText.empty());

  if (cellsX < kErasedBelowCells) eraseIdlePoints(sv, idle);
  snapToCellIndex(p, mx, my, gx, gy);
  if (!(buttons == 1 && insideGrid(gx, gy, cellsX, cellsY))) return;

  x1 = mx;
  y1 = my;
  snapToNode(p, x1, y1);
  const float limitX = static_cast<float>(static_cast<double>(cellsX) * p.gridStep);
  const float limitY = static_cast<float>(static_cast<double>(cellsY) * p.gridStep);
  do {
    // Wait for a change, so the band is redrawn only when there is something new.
    // A key that came with the press ends every wait at once.
    do {
      mouseShow(p);
      mouseRead(p, buttons, mx, my);
      if (animated) showClock(p);
    } while (mx == x2 && my == y2 && buttons != 0 && keyText.empty());
    x2 = mx;
    y2 = my;
    if (x2 > limitX) x2 = limitX;
    if (y2 > limitY) y2 = limitY;
    mouseHide(p);
    restoreRubberBand(p, bandCount);
    drawRubberBand(p, x1, y1, x2, y2, bandCount);
  } while (buttons != 0 && keyText.empty());

  restoreRubberBand(p, bandCount);
  snapToNode(p, x2, y2);
  if (x2 != x1 || y2 != y1) drawArrow(p, x1, y1, x2, y2);
  status = 1;
}

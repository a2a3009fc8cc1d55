#include "editor/contour_editor.h"

#include <cstdint>
#include <string>

#include "core/state/figure_words.h"
#include "core/state/frames.h"
#include "core/state/mouse.h"
#include "core/state/program.h"
#include "editor/arrows.h"
#include "editor/input_vector.h"
#include "platform/shown_screen.h"

namespace {

constexpr float kCellsX = 63;
constexpr float kCellsY = 47;
constexpr float kFineStep = 10;
constexpr float kWorkScreenStep = 20;
// The coarse lines lie on every fifth cell border; their loops stop at fixed bounds.
constexpr int kCoarseCells = 5;
constexpr float kCoarseLastX = 630;
constexpr float kCoarseLastY = 470;

float at(double v) { return static_cast<float>(v); }

// Cells are centred on multiples of the step: with step 10 the first spans 5 to 15 and the last
// column ends at 635.
void drawFineGrid(Program& p) {
  const float step = p.gridStep;
  const double h = step / 2.0;
  for (float cx = step; cx <= at(kCellsX * step); cx = at(static_cast<double>(cx) + step)) {
    for (float cy = step; cy <= at(kCellsY * step); cy = at(static_cast<double>(cy) + step)) {
      p.sv.filledBox(at(cx - h), at(cy - h), at(cx + h), at(cy + h), 8);
      p.sv.box(at(cx - h), at(cy - h), at(cx + h), at(cy + h), 7);
    }
  }
}

void drawCoarseGrid(Program& p) {
  const float step = p.gridStep;
  const double coarse = kCoarseCells * static_cast<double>(step);
  const double h = coarse / 2;
  // With step 10 the centres run 10, 60, up to 610, and each box reaches 25 to either side, so
  // neighbours share the borders at 35, 85 and so on.
  for (float cx = step; cx <= kCoarseLastX; cx = at(cx + coarse)) {
    for (float cy = step; cy <= kCoarseLastY; cy = at(cy + coarse)) {
      p.sv.box(at(cx - h), at(cy - h), at(cx + h), at(cy + h), 0);
    }
  }
}

}  // namespace

void editContour(Program& p, void (*askQuit)(Program&)) {
  ShownScreen editor(p.sv, ScreenKind::ContourEditor);
  p.sv.clearScreen();
  p.gridStep = kFineStep;
  drawFineGrid(p);
  drawCoarseGrid(p);
  drawContour(p);
  const double step = p.gridStep;
  raisedFrame(p, at(step / 2), at(step / 2), at(kCellsX * step + step / 2), at(kCellsY * step + step / 2));
  p.sv.setScreenNotes(figureWords(p));

  float buttons = 0;
  std::string keyText;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, status = 0;
  int16_t counter = 0;
  for (;;) {
    inputVector(p, buttons, keyText, x1, y1, x2, y2, kCellsX, kCellsY, status);
    // The first vector of a visit starts the contour afresh.
    if (status == 1 && (x2 != x1 || y2 != y1)) {
      ++counter;
      if (counter > kContourCapacity) counter = kContourCapacity;
      p.contourVectors[counter] = Vector{x1, x2, y1, y2};
      p.contourCount = counter;
      p.sv.setScreenNotes(figureWords(p));
    }
    if (keyText == "\x1b") {
      mouseHide(p);
      askQuit(p);
    }
    if (!keyText.empty() || buttons == 2) break;
  }
  p.gridStep = kWorkScreenStep;
}

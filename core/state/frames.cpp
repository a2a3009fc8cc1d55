#include "core/state/frames.h"

#include "core/state/program.h"

void raisedFrame(Program& p, float x1, float y1, float x2, float y2) {
  p.sv.box(x1, y1, x2, y2, 15);
  p.sv.box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7);
  p.sv.line(x1 + 1, y2, x2, y2, 8);
  p.sv.lineFromCurrent(x2, y1 + 1, 8);
}

void dropShadow(Program& p, float x1, float y1, float x2, float y2) {
  p.sv.filledBox(x1 + 5, y2, x2 + 5, y2 + 5, 0);
  p.sv.filledBox(x2, y1 + 5, x2 + 5, y2, 0);
}

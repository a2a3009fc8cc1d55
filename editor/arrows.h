#pragma once

struct Program;

// The three points of an arrow head: the base on the shaft one tenth of the length
// before the tip, and the two barb ends one twentieth of the length to each side
// (p to the left of the direction of travel as seen on the screen, q to the right).
struct ArrowHead {
  float bx = 0, by = 0;
  float px = 0, py = 0;
  float qx = 0, qy = 0;
};
ArrowHead arrowHead(float x1, float y1, float x2, float y2);

void drawThickLine(Program& p, float x1, float y1, float x2, float y2, float color);
void drawArrow(Program& p, float x1, float y1, float x2, float y2);
void drawContour(Program& p);

#pragma once

struct Program;

void drawThickLine(Program& p, float x1, float y1, float x2, float y2, float color);
void drawArrow(Program& p, float x1, float y1, float x2, float y2);
void drawContour(Program& p);

/*
 * Reads one mouse-drawn vector snapped to the grid; status 1 reports success.
 */
#pragma once

#include <string>

struct Program;

void inputVector(Program& p, float& buttons, std::string& keyText, float& x1, float& y1,
                 float& x2, float& y2, float cellsX, float cellsY, float& status);
void showClock(Program& p);

/*
 * Draws a dotted line and later restores the pixels it covered, one band at a time.
 */
#pragma once

struct Program;

void drawRubberBand(Program& p, float x1, float y1, float x2, float y2, float& bandCount);
void restoreRubberBand(Program& p, float bandCount);

/*
 * Draws the element grid and maps pixels to its cells, using gridStep.
 */
#pragma once

struct Program;

void drawElementWindow(Program& p);
void snapToCellIndex(const Program& p, float px, float py, float& gx, float& gy);
void snapToNode(const Program& p, float& x, float& y);

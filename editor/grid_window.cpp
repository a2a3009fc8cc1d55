#include "editor/grid_window.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void drawElementWindow(Program&) {}
void snapToCellIndex(const Program&, float, float, float& gx, float& gy) { gx = gy = 0; }
void snapToNode(const Program&, float&, float&) {}

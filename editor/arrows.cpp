#include "editor/arrows.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void drawThickLine(Program&, float, float, float, float, float) {}
void drawArrow(Program&, float, float, float, float) {}
void drawContour(Program&) {}

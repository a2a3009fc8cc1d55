#include "editor/rubber_band.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void drawRubberBand(Program&, float, float, float, float, float& bandCount) { bandCount = 0; }
void restoreRubberBand(Program&, float) {}

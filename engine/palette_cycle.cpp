#include "engine/palette_cycle.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void cyclePalette(Program&) {}

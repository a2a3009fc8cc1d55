#include "engine/expand.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void expandFractal(Program&, const int16_t&, const int16_t&) {}

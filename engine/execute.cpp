#include "engine/execute.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void executeFractal(Program&, float&) {}

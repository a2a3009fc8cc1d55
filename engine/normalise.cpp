#include "engine/normalise.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void normaliseElement(Program&) {}
void restoreElement(Program&) {}

#pragma once

#include <cstdint>

struct Program;

// Replaces fractalVectors[1] by the fractal, pass after pass, and draws it.
void expandFractal(Program& p, const int16_t& elementCount, const int16_t& iterationCount);

#pragma once

#include <string>

struct Program;

// The program state as JSON: every variable of the figure data model and of the
// main loop by its name, the vectors in use, the hot areas, the mouse routine,
// the mouse hide level and the palette. Floats are written so that they read
// back exactly; a float that is not finite is written as null.
std::string dumpState(const Program& p);

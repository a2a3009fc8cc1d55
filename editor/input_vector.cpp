#include "editor/input_vector.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void inputVector(Program&, float&, std::string&, float&, float&, float&, float&, float, float, float& status) { status = 0; }
void showClock(Program&) {}

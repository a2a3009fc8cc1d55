#include "engine/geometry.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
float vectorLength(float, float, float, float) { return 0; }
void rotatePoint(float, float, float, float, float& rx, float& ry) { rx = ry = 0; }
void vectorAngle(float, float, float, float, float, float, float, float, float& c, float& s) { c = s = 0; }

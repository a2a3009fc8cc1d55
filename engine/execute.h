#pragma once

struct Program;

// Clears the screen and builds the fractal over every contour vector; built = 1
// when a fractal was drawn, unchanged when there is no element.
void executeFractal(Program& p, float& built);

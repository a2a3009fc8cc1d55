#pragma once

#include <string_view>

struct Program;

// Clears the screen and builds the fractal over every contour vector; built = 1
// when a fractal was drawn, unchanged when there is no element (then the screen
// says `noElement`, in the program's language).
void executeFractal(Program& p, float& built, std::string_view noElement);

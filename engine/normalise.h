#pragma once

struct Program;

// Moves the element so that its leftmost endpoint lies at the origin.
void normaliseElement(Program& p);
// Moves it back by offsetX, offsetY.
void restoreElement(Program& p);

#pragma once

struct Program;

// The full-screen grid for the initial contour. Esc asks `askQuit` (the roof's
// question, which ends the program on a Yes) and leaves; any other key or the
// right button leaves at once. The caller redraws the work screen.
void editContour(Program& p, void (*askQuit)(Program&));

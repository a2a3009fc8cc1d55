#pragma once

#include <string>

struct Program;
class Screen;

// What is wrong with the program's state, or empty when nothing is: counts in
// range, element and contour vectors of non-zero length on their grids' nodes,
// gridStep 20 (10 only in the contour editor), the hot-area table, the palette on
// the work screen, usageMark, the save arrays outside the about box. During a
// build (the element shifted) only the counts. scanPixels adds a scan of the frame.
std::string brokenInvariant(const Program& p, bool duringBuild, bool scanPixels);

// Screen readers: what is up on the screen.
bool workScreenShown(const Screen& s);
bool pullDownShown(const Screen& s);
bool quitDialogShown(const Screen& s);
bool numberPromptShown(const Screen& s);

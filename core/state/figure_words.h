#pragma once

#include <string>

struct Program;

// The element and the contour in words, for a host that speaks the screen:
// how many vectors, and each one's ends in steps of its grid (the element
// window's 20 pixels, the contour editor's 10, counted from the first node).
std::string figureWords(const Program& p);
// The latest build in words: its vectors and passes.
std::string fractalWords(const Program& p);

#pragma once

#include <string>

struct Program;

void drawMenuBar(Program& p);
void drawPullDown(Program& p);
// Acts on the key or button that ended the input: on "Meniu" or M it opens the
// pull-down and gives back the code of the choice, else an empty code.
void menuClick(Program& p, float& buttons, std::string& keyText, std::string& command);

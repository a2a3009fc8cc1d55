#pragma once

#include <string>

struct Program;

// Writes the 49 routine bytes into mouseCode, resets the driver, hides the cursor.
void initMouse(Program& p);
void mouseReset(Program& p);
void mouseShow(Program& p);
void mouseHide(Program& p);
void mouseRead(Program& p, float& buttons, float& x, float& y);
void waitClick(Program& p, float& buttons, float& x, float& y, std::string& keyText);

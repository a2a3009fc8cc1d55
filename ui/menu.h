/*
 * Declares the menu's drawing and click handling; drawMenuBar goes first.
 */
#pragma once

#include <string>

struct Program;

void drawMenuBar(Program& p);
void drawPullDown(Program& p);
void menuClick(Program& p, float& buttons, std::string& keyText);

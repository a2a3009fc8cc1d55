#pragma once

#include <string>

struct Program;

// Runs the command with this 5-character code; any other code does nothing.
void dispatchCommand(Program& p, const std::string& code);
// Clears the screen and draws the menu button, the element window and the element.
void redrawWorkScreen(Program& p);

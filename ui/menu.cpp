#include "ui/menu.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void drawMenuBar(Program&) {}
void drawPullDown(Program&) {}
void menuClick(Program&, float&, std::string&) {}

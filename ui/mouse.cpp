#include "ui/mouse.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void initMouse(Program&) {}
void mouseReset(Program&) {}
void mouseShow(Program&) {}
void mouseHide(Program&) {}
void mouseRead(Program&, float& b, float& x, float& y) { b = x = y = 0; }
void waitClick(Program&, float& b, float& x, float& y, std::string& k) { b = x = y = 0; k.clear(); }

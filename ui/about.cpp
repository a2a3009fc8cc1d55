#include "ui/about.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void showAbout(Program&) {}
void aboutSparkles(Program&, float, float, float, float) {}
void drawLogo(Program&, float, float, float) {}

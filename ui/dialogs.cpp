#include "ui/dialogs.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void raisedFrame(Program&, float, float, float, float) {}
void dropShadow(Program&, float, float, float, float) {}
void askRestart(Program&, float&) {}
void askQuit(Program&) {}

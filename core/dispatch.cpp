#include "core/dispatch.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void dispatchCommand(Program&, const std::string&) {}
void redrawWorkScreen(Program&) {}

#include "ui/rules.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void showRules(Program&) {}

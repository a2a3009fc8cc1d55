#include "editor/contour_editor.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void editContour(Program&) {}

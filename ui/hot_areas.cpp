#include "ui/hot_areas.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
void setHotArea(Program&, float, float, float, float, std::string_view, std::string_view, int16_t) {}
void hitTest(const Program&, float, float, const std::string&, std::string&) {}

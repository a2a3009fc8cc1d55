#pragma once

#include <string>

struct Program;

// The figure's measures (engine/figure_measures.h) for the person: the element
// at hand and the latest build.

// As JSON, the measures under their names; with `words`, also the words of
// the program's language for each, for a host that lays them out itself.
std::string measuresJson(const Program& p, bool words = false);
// As lines of text in the program's language, for a box beside the screen
// and standard output.
std::string measuresText(const Program& p);

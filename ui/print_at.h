#pragma once

#include <string_view>

#include "core/state/program.h"

// Prints text with a line end at a text row and column, in the current colour.
inline void printAt(Program& p, int row, int column, std::string_view text) {
  p.sv.locate(row, column);
  p.sv.printLine(text);
}

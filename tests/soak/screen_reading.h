#pragma once

#include <string_view>

#include "platform/screen.h"

// Whether `text` stands somewhere on the text layer, in any colour: each cell is
// compared by which of its pixels are inked against the same text printed on a
// black reference screen.
inline bool textShownAt(const Screen& s, const Screen& reference, int length, int row, int column) {
  const int x0 = (column - 1) * Screen::kCellWidth, y0 = (row - 1) * Screen::kCellHeight;
  for (int y = 0; y < Screen::kCellHeight; ++y)
    for (int x = 0; x < length * Screen::kCellWidth; ++x)
      if ((s.at(x0 + x, y0 + y) != 0) != (reference.at(x, y) != 0)) return false;
  return true;
}

inline bool textShown(const Screen& s, std::string_view text) {
  Screen reference;
  reference.clear();
  reference.print(text);
  const int length = static_cast<int>(text.size());
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column + length - 1 <= Screen::kColumns; ++column)
      if (textShownAt(s, reference, length, row, column)) return true;
  return false;
}

#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

// Where and how large a live host shows the 640 x 480 screen in the area it has
// (a window, a fullscreen display, the page's space in device pixels): 4:3,
// centred, as large as fits. A whole-number fit shows each screen pixel as a
// block; any other size is "sharp bilinear": the screen scaled up by a whole
// factor, then smoothly down to the shown size, so that only the edges between
// screen pixels blend.
struct ScreenFit {
  int width = Screen::kWidth, height = Screen::kHeight;  // shown size
  int originX = 0, originY = 0;  // where the screen's top-left corner lands in the area
  int prescale = 1;              // the whole factor before the smooth step

  bool whole() const { return width == Screen::kWidth * prescale && height == Screen::kHeight * prescale; }
  // The screen pixel under an area position (the nearest edge pixel outside it).
  int toScreenX(int areaX) const;
  int toScreenY(int areaY) const;
};

// The fit for an area. `wholeOnly`: the largest whole factor, at least 1, even
// when that is larger than the area (the old behaviour). Factors stop at maxScale.
ScreenFit fitScreen(int areaWidth, int areaHeight, bool wholeOnly, int maxScale);

// One axis of a sharp bilinear fit: for each shown pixel, the screen pixel it
// starts from and how much (0 to 256) of the next one it takes.
struct ScaleTaps {
  std::vector<int16_t> first;
  std::vector<uint16_t> weight;
};
ScaleTaps scaleTaps(int screenSize, int shownSize, int prescale);

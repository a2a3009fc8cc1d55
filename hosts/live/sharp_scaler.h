#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hosts/live/screen_fit.h"

// Turns composed 640 x 480 frames (32-bit pixels of 8-bit channels, in any
// order) into the picture a fit shows, sharp bilinear. Only the shown rows that
// read changed screen rows need making again.
class SharpScaler {
 public:
  explicit SharpScaler(const ScreenFit& fit);

  const ScreenFit& fit() const { return fit_; }
  // The shown rows (from the picture's top) that read any screen row from
  // firstRow to lastRow.
  int firstShownRow(int firstRow) const { return firstShown_[firstRow]; }
  int lastShownRow(int lastRow) const { return lastShown_[lastRow]; }

  // Makes shown rows `from` to `to` of `frame` (640 pixels a row), handing each
  // to `writeRow` with fit().width pixels.
  using WriteRow = std::function<void(int shownRow, const uint32_t* pixels)>;
  void scaleRows(const uint32_t* frame, int from, int to, const WriteRow& writeRow);

 private:
  const uint32_t* across(const uint32_t* frame, int screenRow, int slot);

  ScreenFit fit_;
  ScaleTaps columns_, rows_;
  std::vector<int> firstShown_, lastShown_;
  std::vector<uint32_t> lines_[2], out_;
  int lineRow_[2] = {-1, -1};
};

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "hosts/live/screen_fit.h"

// Turns composed 640 x 480 frames (32-bit pixels of 8-bit channels, in any
// order) into the picture a fit shows, sharp bilinear. Only the part of the
// picture that reads changed screen pixels needs making again.
class SharpScaler {
 public:
  explicit SharpScaler(const ScreenFit& fit);

  const ScreenFit& fit() const { return fit_; }
  // The shown pixels that read a screen pixel from `first` to `last`, along
  // each axis: shown rows from the picture's top, shown columns from its left.
  struct Span {
    int first, last;
  };
  Span shownRows(int first, int last) const { return {rows_.firstShown[first], rows_.lastShown[last]}; }
  Span shownColumns(int first, int last) const { return {columns_.firstShown[first], columns_.lastShown[last]}; }

  // Makes the shown rows and columns given of `frame` (640 pixels a row),
  // handing each row's part to `writeRow`.
  using WriteRow = std::function<void(int shownRow, int shownColumn, const uint32_t* pixels, int count)>;
  void scale(const uint32_t* frame, Span rows, Span columns, const WriteRow& writeRow);

 private:
  // One axis: its taps, and for each screen pixel the shown pixels that read it.
  struct Axis {
    Axis(int screenSize, int shownSize, int prescale);
    ScaleTaps taps;
    std::vector<int> firstShown, lastShown;
  };
  const uint32_t* across(const uint32_t* frame, int screenRow, int slot, Span columns);

  ScreenFit fit_;
  Axis columns_, rows_;
  std::vector<uint32_t> lines_[2], out_;
  int lineRow_[2] = {-1, -1};
};

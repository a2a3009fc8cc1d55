#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/host.h"

// Turns the screen into rows of 32-bit pixels for a live host: each palette
// index in the host's own pixel format, the pointer laid over it. It remembers
// what the host shows, so that only rows that really changed are composed again
// (a pixel set to the colour it had is damage, but no change).
class FrameComposer {
 public:
  // A colour of 8-bit components in the host's pixel format.
  using MapColor = std::function<uint32_t(uint8_t red, uint8_t green, uint8_t blue)>;
  // Receives one composed row: 640 pixels for screen row y.
  using WriteRow = std::function<void(int y, const uint32_t* pixels)>;

  explicit FrameComposer(MapColor mapColor);

  // A new pixel format (the host's surface changed): every row again next time.
  void setPixelFormat(MapColor mapColor);
  // The host lost what it showed (a window exposed again): every row again.
  void repaintAll() { repaintAll_ = true; }

  // Calm colours: a new palette is shown at most once in `seconds` (0: at
  // once). Those between are never shown; a palette held back is shown once
  // its time comes, so the last one always shows.
  void setPaletteSeconds(double seconds) { paletteSeconds_ = seconds; }

  // Composes the rows that differ from what the host shows, with the pointer at
  // (pointerX, pointerY) while the display says it is visible, at `now`
  // (seconds, for calm colours). Returns whether any row was written.
  bool update(const Display& display, int pointerX, int pointerY, const WriteRow& writeRow, double now = 0);

  uint32_t black() const { return black_; }

 private:
  struct PointerPlace {
    bool shown = false;
    int x = 0, y = 0;
    bool operator==(const PointerPlace&) const = default;
    bool covers(int row) const;
  };
  void composeRow(const Display& display, int y, uint32_t* out) const;

  MapColor mapColor_;
  bool repaintAll_ = true;
  std::array<uint32_t, 16> colors_{};
  uint32_t black_ = 0, white_ = 0;
  PointerPlace drawnPointer_;
  double paletteSeconds_ = 0;
  bool paletteShown_ = false;    // colors_ hold a palette of the screen
  bool paletteWaiting_ = false;  // a newer palette than the one shown
  double paletteShownAt_ = 0;
  std::vector<uint8_t> shownFrame_;  // colour indexes as the host shows them
  std::vector<uint32_t> row_;
};

#pragma once

#include <cstdint>

struct RawMouse;

// The mouse driver behind interrupt 33h: reset, show, hide and read. The cursor is
// visible only at hide level 0; show raises the level but never above 0.
class MouseDriver {
 public:
  // Carries out driver function ax with the other registers, as the driver would.
  void call(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, const RawMouse& raw);
  bool cursorVisible() const { return hideLevel_ == 0; }
  int hideLevel() const { return hideLevel_; }

 private:
  int hideLevel_ = -1;  // hidden until the program shows it
};

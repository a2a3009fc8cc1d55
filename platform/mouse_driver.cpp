/*
 * Carries out a mouse function by its number in ax, answering in the same registers; an unknown
 * number changes nothing.
 */
#include "platform/mouse_driver.h"

#include "platform/host.h"

void MouseDriver::call(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, const RawMouse& raw) {
  switch (ax) {
    case 0:  // reset: driver installed, two buttons, cursor hidden
      hideLevel_ = -1;
      ax = -1;
      bx = 2;
      break;
    case 1:  // show
      if (hideLevel_ < 0) ++hideLevel_;
      break;
    case 2:  // hide
      // Hides add up: after two of them from level 0, the cursor needs two shows to be visible
      // again.
      if (hideLevel_ > -32768) --hideLevel_;
      break;
    case 3:  // read buttons and position
      bx = static_cast<int16_t>(raw.buttons & 7);
      cx = static_cast<int16_t>(raw.x < 0 ? 0 : raw.x > 639 ? 639 : raw.x);
      dx = static_cast<int16_t>(raw.y < 0 ? 0 : raw.y > 479 ? 479 : raw.y);
      break;
    default:
      break;
  }
}

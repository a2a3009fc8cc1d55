#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/mouse.h"
#include "platform/screen.h"
#include "tests/support/headless.h"
#include "tests/support/screen_checks.h"

namespace editor_test {

inline int countNonBlack(const Screen& s, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.at(x, y) != 0;
  return n;
}

// The seven variables a caller hands to inputVector, with values that show
// whether the call wrote them.
struct InputState {
  float buttons = -1;
  std::string keyText = "untouched";
  float x1 = -1, y1 = -1, x2 = 0, y2 = 0;
  float status = -1;
};

// A headless program with its mouse routine loaded, on the element window's grid
// (cells of 20 pixels) unless told otherwise.
struct EditorHeadless : Headless {
  explicit EditorHeadless(std::string_view script = {}, uint64_t seed = 1, float step = 20)
      : Headless(script, seed) {
    initMouse(p);
    p.gridStep = step;
  }
  const Screen& screen() const { return sv.screen(); }
};

}  // namespace editor_test

#include "hosts/live/keyboard_pointer.h"

#include <algorithm>

#include "platform/screen.h"

namespace {

// The element window of the work screen: 20-pixel cells whose corners (the
// nodes a drag snaps to) lie at 10, 30, ... 450 both ways.
constexpr KeyboardPointer::Grid kElementGrid{20, 10};
constexpr int kElementWindowEnd = 460;
// The contour editor's fine grid over the whole screen: nodes at 5, 15, ...
constexpr KeyboardPointer::Grid kContourGrid{10, 5};

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The next node from v in the direction `way` (+1 or -1): v itself never.
int nextNode(int v, int way, KeyboardPointer::Grid grid) {
  const int k = floorDiv(v - grid.offset, grid.step);
  const int below = grid.offset + k * grid.step;
  if (way > 0) return below + grid.step;
  return below == v ? v - grid.step : below;
}

}  // namespace

KeyboardPointer::Grid KeyboardPointer::gridAt(int x, int y) const {
  if (screen_ == ScreenKind::ContourEditor) return kContourGrid;
  if (screen_ == ScreenKind::Work && x < kElementWindowEnd && y < kElementWindowEnd) return kElementGrid;
  return {kPlainStep, 0};
}

bool KeyboardPointer::key(const KeyPress& press, int x, int y, std::vector<Action>& actions) {
  if (press.key == HostKey::F2 && !press.ctrl && !press.alt) {
    if (press.repeat) return true;
    on_ = !on_;
    // Nothing stays held once the keys let the pointer go.
    if (!on_ && leftDown_) actions.push_back({Action::Release, 1, x, y});
    leftDown_ = false;
    return true;
  }
  if (!takesKeys() || press.ctrl || press.alt) return false;
  int dx = 0, dy = 0;
  switch (press.key) {
    case HostKey::Left: dx = -1; break;
    case HostKey::Right: dx = 1; break;
    case HostKey::Up: dy = -1; break;
    case HostKey::Down: dy = 1; break;
    case HostKey::Space:
      if (press.repeat) return true;
      if (press.shift) {
        actions.push_back({Action::Press, 2, x, y});
        actions.push_back({Action::Release, 2, x, y});
      } else {
        actions.push_back({leftDown_ ? Action::Release : Action::Press, 1, x, y});
        leftDown_ = !leftDown_;
      }
      return true;
    default: return false;
  }
  const Grid grid = press.shift ? Grid{1, 0} : gridAt(x, y);
  if (dx) x = nextNode(x, dx, grid);
  if (dy) y = nextNode(y, dy, grid);
  actions.push_back({Action::Move, 0, std::clamp(x, 0, Screen::kWidth - 1), std::clamp(y, 0, Screen::kHeight - 1)});
  return true;
}

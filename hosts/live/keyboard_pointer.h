#pragma once

#include <vector>

#include "hosts/live/host_keys.h"
#include "platform/screen_kind.h"

// Drawing without a mouse: F2 turns on a pointer that the keys move and press.
// The arrows move it a grid step (the element window's on the work screen,
// the contour editor's there, kPlainStep pixels elsewhere), Shift+arrow one
// pixel; Space presses the left button and Space again lets it go; Shift+Space
// clicks the right one. The program sees only the moves and buttons a mouse
// would have made. While the program waits for a typed number, its keys are
// the number's.
class KeyboardPointer {
 public:
  static constexpr int kPlainStep = 8;

  // What the pointer does for a key: a move to (x, y), or a button (1 left,
  // 2 right) going down or up there.
  struct Action {
    enum Kind { Move, Press, Release };
    Kind kind;
    int bit;
    int x;
    int y;
    bool operator==(const Action&) const = default;
  };
  // A grid's nodes along one axis: offset + k * step.
  struct Grid {
    int step;
    int offset;
  };

  bool on() const { return on_; }
  // The keys are the pointer's (it is on, and no number is being typed).
  bool takesKeys() const { return on_ && screen_ != ScreenKind::NumberEntry; }
  void screenIs(ScreenKind kind) { screen_ = kind; }
  // The grid the arrows step on at (x, y) of the screen up now.
  Grid gridAt(int x, int y) const;

  // Whether the key was the pointer's, with the pointer at (x, y) and the
  // buttons as they are; what it does is appended to `actions`.
  bool key(const KeyPress& press, int x, int y, std::vector<Action>& actions);
  // A button of the mouse itself went up or down: Space then presses afresh.
  void mouseButton(int bit, bool down) {
    if (bit == 1) leftDown_ = down;
  }

 private:
  bool on_ = false;
  bool leftDown_ = false;
  ScreenKind screen_ = ScreenKind::Starting;
};

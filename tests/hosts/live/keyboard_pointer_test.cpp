#include "hosts/live/keyboard_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = KeyboardPointer::Action;

KeyPress keyOf(HostKey key, bool shift = false) {
  KeyPress press;
  press.key = key;
  press.shift = shift;
  return press;
}

// The pointer turned on with F2, on the given screen.
KeyboardPointer onAt(ScreenKind kind) {
  KeyboardPointer pointer;
  std::vector<Action> none;
  pointer.screenIs(kind);
  pointer.key(keyOf(HostKey::F2), 0, 0, none);
  return pointer;
}

// Where one arrow takes the pointer from (x, y).
Action moved(KeyboardPointer& pointer, HostKey arrow, int x, int y, bool shift = false) {
  std::vector<Action> actions;
  EXPECT_TRUE(pointer.key(keyOf(arrow, shift), x, y, actions));
  EXPECT_EQ(actions.size(), 1u);
  return actions.empty() ? Action{} : actions.front();
}

TEST(KeyboardPointer, OffItTakesNoKeyButF2) {
  KeyboardPointer pointer;
  pointer.screenIs(ScreenKind::Work);
  std::vector<Action> actions;
  for (HostKey key : {HostKey::Left, HostKey::Right, HostKey::Up, HostKey::Down, HostKey::Space, HostKey::Enter}) {
    EXPECT_FALSE(pointer.key(keyOf(key), 100, 100, actions));
  }
  EXPECT_FALSE(pointer.takesKeys());
  EXPECT_TRUE(pointer.key(keyOf(HostKey::F2), 100, 100, actions));
  EXPECT_TRUE(pointer.on());
  EXPECT_TRUE(actions.empty());
  // Held down, F2 repeats without turning the pointer off and on.
  KeyPress held = keyOf(HostKey::F2);
  held.repeat = true;
  EXPECT_TRUE(pointer.key(held, 100, 100, actions));
  EXPECT_TRUE(pointer.on());
}

TEST(KeyboardPointer, ArrowsStepOnTheGridOfTheScreenUpAndShiftStepsAPixel) {
  struct Case {
    ScreenKind screen;
    HostKey arrow;
    bool shift;
    int x, y;
    int toX, toY;
  };
  const Case cases[] = {
      // The element window: nodes 20 apart from 10; off a node, the next one that way.
      {ScreenKind::Work, HostKey::Right, false, 70, 250, 90, 250},
      {ScreenKind::Work, HostKey::Left, false, 70, 250, 50, 250},
      {ScreenKind::Work, HostKey::Up, false, 70, 250, 70, 230},
      {ScreenKind::Work, HostKey::Down, false, 73, 253, 73, 270},
      {ScreenKind::Work, HostKey::Left, false, 73, 253, 70, 253},
      {ScreenKind::Work, HostKey::Right, false, 0, 0, 10, 0},
      // Beside the window (the menu button), and on other screens: 8 pixels.
      {ScreenKind::Work, HostKey::Right, false, 520, 40, 528, 40},
      {ScreenKind::PullDown, HostKey::Down, false, 70, 250, 70, 256},
      {ScreenKind::About, HostKey::Left, false, 100, 100, 96, 100},
      // The contour editor's grid: nodes 10 apart from 5, over the whole screen.
      {ScreenKind::ContourEditor, HostKey::Right, false, 5, 5, 15, 5},
      {ScreenKind::ContourEditor, HostKey::Down, false, 600, 400, 600, 405},
      {ScreenKind::ContourEditor, HostKey::Up, false, 600, 405, 600, 395},
      // Shift: one pixel, wherever.
      {ScreenKind::Work, HostKey::Right, true, 70, 250, 71, 250},
      {ScreenKind::ContourEditor, HostKey::Up, true, 5, 5, 5, 4},
      // The screen's edges hold it.
      {ScreenKind::Work, HostKey::Left, false, 0, 100, 0, 100},
      {ScreenKind::ContourEditor, HostKey::Right, false, 635, 5, 639, 5},
      {ScreenKind::About, HostKey::Down, false, 100, 479, 100, 479},
  };
  for (const Case& c : cases) {
    KeyboardPointer pointer = onAt(c.screen);
    const Action a = moved(pointer, c.arrow, c.x, c.y, c.shift);
    EXPECT_EQ(a, (Action{Action::Move, 0, c.toX, c.toY}))
        << "screen " << static_cast<int>(c.screen) << " from " << c.x << "," << c.y;
  }
}

TEST(KeyboardPointer, SpacePressesAndReleasesTheLeftButtonShiftSpaceClicksTheRight) {
  KeyboardPointer pointer = onAt(ScreenKind::Work);
  std::vector<Action> actions;
  EXPECT_TRUE(pointer.key(keyOf(HostKey::Space), 70, 250, actions));
  EXPECT_TRUE(pointer.key(keyOf(HostKey::Space), 150, 250, actions));
  EXPECT_TRUE(pointer.key(keyOf(HostKey::Space, true), 300, 300, actions));
  const std::vector<Action> expected{{Action::Press, 1, 70, 250},
                                     {Action::Release, 1, 150, 250},
                                     {Action::Press, 2, 300, 300},
                                     {Action::Release, 2, 300, 300}};
  EXPECT_EQ(actions, expected);
}

TEST(KeyboardPointer, TurnedOffItLetsTheButtonGoAndAMouseReleaseIsHeard) {
  KeyboardPointer pointer = onAt(ScreenKind::Work);
  std::vector<Action> actions;
  pointer.key(keyOf(HostKey::Space), 70, 250, actions);
  pointer.key(keyOf(HostKey::F2), 90, 250, actions);
  EXPECT_FALSE(pointer.on());
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1], (Action{Action::Release, 1, 90, 250}));

  // A press of the keys, let go with the mouse: the next Space presses again.
  pointer = onAt(ScreenKind::Work);
  actions.clear();
  pointer.key(keyOf(HostKey::Space), 70, 250, actions);
  pointer.mouseButton(1, false);
  pointer.key(keyOf(HostKey::Space), 70, 250, actions);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1].kind, Action::Press);
}

TEST(KeyboardPointer, WhileANumberIsTypedTheKeysAreTheNumbersAndCtrlOrAltNeverThePointers) {
  KeyboardPointer pointer = onAt(ScreenKind::NumberEntry);
  std::vector<Action> actions;
  EXPECT_FALSE(pointer.takesKeys());
  EXPECT_FALSE(pointer.key(keyOf(HostKey::Space), 10, 10, actions));
  EXPECT_FALSE(pointer.key(keyOf(HostKey::Left), 10, 10, actions));
  pointer.screenIs(ScreenKind::Work);
  EXPECT_TRUE(pointer.takesKeys());
  KeyPress ctrlLeft = keyOf(HostKey::Left);
  ctrlLeft.ctrl = true;
  EXPECT_FALSE(pointer.key(ctrlLeft, 10, 10, actions));
  KeyPress altF2 = keyOf(HostKey::F2);
  altF2.alt = true;
  EXPECT_FALSE(pointer.key(altF2, 10, 10, actions));
  EXPECT_TRUE(pointer.on());
  EXPECT_TRUE(actions.empty());
}

}  // namespace

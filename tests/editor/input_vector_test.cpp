/*
 * Drives inputVector, the routine that turns a mouse drag into a vector snapped to grid nodes,
 * with scripted input, and checks both the variables it hands back and the pixels it paints. The
 * variables start with marker values, so a test can tell an untouched one from a written one.
 * Status 1 means a drag was completed, status 0 that a key or a refused press ended the call.
 * Shots taken during the call show the rubber band, idle points and clock, which are gone or
 * changed once it returns. The last test calls showClock directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "editor/input_vector.h"
#include "tests/editor/editor_support.h"

using namespace editor_test;

namespace {

// A whole second; tests add a fraction to choose whether the clock, painted in the first tenth of
// a second, appears.
constexpr double kNoon = 12 * 3600.0;

// The default cell counts fit the element window's step of 20. Tests with a step of 10 must pass
// 63 and 47, because the step and the counts together set the far edge.
void input(EditorHeadless& h, InputState& s, float cellsX = 22, float cellsY = 22) {
  inputVector(h.p, s.buttons, s.keyText, s.x1, s.y1, s.x2, s.y2, cellsX, cellsY, s.status);
}

// The square where the idle points start, with room for their drift.
int idleDots(const Screen& s) { return countNonBlack(s, 500, 300, 639, 431); }

// The clock's eight cells: row 28, columns 65 to 72.
int clockPixels(const Screen& s, int color) { return countColor(s, color, 512, 432, 575, 447); }

// With cells of 20, index k covers 20k - 2 up to 20k + 18. So 100 gives index 5 and node 110, and
// 300 gives index 15 and node 310.
TEST(InputVector, DragDrawsTheArrowBetweenSnappedNodes) {
  EditorHeadless h("move 100 100\npress left\nmove 200 105\nmove 300 110\nrelease\n");
  h.host.setClock(kNoon + 0.3);
  InputState s;
  input(h, s);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.keyText, "");
  EXPECT_EQ(s.x1, 110);
  EXPECT_EQ(s.y1, 110);
  EXPECT_EQ(s.x2, 310);
  EXPECT_EQ(s.y2, 110);
  const Screen& scr = h.screen();
  EXPECT_EQ(countColor(scr, 15), 0) << "the rubber band is gone";
  EXPECT_EQ(h.pixel(200, 110), 1) << "blue shaft";
  EXPECT_EQ(h.pixel(295, 110), 11) << "light-cyan head";
  EXPECT_EQ(h.pixel(112, 110), 1) << "ring at the start";
  EXPECT_EQ(idleDots(scr), 0) << "the idle points are erased";
}

// The band starts on the snapped node but ends at the raw mouse position; snapping the end waits
// for the release.
TEST(InputVector, RubberBandFollowsTheMouseDuringTheDrag) {
  EditorHeadless h("move 100 100\npress left\nmove 300 110\nshot mid.png\nmove 200 170\nshot later.png\nrelease\n");
  h.host.setClock(kNoon + 0.3);
  std::map<std::string, Pixels> shots;
  h.host.onShot = [&](const std::string& file) { shots[file] = copyScreen(h.screen()); };
  InputState s;
  input(h, s);
  ASSERT_EQ(shots.size(), 2u);
  auto at = [](const Pixels& px, int x, int y) { return px[static_cast<std::size_t>(y) * Screen::kWidth + x]; };
  const Pixels& mid = shots["mid.png"];
  EXPECT_EQ(at(mid, 110, 110), 15);
  EXPECT_EQ(at(mid, 113, 110), 15);
  EXPECT_EQ(at(mid, 111, 110), 0);
  int white = 0;
  for (uint8_t c : mid) white += c == 15;
  // The band lights one pixel in three from its first one on: offsets 0, 3, up to 189 make 64
  // dots.
  EXPECT_EQ(white, 190 / 3 + 1) << "one band from (110, 110) to the mouse at (300, 110)";
  const Pixels& later = shots["later.png"];
  EXPECT_EQ(at(later, 113, 110), 0) << "the earlier band was removed";
  EXPECT_EQ(at(later, 110, 110), 15);
  white = 0;
  for (uint8_t c : later) white += c == 15;
  // The offsets are 90 and 60, a length of about 108.2, so 36 + 1 = 37 dots.
  EXPECT_EQ(white, 108 / 3 + 1) << "one band from (110, 110) to (200, 170), 108 whole pixels long";
}

// The mouse goes to (toX, toY), and (endX, endY) is the node expected there. Far edges follow from
// count x step + step / 2: 22 x 20 + 10 = 450, 63 x 10 + 5 = 635, 47 x 10 + 5 = 475.
struct EdgeCase {
  float step, cellsX, cellsY;
  int toX, toY;
  float endX, endY;
};

std::ostream& operator<<(std::ostream& o, const EdgeCase& c) {
  return o << "cells of " << c.step << ", mouse to " << c.toX << "," << c.toY;
}

// From (100, 100): the end is clamped to the grid's far edges and has no lower
// bound, so past the near edges it snaps to the first node.
const EdgeCase kEdges[] = {
    {20, 22, 22, 0, 100, 10, 110},    {20, 22, 22, 639, 100, 450, 110}, {20, 22, 22, 100, 0, 110, 10},
    {20, 22, 22, 100, 479, 110, 450}, {20, 22, 22, 639, 479, 450, 450}, {20, 22, 22, 0, 0, 10, 10},
    {10, 63, 47, 0, 100, 5, 105},     {10, 63, 47, 639, 100, 635, 105}, {10, 63, 47, 100, 0, 105, 5},
    {10, 63, 47, 100, 479, 105, 475}, {10, 63, 47, 639, 479, 635, 475},
};

class DragPastAnEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DragPastAnEdge, EndsOnTheEdgeNode) {
  const EdgeCase c = GetParam();
  std::ostringstream script;
  script << "move 100 100\npress left\nmove " << c.toX << " " << c.toY << "\nrelease\n";
  EditorHeadless h(script.str(), 1, c.step);
  InputState s;
  input(h, s, c.cellsX, c.cellsY);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.x2, c.endX);
  EXPECT_EQ(s.y2, c.endY);
  EXPECT_EQ(s.x1, c.step == 20 ? 110 : 105) << "start node";
}

INSTANTIATE_TEST_SUITE_P(Table, DragPastAnEdge, ::testing::ValuesIn(kEdges));

// The last field is the button value expected back: 1 for left, 2 for right, 3 for both.
struct PressCase {
  float step, cellsX, cellsY;
  int x, y;
  const char* press;
  float buttons;
};

std::ostream& operator<<(std::ostream& o, const PressCase& c) {
  return o << "cells of " << c.step << ", " << c.press << " at " << c.x << "," << c.y;
}

// The left presses sit one pixel beyond the usable cells, which start at index 1. With cells of
// 20, x 17 is still index 0 and 458 is already 23; with cells of 10, 8 is index 0 and 639 is 64.
// The right and double presses lie well inside, so there the button alone is the reason for
// refusal.
const PressCase kRefused[] = {
    {20, 22, 22, 100, 100, "right", 2}, {20, 22, 22, 100, 100, "both", 3}, {20, 22, 22, 17, 100, "left", 1},
    {20, 22, 22, 458, 100, "left", 1},  {20, 22, 22, 100, 17, "left", 1},  {20, 22, 22, 100, 458, "left", 1},
    {10, 63, 47, 100, 100, "right", 2}, {10, 63, 47, 8, 100, "left", 1},   {10, 63, 47, 639, 100, "left", 1},
    {10, 63, 47, 100, 479, "left", 1},  {10, 63, 47, 100, 8, "left", 1},
};

class RefusedPress : public ::testing::TestWithParam<PressCase> {};

// The script stops after the press, so a call that went on waiting for a release would run out of
// input.
TEST_P(RefusedPress, EndsTheCallWithStatusZero) {
  const PressCase c = GetParam();
  std::ostringstream script;
  script << "move " << c.x << " " << c.y << "\npress " << c.press << "\n";
  EditorHeadless h(script.str(), 1, c.step);
  InputState s;
  input(h, s, c.cellsX, c.cellsY);  // returns without polling again
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.buttons, c.buttons);
  EXPECT_EQ(s.keyText, "");
  EXPECT_EQ(s.x1, -1) << "no drag started";
  EXPECT_EQ(s.y1, -1);
  EXPECT_EQ(countNonBlack(h.screen(), 0, 0, 639, 479), 0) << "no vector, and the idle points are erased";
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedPress, ::testing::ValuesIn(kRefused));

// The button is never released, so a call cannot rely on seeing a fresh press. The unfinished wait
// shows that no call sat through the held button.
TEST(InputVector, LeftButtonHeldOutsideTheGridEndsEveryCall) {
  EditorHeadless h("move 10 100\npress left\nwait 1\n");
  for (int call = 0; call < 3; ++call) {
    InputState s;
    input(h, s);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.buttons, 1);
  }
  EXPECT_FALSE(h.host.scriptDone()) << "each call made one pass";
}

// Here (x, y) is the press and (nodeX, nodeY) the node on which the drag must both start and end.
struct StartCase {
  float step, cellsX, cellsY;
  int x, y;
  float nodeX, nodeY;
};

std::ostream& operator<<(std::ostream& o, const StartCase& c) {
  return o << "cells of " << c.step << ", press at " << c.x << "," << c.y;
}

// The outermost presses that still start a drag.
const StartCase kAccepted[] = {
    {20, 22, 22, 18, 18, 30, 30},
    {20, 22, 22, 457, 457, 450, 450},
    {10, 63, 47, 9, 9, 15, 15},
    {10, 63, 47, 638, 478, 635, 475},
};

// Counterpart of the refused presses, one pixel further in: 18 is the first x of index 1 and 457
// the last of index 22 with cells of 20; 9 and 638 play the same part with cells of 10.
class AcceptedPress : public ::testing::TestWithParam<StartCase> {};

TEST_P(AcceptedPress, StartsADragOnItsNode) {
  const StartCase c = GetParam();
  std::ostringstream script;
  script << "move " << c.x << " " << c.y << "\npress left\nrelease\n";
  EditorHeadless h(script.str(), 1, c.step);
  h.host.setClock(kNoon + 0.3);
  InputState s;
  input(h, s, c.cellsX, c.cellsY);
  EXPECT_EQ(s.status, 1) << "a press released on its node is a completed drag";
  EXPECT_EQ(s.x1, c.nodeX);
  EXPECT_EQ(s.y1, c.nodeY);
  EXPECT_EQ(s.x2, c.nodeX);
  EXPECT_EQ(s.y2, c.nodeY);
}

INSTANTIATE_TEST_SUITE_P(Table, AcceptedPress, ::testing::ValuesIn(kAccepted));

// Both ends snap to (110, 110), and an arrow of zero length paints nothing. Comparing the whole
// screen also catches leftovers of the band or the idle points.
TEST(InputVector, ClickWithoutMovingDrawsNothing) {
  EditorHeadless h("move 100 100\npress left\nrelease\n");
  h.host.setClock(kNoon + 0.3);
  const Pixels before = copyScreen(h.screen());
  InputState s;
  s.x2 = 100;  // the previous end, where the mouse is
  s.y2 = 100;
  input(h, s);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.x1, 110);
  EXPECT_EQ(s.x2, 110);
  EXPECT_EQ(s.y2, 110);
  EXPECT_EQ(copyScreen(h.screen()), before);
}

// The start stays at its marker -1, so a caller must not read coordinates after status 0.
TEST(InputVector, KeyWhileIdleEndsTheCall) {
  EditorHeadless h("move 100 100\ntype a\n");
  InputState s;
  input(h, s);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.keyText, "a");
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x1, -1);
}

TEST(InputVector, KeyArrivingWithThePressEndsTheDragAtOnce) {
  // The key waits before the first pass, which also sees the press: the drag makes
  // one read and stops without waiting for the release.
  EditorHeadless h("press left\nmove 300 110\n");
  // Placing the mouse and queueing the key before the call lets the first pass meet both the key
  // and the scripted press.
  h.host.setMouse(0, 100, 100);
  h.host.pushKey("k");
  InputState s;
  input(h, s);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.keyText, "k");
  EXPECT_EQ(s.buttons, 1) << "the left button is still down";
  EXPECT_EQ(s.x1, 110);
  EXPECT_EQ(s.x2, 310);
  EXPECT_EQ(s.y2, 110);
  EXPECT_EQ(countColor(h.screen(), 15), 0);
  EXPECT_EQ(h.pixel(200, 110), 1);
}

// The key stays in the queue while the drag runs, so the poll after the call still finds it.
TEST(InputVector, KeysTypedDuringTheDragWaitForTheNextCall) {
  EditorHeadless h("move 100 100\npress left\nmove 200 110\ntype x\nmove 300 110\nrelease\n");
  InputState s;
  input(h, s);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.keyText, "");
  EXPECT_EQ(s.x2, 310);
  EXPECT_EQ(h.sv.keyPoll(), "x");
}

// The button value goes from 1 to 3 to 2 without touching 0, so the drag survives losing the left
// button. It ends at the release, with 400 snapped to 410.
TEST(InputVector, AnyButtonHeldKeepsTheDragGoing) {
  EditorHeadless h(
      "move 100 100\npress left\nmove 200 110\npress both\nmove 300 110\npress right\nmove 400 110\n"
      "release\n");
  InputState s;
  input(h, s);
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x2, 410);
}

TEST(InputVector, BandIsRedrawnOnlyWhenTheEndChanges) {
  // Damage between two shots shows whether anything was painted in between.
  EditorHeadless h(
      "move 100 100\npress left\nmove 300 110\nshot still-a.png\nwait 0.2\nshot still-b.png\n"
      "move 639 110\nshot clamped-a.png\nwait 0.2\nshot clamped-b.png\nrelease\n");
  h.host.setClock(kNoon + 0.3);
  std::map<std::string, bool> painted;
  // Taking the damage also resets it. The two "-a" shots thereby clear what the move itself
  // painted, and the "-b" shots report just the 0.2 seconds in between.
  h.host.onShot = [&](const std::string& file) { painted[file] = h.sv.screen().takeDamage().any(); };
  InputState s;
  input(h, s);
  ASSERT_EQ(painted.size(), 4u);
  EXPECT_FALSE(painted["still-b.png"]) << "the mouse did not move: nothing is redrawn";
  EXPECT_TRUE(painted["clamped-b.png"]) << "right of the clamp the end differs from the mouse on every pass";
  EXPECT_EQ(s.x2, 450);
}

// Position of the resting mouse and whether the idle points must show there. The limits in x
// follow from the snapping: 37 is index 1 and hidden, 38 is index 2 and shown; 410 is index 20 and
// shown, 418 is index 21 and hidden.
struct Spot {
  int x, y;
  bool visible;
};

// Visible only over cells 2 to 20 of the 22: not over the outer ring, and not over
// cell 21 either (index below cellsX - 1).
const Spot kSpots[] = {
    {100, 100, true}, {25, 100, false}, {100, 25, false}, {40, 40, true},    {37, 100, false},
    {38, 100, true},  {410, 410, true}, {418, 200, false}, {200, 440, false}, {600, 300, false},
    {200, 200, true},
};

TEST(InputVector, IdlePointsShowOnlyOverTheInnerCells) {
  std::ostringstream script;
  for (std::size_t i = 0; i < std::size(kSpots); ++i)
    script << "move " << kSpots[i].x << " " << kSpots[i].y << "\nwait 0.05\nshot s" << i << ".png\n";
  script << "press right\n";
  EditorHeadless h(script.str());
  h.host.setClock(kNoon + 0.2);
  std::map<int, int> dots;
  // Shot names are "s" plus the index in kSpots; stoi stops at the dot, so "s10.png" gives 10.
  h.host.onShot = [&](const std::string& file) { dots[std::stoi(file.substr(1))] = idleDots(h.screen()); };
  InputState s;
  input(h, s);
  ASSERT_EQ(dots.size(), std::size(kSpots));
  for (std::size_t i = 0; i < std::size(kSpots); ++i) {
    if (kSpots[i].visible) {
      EXPECT_GT(dots[static_cast<int>(i)], 0) << kSpots[i].x << "," << kSpots[i].y;
      // The upper bound matters too: points that moved without being erased would leave trails and
      // raise the count.
      EXPECT_LE(dots[static_cast<int>(i)], 20);
    } else {
      // Hidden spots come between visible ones, so the points have to be erased when the mouse
      // leaves the inner cells and drawn again when it returns.
      EXPECT_EQ(dots[static_cast<int>(i)], 0) << kSpots[i].x << "," << kSpots[i].y;
    }
  }
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.buttons, 2);
  EXPECT_EQ(idleDots(h.screen()), 0);
}

TEST(InputVector, IdlePointsBounceOffWhatIsNotBlack) {
  // A white wall around the start square keeps the points inside it.
  EditorHeadless h("move 100 100\nwait 3\nshot inside.png\npress right\n");
  // The wall must stand before the call, since the points react to the pixels they find on the
  // screen.
  h.sv.box(548, 348, 602, 402, 15);
  int escaped = -1;
  h.host.onShot = [&](const std::string&) {
    // Whatever is lit outside the wall's square counts as escaped, except the clock: three seconds
    // of waiting let it paint its light-blue digits.
    escaped = countNonBlack(h.screen(), 0, 0, 639, 479) - countNonBlack(h.screen(), 548, 348, 602, 402) -
              clockPixels(h.screen(), 9);
  };
  InputState s;
  input(h, s);
  EXPECT_EQ(escaped, 0);
  // A one-pixel outline 55 pixels wide and high has 4 x 54 = 216 pixels, so more than 200 rules
  // out large gaps.
  EXPECT_GT(countColor(h.screen(), 15, 548, 348, 602, 402), 200) << "the wall is left standing";
}

// The wait runs from 0.3 to 1.5 and so passes a moment when the clock would be painted. Step 10
// with 63 x 47 cells is what sets this apart from the element window.
TEST(InputVector, NoClockAndNoIdlePointsInTheContourEditorGrid) {
  EditorHeadless h("move 100 100\nwait 1.2\nshot late.png\npress right\n", 1, 10);
  h.host.setClock(kNoon + 0.3);
  int painted = -1;
  h.host.onShot = [&](const std::string&) { painted = countNonBlack(h.screen(), 0, 0, 639, 479); };
  InputState s;
  input(h, s, 63, 47);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(s.buttons, 2);
}

// The time is painted just after the second changes, yet the shot comes near fraction 0.5: the
// digits stay on the screen after their tenth of a second.
TEST(InputVector, ClockRunsWhileIdleInTheElementWindow) {
  EditorHeadless h("move 100 100\nwait 1.2\nshot late.png\npress right\n");
  h.host.setClock(kNoon + 0.3);
  int clock = -1;
  h.host.onShot = [&](const std::string&) { clock = clockPixels(h.screen(), 9); };
  InputState s;
  input(h, s);
  EXPECT_GT(clock, 0);
}

struct ClockCase {
  double fraction;
  bool shown;
};

// The timer moves in clock ticks: these readings give 0.00, 0.06, 0.17, 0.5 and 0.94.
const ClockCase kClockCases[] = {{0.03, true}, {0.08, true}, {0.2, false}, {0.5, false}, {0.95, false}};

// A new program for each reading keeps digits and text colour from an earlier case out of the next
// one.
TEST(ShowClock, LightBlueTimeInTheFirstTenthOfASecondOnly) {
  for (const ClockCase& c : kClockCases) {
    EditorHeadless h;
    h.host.setClock(kNoon + 61 + c.fraction);
    showClock(h.p);
    const Screen& s = h.screen();
    SCOPED_TRACE(c.fraction);
    if (!c.shown) {
      EXPECT_EQ(countNonBlack(s, 0, 0, 639, 479), 0);
      // Outside the tenth of a second even the text colour must stay as it was, not just the
      // pixels.
      EXPECT_EQ(s.textColor(), 15);
      continue;
    }
    EXPECT_EQ(s.textColor(), 9) << "the text colour stays light blue";
    EXPECT_EQ(s.textRow(), 28) << "no line break";
    // Eight characters from column 65 fill columns 65 to 72, leaving the cursor at 73.
    EXPECT_EQ(s.textColumn(), 73);
    // The expected digits are printed on a separate screen and compared pixel by pixel. Row 28
    // covers y 432 to 447, columns 65 to 72 cover x 512 to 575, and 61 seconds past noon reads
    // 12:01:01.
    Screen expected;
    expected.locate(28, 65);
    expected.setTextColor(9);
    expected.print("12:01:01");
    for (int y = 432; y < 448; ++y)
      for (int x = 512; x < 576; ++x) ASSERT_EQ(s.at(x, y), expected.at(x, y)) << x << "," << y;
    EXPECT_GT(clockPixels(s, 9), 0);
    EXPECT_EQ(countNonBlack(s, 0, 0, 639, 431), 0);
  }
}

}  // namespace

/*
 * Checks the mouse driver calls made through four registers, where the function number goes in by
 * ax and results come back in the same variables. The tests follow one piece of driver state, the
 * hide level, which decides whether the display shows the cursor, and feed positions and buttons
 * in through the scripted host.
 */
#include <gtest/gtest.h>

#include "hosts/script/script_host.h"
#include "platform/services.h"

namespace {

struct Registers {
  int16_t ax, bx, cx, dx;
};

struct MouseDriverTest : ::testing::Test {
  ScriptHost host;
  Services sv{host};
  MouseDriverTest() { host.load("wait 1000"); }

  Registers call(int16_t function) {
    Registers r{function, 0, 0, 0};
    // The registers are passed as variables the service can overwrite, so the returned copy holds
    // the results.
    sv.mouseInterrupt(r.ax, r.bx, r.cx, r.dx);
    return r;
  }
  int level() const { return sv.mouseDriver().hideLevel(); }
  bool visible() const { return sv.display().cursorVisible; }
};

TEST_F(MouseDriverTest, ResetReportsADriverWithTwoButtonsAndHidesTheCursor) {
  // Showing the cursor first makes the hiding done by the reset visible.
  call(1);
  EXPECT_TRUE(visible());
  Registers r = call(0);
  EXPECT_EQ(r.ax, -1);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(level(), -1);
  EXPECT_FALSE(visible());
}

TEST_F(MouseDriverTest, ShowNeverRaisesAboveZeroAndHidesCount) {
  call(0);
  call(1);
  call(1);
  EXPECT_EQ(level(), 0);
  EXPECT_TRUE(visible());
  call(2);
  call(2);
  EXPECT_EQ(level(), -2);
  // This raises the level from -2 to -1, still hidden; the next call reaches 0.
  call(1);  // one pass of a polling loop
  EXPECT_FALSE(visible());
  call(1);  // a second one
  EXPECT_TRUE(visible());
}

TEST_F(MouseDriverTest, ReadGivesButtonBitsAndClampedPositions) {
  const struct {
    int buttons, x, y;
    int16_t bx, cx, dx;
  } cases[] = {
      {0, 10, 20, 0, 10, 20},   {1, 0, 0, 1, 0, 0},        {2, 639, 479, 2, 639, 479},
      {3, -5, 900, 3, 0, 479},  {4, 700, -1, 4, 639, 0},   {8 | 1, 320, 240, 1, 320, 240},
  };
  // Positions are held to 0..639 and 0..479, and only the three low button bits pass: 8 | 1 reads
  // as 1.
  for (const auto& c : cases) {
    host.setMouse(c.buttons, c.x, c.y);
    Registers r = call(3);
    EXPECT_EQ(r.bx, c.bx) << c.buttons;
    EXPECT_EQ(r.cx, c.cx) << c.x;
    EXPECT_EQ(r.dx, c.dx) << c.y;
  }
}

TEST_F(MouseDriverTest, OnlyAReadIsAPollingPass) {
  uint64_t before = host.pollPasses();
  call(0);
  call(1);
  call(2);
  EXPECT_EQ(host.pollPasses(), before);
  call(3);
  EXPECT_EQ(host.pollPasses(), before + 1);
  call(3);
  EXPECT_EQ(host.pollPasses(), before + 2);
}

TEST_F(MouseDriverTest, UnknownFunctionsLeaveTheRegistersAlone) {
  Registers r{7, 11, 22, 33};
  sv.mouseInterrupt(r.ax, r.bx, r.cx, r.dx);
  EXPECT_EQ(r.ax, 7);
  EXPECT_EQ(r.bx, 11);
  EXPECT_EQ(r.cx, 22);
  EXPECT_EQ(r.dx, 33);
}

}  // namespace

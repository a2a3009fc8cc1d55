#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/startup.h"
#include "core/state/mouse_routine.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"

namespace {

// The order of the members matters: each is built from the one above it.
struct StartUp : ::testing::Test {
  ScriptHost host;
  Services sv{host};
  Program p{sv};
  StartUp() { host.load("wait 10"); }
};

TEST_F(StartUp, SetsTheFigureAndTheCounts) {
  startUp(p);
  EXPECT_EQ(p.iterationCount, 3);
  EXPECT_EQ(p.contourCount, 1);
  EXPECT_EQ(p.contourVectors[1].x1, 80.0f);
  EXPECT_EQ(p.contourVectors[1].x2, 580.0f);
  EXPECT_EQ(p.contourVectors[1].y1, 440.0f);
  EXPECT_EQ(p.contourVectors[1].y2, 50.0f);
  EXPECT_EQ(p.elementCount, 0);
  EXPECT_EQ(p.usageMark, 0.0f);
  EXPECT_EQ(p.restartFlag, 0.0f);
  EXPECT_EQ(p.offsetX, 0.0f);
  EXPECT_EQ(p.offsetY, 0.0f);
  EXPECT_EQ(p.buttons, 0.0f);
  EXPECT_EQ(p.keyText, "");
  EXPECT_EQ(p.status, 0.0f);
}

TEST_F(StartUp, LoadsTheMouseRoutineAndLeavesTheCursorHidden) {
  startUp(p);
  for (std::size_t i = 0; i < kMouseRoutine.size(); ++i) EXPECT_EQ(codeByte(p.mouseCode, i), kMouseRoutine[i]) << i;
  for (std::size_t i = kMouseRoutine.size(); i < 98; ++i) EXPECT_EQ(codeByte(p.mouseCode, i), 0) << i;
  EXPECT_FALSE(sv.display().cursorVisible);
  EXPECT_EQ(sv.mouseDriver().hideLevel(), -2);
}

TEST_F(StartUp, LeavesTheTablesZeroAndTheScreenClear) {
  // Spoils a pixel, the palette and the text position first, so that the checks below prove a
  // reset and not just untouched defaults.
  sv.screen().setPixel(5, 5, 9);
  sv.screen().setPalette(3, 63);
  sv.screen().locate(7, 7);
  startUp(p);
  for (const HotArea& h : p.hotAreas) {
    // The OR is zero only when all four coordinates are zero.
    EXPECT_EQ(h.x1 | h.x2 | h.y1 | h.y2, 0);
    EXPECT_EQ(h.key, 0);
  }
  for (float c : p.savedColor) ASSERT_EQ(c, 0.0f);
  for (int16_t v : p.savedX) ASSERT_EQ(v, 0);
  for (int16_t v : p.savedY) ASSERT_EQ(v, 0);
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) ASSERT_EQ(sv.screen().at(x, y), 0);
  EXPECT_EQ(sv.screen().palette(), Screen::defaultPalette());
  EXPECT_EQ(sv.screen().textRow(), 1);
  EXPECT_EQ(sv.screen().textColumn(), 1);
  EXPECT_EQ(sv.screen().textColor(), 15);
}

std::vector<float> randomsAfterStartUp(double clock, std::optional<uint64_t> seed) {
  ScriptHost host;
  host.load("wait 10");
  host.setClock(clock);
  Services sv(host);
  // Has to come before startUp, whose own seeding then uses this value instead of the timer.
  if (seed) sv.fixSeed(*seed);
  Program p(sv);
  startUp(p);
  std::vector<float> v;
  for (int i = 0; i < 20; ++i) v.push_back(sv.rnd());
  return v;
}

TEST(StartUpSeed, RandomNumbersAreSeededFromTheTimerUnlessTheSeedIsFixed) {
  EXPECT_EQ(randomsAfterStartUp(3600, {}), randomsAfterStartUp(3600, {}));
  // The timer counts whole ticks of about 0.055 s, so 0.1 s is sure to change it: a clock at 3600
  // reads 3599.98 and seeds 359998, one at 3600.1 reads 3600.09 and seeds 360009.
  EXPECT_NE(randomsAfterStartUp(3600, {}), randomsAfterStartUp(3600.1, {}));
  EXPECT_EQ(randomsAfterStartUp(3600, 5), randomsAfterStartUp(7200, 5));
  EXPECT_NE(randomsAfterStartUp(3600, 5), randomsAfterStartUp(3600, 6));
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/state/mouse.h"
#include "engine/palette_cycle.h"
#include "tests/support/headless.h"

namespace {

using Palette = std::array<Screen::Rgb, 16>;

Screen::Rgb decode(long value) {
  return Screen::Rgb{static_cast<uint8_t>(value & 0xff), static_cast<uint8_t>((value >> 8) & 0xff),
                     static_cast<uint8_t>((value >> 16) & 0xff)};
}

// Records the palette at every shot command of the script (taken during a mouse read).
struct Recorder {
  explicit Recorder(Headless& h) {
    h.host.onShot = [this, &h](const std::string&) { shots.push_back(h.sv.screen().palette()); };
    initMouse(h.p);
  }
  std::vector<Palette> shots;
};

TEST(CyclePalette, KeyWaitingGivesOneFrameOfAllFifteenEntries) {
  Headless h("shot frame.png\nwait 10", 5);
  Recorder rec(h);
  h.host.pushKey("a");
  cyclePalette(h.p);
  ASSERT_EQ(rec.shots.size(), 1u);
  // The same seed gives the phases: blue, green, red drawn in this order.
  Headless twin("", 5);
  const float pB = static_cast<float>(twin.sv.rnd() * 5.0);
  const float pG = static_cast<float>(twin.sv.rnd() * 5.0);
  const float pR = static_cast<float>(twin.sv.rnd() * 5.0);
  const Palette& frame = rec.shots[0];
  EXPECT_EQ(frame[0], Screen::defaultPalette()[0]);
  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(frame[k], decode(cycleColor(k, pB, pG, pR)));
    EXPECT_LE(frame[k].r, 50);
    EXPECT_LE(frame[k].g, 50);
    EXPECT_LE(frame[k].b, 50);
  }
  EXPECT_NE(frame, Screen::defaultPalette());
  // The key is consumed, the palette is back, the cursor hidden.
  EXPECT_TRUE(h.sv.keyPoll().empty());
  EXPECT_EQ(h.sv.screen().palette(), Screen::defaultPalette());
  EXPECT_FALSE(h.sv.mouseDriver().cursorVisible());
}

TEST(CyclePalette, DriftsFrameByFrameUntilAButton) {
  Headless h("shot a.png\nwait 0.3\nshot b.png\nwait 0.3\npress left\nshot c.png\nwait 10", 11);
  Recorder rec(h);
  cyclePalette(h.p);
  // The shot after the press is never reached: no mouse read after the one that saw it.
  ASSERT_EQ(rec.shots.size(), 2u);
  EXPECT_NE(rec.shots[0], rec.shots[1]);
  for (const Palette& shot : rec.shots) EXPECT_EQ(shot[0], Screen::defaultPalette()[0]);
  EXPECT_EQ(h.sv.screen().palette(), Screen::defaultPalette());
  // The button is not waited for.
  EXPECT_EQ(h.host.mouse().buttons, 1);
  EXPECT_LT(h.host.elapsed(), 1.0);
}

TEST(CyclePalette, FrameSpanningMidnightEnds) {
  Headless h("wait 10");
  initMouse(h.p);
  h.host.setClock(86399.99);
  h.host.pushKey("q");
  cyclePalette(h.p);
  EXPECT_LT(h.host.elapsed(), 1.0);
  EXPECT_LT(h.host.clockSeconds(), 1.0);
  EXPECT_EQ(h.sv.screen().palette(), Screen::defaultPalette());
}

TEST(DriftPhase, WrapsOnlyPastTheBound) {
  const float bound = 62.832f;
  EXPECT_EQ(driftPhase(bound, 0), bound);
  EXPECT_EQ(driftPhase(std::nextafter(bound, 100.0f), 0), 0.0f);
  EXPECT_EQ(driftPhase(62.81f, 0.027f), 0.0f);
  EXPECT_EQ(driftPhase(62.8f, 0.027f), static_cast<float>(62.8f + static_cast<double>(0.027f)));
  EXPECT_EQ(driftPhase(1.0f, 0.041f), static_cast<float>(1.0 + static_cast<double>(0.041f)));
}

TEST(CycleColor, FullCosineGivesFiftyAndNothingMore) {
  // u = 10 / 10 = 1: a phase of -1 gives |cos 0| = 1.
  EXPECT_EQ(cycleColor(10, -1, -1, -1), 65536L * 50 + 256 * 50 + 50);
  // Blue is the high byte, red the low one.
  const long onlyBlue = cycleColor(10, -1, static_cast<float>(M_PI / 2 - 1), static_cast<float>(M_PI / 2 - 1));
  EXPECT_EQ(onlyBlue >> 16, 50);
  EXPECT_LE(onlyBlue & 0xffff, 256 * 1 + 1);
  for (int k = 1; k <= 15; ++k)
    for (float phase = 0; phase < 63; phase += 0.37f) {
      const Screen::Rgb c = decode(cycleColor(k, phase, phase + 1, phase + 2));
      ASSERT_LE(c.r, 50);
      ASSERT_LE(c.g, 50);
      ASSERT_LE(c.b, 50);
    }
}

}  // namespace

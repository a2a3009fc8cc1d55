#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/grid_window.h"
#include "platform/pacing.h"
#include "tests/ui/step_fixture.h"
#include "tests/ui/ui_fixture.h"
#include "ui/about.h"

namespace {

// Sparkles may land on the text: a few stray pixels per cell are allowed.
constexpr int kStray = 6;

TEST(AboutBox, PutsTheScreenBackAndLeavesSavedColorZero) {
  for (const char* close : {"type x", "click 300 200", "click 10 10 right"}) {
    SCOPED_TRACE(close);
    UiFixture f(close);
    paintBusyPicture(f.h.sv.screen());
    f.h.p.gridStep = 20;
    drawElementWindow(f.h.p);
    // Left over from a rubber band: every element must be zero afterwards.
    f.h.p.savedColor.fill(13.0f);
    Screen before = f.h.sv.screen();
    auto end = f.run([&] { showAbout(f.h.p); });
    EXPECT_FALSE(end.has_value());
    EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 215, 129, 406, 266));
    EXPECT_EQ(differencesOutside(f.h.sv.screen(), before, 215, 129, 406, 266), 0);
    for (std::size_t i = 0; i < f.h.p.savedColor.size(); ++i)
      ASSERT_EQ(f.h.p.savedColor[i], 0.0f) << "element " << i;
    EXPECT_FALSE(f.h.p.aboutOpen);
    EXPECT_FALSE(f.h.sv.mouseDriver().cursorVisible());
  }
}

TEST(AboutBox, WhileOpenShowsTitleCreditVersionFrameAndShadow) {
  UiFixture f("wait 0.05\nshot open.png\ntype x");
  paintBusyPicture(f.h.sv.screen());
  Screen before = f.h.sv.screen();
  f.run([&] { showAbout(f.h.p); });
  ASSERT_TRUE(f.shot("open"));
  const Seen& open = f.seen("open");
  const Screen& s = open.screen;
  EXPECT_TRUE(open.aboutOpen);

  EXPECT_EQ(f.text.nearestCells(s, 10, 29, 9, 9, kStray), "ZORVATIKA");
  EXPECT_EQ(f.text.nearestCells(s, 16, 30, 15, 7, kStray), "    1.2 versija");
  // Three credit lines in light red, each within 20 columns of the box.
  for (int row = 11; row <= 13; ++row) {
    SCOPED_TRACE(row);
    std::string credit = f.text.nearestCells(s, row, 30, 20, 12, kStray);
    EXPECT_EQ(credit.find(ScreenText::kUnknown), std::string::npos) << credit;
    EXPECT_NE(credit.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(f.text.nearestCells(s, row, 50, 1, 12, kStray), " ");
  }

  // Frame and black shadow; the corners beside the shadow keep the picture.
  EXPECT_EQ(s.at(216, 130), 15);
  EXPECT_EQ(s.at(217, 131), 7);
  EXPECT_EQ(s.at(300, 260), 8);
  EXPECT_TRUE(allColor(s, 220, 261, 406, 266, 0));
  EXPECT_TRUE(allColor(s, 401, 143, 406, 261, 0));
  EXPECT_TRUE(allColor(s, 215, 129, 401, 129, 0));
  EXPECT_TRUE(sameRect(s, before, 215, 262, 219, 266));
  EXPECT_TRUE(sameRect(s, before, 402, 129, 406, 142));
  EXPECT_EQ(differencesOutside(s, before, 215, 129, 406, 266), 0);

  // The face in yellow, between the credit and the version line.
  int yellow = 0, farAway = 0;
  for (int y = 208; y <= 239; ++y)
    for (int x = 290; x <= 330; ++x) {
      if (s.at(x, y) != 14) continue;
      ++yellow;
      if (std::hypot(x - 310, y - 222) > 11.5) ++farAway;
    }
  EXPECT_GT(yellow, 60);
  EXPECT_LE(farAway, 12);  // sparkles of the same colour may lie around it
}

TEST(AboutBox, AKeyTypedBeforehandClosesItOnceTheLogoIsDrawn) {
  UiFixture f;
  paintBusyPicture(f.h.sv.screen());
  Screen before = f.h.sv.screen();
  f.h.host.pushKey("x");
  auto end = f.run([&] { showAbout(f.h.p); });
  EXPECT_FALSE(end.has_value());
  EXPECT_EQ(f.h.host.keysWaiting(), 0u);
  EXPECT_LE(f.h.host.pollPasses(), 2u);  // one pass for the key, one for the release wait
  EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
}

TEST(AboutSparkles, SixtyOneBurstsAtAPersonsPace) {
  StepFixture f;
  int bursts = 0;
  f.host.onStep = [&](const Screen&, double seconds) { bursts += seconds == pacing::kSparkleBurstSeconds; };
  aboutSparkles(f.p, 218, 132, 398, 248);
  EXPECT_EQ(bursts, 61);
  EXPECT_EQ(f.host.steps, 61);
}

struct SparkleCount {
  int changed = 0, outside = 0, black = 0;
};

SparkleCount countSparkles(const Screen& before, const Screen& after, int x1, int y1, int x2, int y2) {
  SparkleCount c;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      ++c.changed;
      if (after.at(x, y) == 0) ++c.black;
      if (x < x1 - 5 || x > x2 + 5 || y < y1 - 5 || y > y2 + 5) ++c.outside;
    }
  return c;
}

// In an empty black area the bursts grow to four squares; where every probe finds
// a coloured pixel, each stops after its first square of four corners.
TEST(AboutSparkles, GrowUntilTheyWouldRunIntoAPixelThatIsNotBlack) {
  StepFixture open;
  Screen before = open.screen();
  aboutSparkles(open.p, 218, 132, 398, 248);
  SparkleCount free = countSparkles(before, open.screen(), 218, 132, 398, 248);
  EXPECT_GT(free.changed, 400);
  EXPECT_LE(free.changed, 61 * 16);
  EXPECT_EQ(free.outside, 0);
  EXPECT_EQ(free.black, 0);

  StepFixture crowded;
  crowded.screen().filledBox(100, 50, 500, 300, 8);
  before = crowded.screen();
  aboutSparkles(crowded.p, 218, 132, 398, 248);
  SparkleCount stopped = countSparkles(before, crowded.screen(), 218, 132, 398, 248);
  EXPECT_GT(stopped.changed, 0);
  EXPECT_LE(stopped.changed, 61 * 4);
  EXPECT_EQ(stopped.black, 0);
}

TEST(AboutSparkles, AFirstBurstInTheOpenSetsItsCornersInColoursOneToFifteen) {
  StepFixture f;
  Screen before = f.screen();
  bool first = true;
  int lit = 0, badColour = 0, spread = 0;
  f.host.onStep = [&](const Screen& s, double) {
    if (!first) return;
    first = false;
    int minX = 640, maxX = -1, minY = 480, maxY = -1;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) {
        int v = s.at(x, y);
        if (v == before.at(x, y)) continue;
        ++lit;
        if (v < 1 || v > 15) ++badColour;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    spread = std::max(maxX - minX, maxY - minY);
  };
  aboutSparkles(f.p, 218, 132, 398, 248);
  // Four squares of four corners, a few of which may round onto the same pixel.
  EXPECT_GE(lit, 12);
  EXPECT_LE(lit, 16);
  EXPECT_EQ(badColour, 0);
  EXPECT_GE(spread, 6);  // the fourth square reaches 4 pixels from the centre
  EXPECT_LE(spread, 9);
}

TEST(DrawLogo, AYellowFaceAroundItsPoint) {
  StepFixture f;
  drawLogo(f.p, 310, 216, 13.6f);  // the colour is rounded
  const Screen& s = f.screen();
  // Head: radius 10 around (310, 222).
  EXPECT_EQ(s.at(310, 212), 14);
  EXPECT_EQ(s.at(310, 232), 14);
  EXPECT_EQ(s.at(300, 222), 14);
  EXPECT_EQ(s.at(320, 222), 14);
  // Eyes around (306, 218) and (314, 218), flattened: wider than high.
  EXPECT_EQ(s.at(303, 218), 14);
  EXPECT_EQ(s.at(317, 218), 14);
  EXPECT_EQ(s.at(306, 214), 0);
  // Lips: the lowest points of the arcs around (310, 216) and (310, 220), joined by teeth.
  EXPECT_EQ(s.at(310, 226), 14);
  EXPECT_EQ(s.at(310, 230), 14);
  int teeth = 0;
  for (int x = 302; x <= 318; ++x) teeth += s.at(x, 228) == 14;
  EXPECT_GE(teeth, 3);
  // Nothing outside the head, nothing in another colour.
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) {
      int v = s.at(x, y);
      if (v == 0) continue;
      EXPECT_EQ(v, 14);
      EXPECT_LE(std::hypot(x - 310, y - 222), 10.8) << x << "," << y;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/pacing.h"
#include "tests/ui/step_fixture.h"
#include "tests/ui/ui_fixture.h"
#include "ui/exit_sequence.h"

namespace {

constexpr int kDrawingSteps = 25 * 63;
constexpr int kSteps = kDrawingSteps + 300;

// Top-left corner of the square drawn in drawing step n (1-based).
void squareOf(int n, int& x, int& y) {
  x = (n - 1) % 63 * 10;
  y = (n - 1) / 63 * 10;
}

bool outlineLit(const Screen& s, int x1, int y1, int x2, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  for (int x = x1; x <= x2; ++x)
    if (s.at(x, y1) == 0 || s.at(x, y2) == 0) return false;
  for (int y = y1; y <= y2; ++y)
    if (s.at(x1, y) == 0 || s.at(x2, y) == 0) return false;
  return true;
}

TEST(ExitSequence, WipesItsAreaAndEndsWithExitCodeZero) {
  StepFixture f;
  paintBusyPicture(f.screen());
  Screen before = f.screen();
  auto end = f.run([&] { exitSequence(f.p); });
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->exitCode, 0);
  EXPECT_FALSE(end->scriptRanOut);
  EXPECT_TRUE(allColor(f.screen(), 0, 0, 630, 470, 0));
  // With the slots at zero, the early erasing boxes fall inside that area too:
  // the right and bottom strips keep the picture.
  EXPECT_TRUE(sameRect(f.screen(), before, 631, 0, 639, 479));
  EXPECT_TRUE(sameRect(f.screen(), before, 0, 471, 639, 479));
}

TEST(ExitSequence, PacesEveryStep) {
  StepFixture f;
  int paced = 0;
  f.host.onStep = [&](const Screen&, double seconds) { paced += seconds == pacing::kExitStepSeconds; };
  f.run([&] { exitSequence(f.p); });
  EXPECT_EQ(paced, kSteps);
  EXPECT_EQ(f.host.steps, kSteps);
}

// Each step's two new squares stand in colours other than black; the square of
// step n is black again after step n + 300.
TEST(ExitSequence, DrawsLitSquaresAndErasesEachThreeHundredStepsLater) {
  StepFixture f;
  int step = 0, unlit = 0, notErased = 0, erasedTooEarly = 0;
  f.host.onStep = [&](const Screen& s, double) {
    ++step;
    int x, y;
    if (step <= kDrawingSteps) {
      squareOf(step, x, y);
      // The zero slots black out the corner square, and with it its neighbours' borders.
      bool nearCorner = x <= 10 && y <= 10;
      if (!nearCorner && (!outlineLit(s, x, y, x + 10, y + 10) || !outlineLit(s, x, 470 - y, x + 10, 460 - y)))
        ++unlit;
      if (step > 300) {
        int old = step - 300;
        squareOf(old, x, y);
        if (!allColor(s, x, y, x + 10, y + 10, 0)) ++notErased;
      }
      if (step > 300 && step < kDrawingSteps) {
        // The square of the previous step is still standing.
        squareOf(step - 1, x, y);
        if (!(x <= 10 && y <= 10) && s.at(x + 5, y) == 0 && s.at(x + 5, y + 10) == 0) ++erasedTooEarly;
      }
    } else {
      int old = step - 300;
      squareOf(old, x, y);
      if (!allColor(s, x, y, x + 10, y + 10, 0) || !allColor(s, x, 460 - y, x + 10, 470 - y, 0)) ++notErased;
    }
  };
  auto end = f.run([&] { exitSequence(f.p); });
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(step, kSteps);
  EXPECT_EQ(unlit, 0);
  EXPECT_EQ(notErased, 0);
  EXPECT_EQ(erasedTooEarly, 0);
}

TEST(ExitSequence, FirstAndLastSquares) {
  StepFixture f;
  int step = 0;
  f.host.onStep = [&](const Screen& s, double) {
    ++step;
    if (step == 1) {
      // Drawn and, with the slot at zero, blacked out in the same step.
      EXPECT_TRUE(allColor(s, 0, 0, 10, 10, 0));
      EXPECT_TRUE(allColor(s, 0, 460, 10, 470, 0));
    }
    if (step == kDrawingSteps) {
      EXPECT_TRUE(outlineLit(s, 620, 240, 630, 250));
      EXPECT_TRUE(outlineLit(s, 620, 230, 630, 220));
    }
  };
  f.run([&] { exitSequence(f.p); });
  EXPECT_EQ(step, kSteps);
}

// The slots are not cleared first: the first 300 steps erase where they point.
TEST(ExitSequence, UsesTheSlotsAsItFindsThem) {
  StepFixture f;
  f.screen().filledBox(0, 0, 639, 479, 6);
  for (int k = 1; k <= 300; ++k) {
    f.p.savedX[static_cast<std::size_t>(k)] = 629;
    f.p.savedY[static_cast<std::size_t>(k)] = 100;
  }
  f.run([&] { exitSequence(f.p); });
  // The box (629, 100)-(639, 110) and its mirror (629, 370)-(639, 360) were erased.
  EXPECT_TRUE(allColor(f.screen(), 631, 100, 639, 110, 0));
  EXPECT_TRUE(allColor(f.screen(), 631, 360, 639, 370, 0));
  EXPECT_EQ(f.screen().at(635, 99), 6);
  EXPECT_EQ(f.screen().at(635, 111), 6);
  EXPECT_EQ(f.screen().at(635, 200), 6);
  // The ring now holds the last 300 squares: 1575 steps leave the newest in slot 75.
  EXPECT_EQ(f.p.savedX[75], 620);
  EXPECT_EQ(f.p.savedY[75], 240);
  EXPECT_EQ(f.p.savedX[76], 150);  // step 1276 drew (150, 200)
  EXPECT_EQ(f.p.savedY[76], 200);
}

}  // namespace

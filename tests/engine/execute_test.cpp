#include <gtest/gtest.h>

#include "engine/execute.h"
#include "engine/expand.h"
#include "tests/engine/engine_support.h"
#include "tests/support/headless.h"

namespace {

// What the program's own language says when there is no element.
constexpr std::string_view kNoElement = "Reikia nusipiesti fraktalo elementa.";

// The Koch element as drawn in the element window.
std::vector<Vector> drawnKoch() {
  return {from(30, 250, 90, 250), from(90, 250, 120, 190), from(120, 190, 150, 250), from(150, 250, 210, 250)};
}

void startUp(Program& p) {
  p.iterationCount = 3;
  setContour(p, {from(80, 440, 580, 50)});
}

TEST(ExecuteFractal, NoElementShowsTheRedMessageAndNothingElse) {
  for (float before : {0.0f, 0.5f}) {
    Headless h;
    startUp(h.p);
    h.sv.setPixel(300, 300, 14);
    h.p.usageMark = 9;
    h.p.fractalVectors[1] = from(1, 2, 3, 4);
    float built = before;
    executeFractal(h.p, built, kNoElement);
    EXPECT_EQ(built, before);
    EXPECT_EQ(h.p.usageMark, 9.0f);
    EXPECT_EQ(h.p.fractalVectors[1], from(1, 2, 3, 4));
    const Screen& s = h.sv.screen();
    // Text in red in the first row, starting at the left edge, and a line end after it.
    int red = 0, other = 0;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) {
        const int c = s.at(x, y);
        if (c == 4 && y < 16 && x < 36 * 8) ++red;
        else if (c != 0) ++other;
      }
    EXPECT_GT(red, 36 * 4) << "about four pixels a letter";
    EXPECT_EQ(other, 0);
    EXPECT_EQ(s.textRow(), 2);
    EXPECT_EQ(s.textColumn(), 1);
    EXPECT_EQ(s.textColor(), 4);
  }
}

TEST(ExecuteFractal, BuildsOnTheDefaultDiagonal) {
  Headless h;
  startUp(h.p);
  setElement(h.p, drawnKoch());
  h.sv.setPixel(5, 5, 14);
  float built = 0;
  executeFractal(h.p, built, kNoElement);
  EXPECT_EQ(built, 1.0f);
  EXPECT_EQ(h.p.usageMark, 64.0f);
  EXPECT_EQ(h.p.fractalCount, 64);
  EXPECT_EQ(h.pixel(5, 5), 0) << "the screen is cleared first";
  // The curve runs from one end of the diagonal to the other.
  EXPECT_NE(h.pixel(80, 440), 0);
  EXPECT_NE(h.pixel(580, 50), 0);
  // The anchor of the first piece is exactly the diagonal's start; the last
  // piece (slot 1, the last element vector's copy of copies) ends at its end.
  int startsAtTheCorner = 0;
  for (int i = 1; i <= 64; ++i)
    startsAtTheCorner += h.p.fractalVectors[i].x1 == 80.0f && h.p.fractalVectors[i].y1 == 440.0f;
  EXPECT_EQ(startsAtTheCorner, 1);
  EXPECT_NEAR(h.p.fractalVectors[1].x2, 580.0f, 1e-3);
  EXPECT_NEAR(h.p.fractalVectors[1].y2, 50.0f, 1e-3);
  // The element is back where it was drawn.
  const auto drawn = drawnKoch();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(h.p.elementVectors[i], drawn[i - 1]);
  EXPECT_EQ(h.p.offsetX, 30.0f);
  EXPECT_EQ(h.p.offsetY, 250.0f);
}

TEST(ExecuteFractal, EachContourVectorIsBuiltInItsOrder) {
  Headless h;
  startUp(h.p);
  h.p.iterationCount = 1;
  // A flat element of width 2: slot 1 (the second half) in colour 8, slot 2 in 13.
  setElement(h.p, {from(30, 250, 31, 250), from(31, 250, 32, 250)});
  ASSERT_EQ(fractalColor(1, 2), 8);
  ASSERT_EQ(fractalColor(2, 2), 13);
  // The second vector runs back over the first, so the later one shows; the third stands alone.
  setContour(h.p, {from(100, 200, 300, 200), from(300, 200, 100, 200), from(100, 300, 300, 300)});
  float built = 0;
  executeFractal(h.p, built, kNoElement);
  EXPECT_EQ(built, 1.0f);
  EXPECT_EQ(h.pixel(150, 200), 8);
  EXPECT_EQ(h.pixel(250, 200), 13);
  EXPECT_EQ(h.pixel(150, 300), 13);
  EXPECT_EQ(h.pixel(250, 300), 8);
  // The working array holds the last contour vector's build.
  EXPECT_EQ(h.p.fractalVectors[1], from(200, 300, 300, 300));
  EXPECT_EQ(h.p.fractalVectors[2], from(100, 300, 200, 300));
  EXPECT_EQ(h.p.usageMark, 2.0f);
}

TEST(ExecuteFractal, CappedBuildOnEveryContourVector) {
  Headless h;
  startUp(h.p);
  h.p.iterationCount = 7;
  setElement(h.p, drawnKoch());
  setContour(h.p, {from(115, 375, 525, 375), from(525, 375, 320, 25), from(320, 25, 115, 375)});
  float built = 0;
  executeFractal(h.p, built, kNoElement);
  EXPECT_EQ(h.p.usageMark, 1.0f);
  EXPECT_EQ(h.p.fractalCount, 14500);
  EXPECT_NE(h.pixel(115, 375), 0);
  EXPECT_NE(h.pixel(525, 375), 0);
  EXPECT_NE(h.pixel(320, 25), 0);
}

TEST(ExecuteFractal, WidthZeroElementBuildsNothingButCounts) {
  Headless h;
  startUp(h.p);
  setElement(h.p, {from(50, 30, 50, 250)});
  float built = 0;
  executeFractal(h.p, built, kNoElement);
  EXPECT_EQ(built, 1.0f);
  EXPECT_EQ(h.p.usageMark, 0.0f);
  EXPECT_EQ(litPixels(h.sv.screen()), 0);
  EXPECT_EQ(h.p.elementVectors[1], from(50, 30, 50, 250));
}

}  // namespace

/*
 * Draws lines on fresh screens and judges them by the set of pixels they light. Some tests hold
 * the set against geometry worked out in double: one pixel per step, close to the true line.
 * Others compare two drawings that must agree, such as a line and its reverse, or a clipped line
 * and the same line drawn whole and then moved. The last test keeps one screen across calls,
 * because there each line's end is the next one's start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "tests/platform/screen_testing.h"

using namespace screen_testing;

namespace {

// Each call starts from a new screen, so the set holds this line alone and two lines can be
// compared with ==, whatever order their pixels were written in.
std::set<Pixel> lineAlone(float x1, float y1, float x2, float y2) {
  Screen s;
  s.line(x1, y1, x2, y2, 15);
  return litPixels(s);
}

// The line's pixels, checked to be an 8-connected run with one pixel per step
// along the major axis and each within half a pixel of the true line.
void expectTrueLine(const std::set<Pixel>& pixels, double x1, double y1, double x2, double y2) {
  // A tie counts as x-major; an exact diagonal has one pixel per column and per row, so either
  // axis would do.
  const bool xMajor = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  std::map<int, int> byMajor;
  for (auto [x, y] : pixels) {
    int major = xMajor ? x : y, minor = xMajor ? y : x;
    ASSERT_FALSE(byMajor.count(major)) << "two pixels at " << major;
    byMajor[major] = minor;
    // A single point has no direction, and t below would be 0 / 0.
    if (x1 == x2 && y1 == y2) continue;
    // For (30,10) to (10,13) at x = 20, t is -10 / -20 = 0.5 and the exact y is 11.5, so both 11
    // and 12 are within the half pixel.
    double t = xMajor ? (x - x1) / (x2 - x1) : (y - y1) / (y2 - y1);
    double exact = xMajor ? y1 + t * (y2 - y1) : x1 + t * (x2 - x1);
    ASSERT_LE(std::fabs(minor - exact), 0.5 + 1e-9) << x << "," << y;
  }
  // The map is sorted by major coordinate, so its neighbours must be consecutive steps; a gap
  // shows as a difference above 1. An empty map ends the loop before std::next is called.
  for (auto it = byMajor.begin(); it != byMajor.end() && std::next(it) != byMajor.end(); ++it) {
    ASSERT_EQ(std::next(it)->first, it->first + 1);
    ASSERT_LE(std::abs(std::next(it)->second - it->second), 1);
  }
}

}  // namespace

TEST(ScreenLine, EndpointsInclusiveAndOnePixelPerStep) {
  struct Case {
    float x1, y1, x2, y2;
    // The longer side plus one, as both ends are drawn: (30,10) to (10,13) spans 20 columns and
    // gives 21 pixels.
    std::size_t count;
  } cases[] = {{10, 10, 20, 10, 11}, {10, 10, 10, 30, 21}, {10, 10, 20, 20, 11}, {0, 0, 639, 479, 640},
               {5, 5, 5, 5, 1},      {30, 10, 10, 13, 21}, {10, 40, 13, 10, 31}};
  for (auto c : cases) {
    auto px = lineAlone(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(px.size(), c.count) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_TRUE(px.count({int(c.x1), int(c.y1)}));
    EXPECT_TRUE(px.count({int(c.x2), int(c.y2)}));
    expectTrueLine(px, c.x1, c.y1, c.x2, c.y2);
  }
}

TEST(ScreenLine, EndpointsRoundHalvesToEven) {
  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
  EXPECT_EQ(lineAlone(0.5f, 1.5f, 2.5f, 1.5f), (std::set<Pixel>{{0, 2}, {1, 2}, {2, 2}}));
  // Here x = 3.5 goes up to the even 4, while y = 0.5 and 2.5 go down to 0 and 2.
  EXPECT_EQ(lineAlone(3.5f, 0.5f, 3.5f, 2.5f), (std::set<Pixel>{{4, 0}, {4, 1}, {4, 2}}));
}

TEST(ScreenLine, ReverseDrawsTheSamePixels) {
  std::mt19937 rng(7);
  // The ranges reach past all four edges, so clipping at either end must not depend on the
  // direction.
  std::uniform_int_distribution<int> x(-50, 700), y(-50, 530);
  for (int i = 0; i < 300; ++i) {
    float a = float(x(rng)), b = float(y(rng)), c = float(x(rng)), d = float(y(rng));
    ASSERT_EQ(lineAlone(a, b, c, d), lineAlone(c, d, a, b)) << a << "," << b << " " << c << "," << d;
  }
}

TEST(ScreenLine, ClippedLineMatchesTheSameLineDrawnWhole) {
  // A line that fits on the screen, drawn again moved partly off it: the pixels
  // still on the screen are the moved pixels of the whole line.
  std::mt19937 rng(11);
  for (int i = 0; i < 400; ++i) {
    int w = std::uniform_int_distribution<int>(0, 639)(rng), h = std::uniform_int_distribution<int>(0, 479)(rng);
    // The size is drawn first and the corner from what is left, which keeps both ends on the
    // screen.
    int ax = std::uniform_int_distribution<int>(0, 639 - w)(rng), ay = std::uniform_int_distribution<int>(0, 479 - h)(rng);
    bool flipX = rng() & 1, flipY = rng() & 1, reverse = rng() & 1;
    int x1 = flipX ? ax + w : ax, x2 = flipX ? ax : ax + w, y1 = flipY ? ay + h : ay, y2 = flipY ? ay : ay + h;
    if (reverse) std::swap(x1, x2), std::swap(y1, y2);
    auto whole = lineAlone(float(x1), float(y1), float(x2), float(y2));
    // The move can exceed the screen's size, so some lines leave it completely and the expected
    // set is empty.
    int dx = std::uniform_int_distribution<int>(-700, 700)(rng), dy = std::uniform_int_distribution<int>(-500, 500)(rng);
    std::set<Pixel> expected;
    for (auto [x, y] : whole)
      if (x + dx >= 0 && x + dx < 640 && y + dy >= 0 && y + dy < 480) expected.insert({x + dx, y + dy});
    ASSERT_EQ(lineAlone(float(x1 + dx), float(y1 + dy), float(x2 + dx), float(y2 + dy)), expected)
        << x1 << "," << y1 << " " << x2 << "," << y2 << " moved " << dx << "," << dy;
  }
}

TEST(ScreenLine, LongClippedLinesStayOnTheTrueLine) {
  struct Case {
    float x1, y1, x2, y2;
    std::size_t count;  // visible pixels
  } cases[] = {{-1e9f, 300, 1e9f, 460, 640},
               {-1e9f, -1e9f, 1e9f, 1e9f, 480},
               {320, -1e9f, 320, 1e9f, 480},
               {-123456792.f, 5e8f, 987654336.f, -4e8f, 0},  // passes the screen off to one side
               {-1e12f, 1e12f, 1e12f, -1e12f, 1},  // through the corner (0, 0) only
               {-3e38f, 100, 3e38f, 100, 640}};
  for (auto c : cases) {
    auto px = lineAlone(c.x1, c.y1, c.x2, c.y2);
    if (c.count) {
      EXPECT_EQ(px.size(), c.count) << c.x1;
    }
    expectTrueLine(px, c.x1, c.y1, c.x2, c.y2);
  }
  // A line that passes through the screen at a known place.
  auto px = lineAlone(-1073741824.f, -1073741696.f, 1073741824.f, 1073741952.f);  // y = x + 128
  for (auto [x, y] : px) EXPECT_EQ(y, x + 128);
  // Rows 128 to 479 are crossed while x runs from 0 to 351, which makes 352 pixels.
  EXPECT_EQ(px.size(), 352u);
}

TEST(ScreenLine, HugeInfiniteAndNanEndpoints) {
  // Infinity acts as a point farther than any float.
  auto ray = lineAlone(0, 10, kInf, 10);
  EXPECT_EQ(ray.size(), 640u);
  for (auto [x, y] : ray) EXPECT_EQ(y, 10);
  EXPECT_EQ(lineAlone(-kInf, -kInf, kInf, kInf), lineAlone(-1e30f, -1e30f, 1e30f, 1e30f));
  EXPECT_EQ(lineAlone(7, kInf, 7, -kInf).size(), 480u);

  EXPECT_TRUE(lineAlone(kNaN, 0, 100, 100).empty());
  EXPECT_TRUE(lineAlone(0, 0, 100, kNaN).empty());
  // Both ends lie beyond the right edge, so nothing is visible even though one of them is
  // infinite.
  EXPECT_TRUE(lineAlone(1e30f, 1e30f, kInf, 1e30f).empty());
  EXPECT_TRUE(lineAlone(-1e30f, 600, 1e30f, 600).empty());

  // However far the other end is, the end on the screen must keep its own pixel; a runs off
  // sideways and b up or down.
  for (float big : {1e30f, -1e30f, 3e38f, -3e38f, kInf, -kInf}) {
    auto a = lineAlone(320, 240, big, 100);
    auto b = lineAlone(320, 240, 100, big);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a.count({320, 240}) && b.count({320, 240}));
  }
}

TEST(ScreenLine, SecondPointBecomesCurrentAndContinues) {
  Screen s;
  s.line(10, 10, 20.25f, 30.75f, 4);
  EXPECT_EQ(s.currentX(), 20.25f);
  EXPECT_EQ(s.currentY(), 30.75f);
  s.lineFromCurrent(50, 30.75f, 5);
  EXPECT_EQ(s.currentX(), 50);
  EXPECT_EQ(s.currentY(), 30.75f);
  // The second line starts at the rounded current point (20, 31).
  EXPECT_EQ(s.pixel(20, 31), 5);
  // Both ends round to row 31, and columns 20 to 50 inclusive are 31 pixels.
  EXPECT_EQ(countColor(s, 5), 31);
  // An end with a NaN still becomes the current point, exactly as given.
  s.line(0, 0, 1e30f, kNaN, 1);
  EXPECT_EQ(s.currentX(), 1e30f);
  EXPECT_TRUE(std::isnan(s.currentY()));
}

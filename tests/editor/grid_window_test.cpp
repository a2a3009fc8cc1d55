#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "editor/grid_window.h"
#include "tests/editor/editor_support.h"

using namespace editor_test;

namespace {

struct SnapCase {
  float step;
  float in;
  float index;
  float node;
};

std::ostream& operator<<(std::ostream& o, const SnapCase& c) { return o << c.in << " with cells of " << c.step; }

// Index k covers 20k - 2 up to 20k + 18 (cells of 20) and 10k - 1 up to 10k + 9
// (cells of 10): the single-precision 0.1 tips exact boundaries upwards.
const SnapCase kSnapCases[] = {
    {20, 0, 0, 10},     {20, 17, 0, 10},    {20, 17.99f, 0, 10}, {20, 18, 1, 30},   {20, 30, 1, 30},
    {20, 37, 1, 30},    {20, 38, 2, 50},    {20, 440, 22, 450},  {20, 449, 22, 450}, {20, 457, 22, 450},
    {20, 458, 23, 470}, {20, -2, 0, 10},    {20, -3, -1, -10},   {10, 8, 0, 5},      {10, 9, 1, 15},
    {10, 630, 63, 635}, {10, 470, 47, 475}, {10, 638, 63, 635},  {10, 639, 64, 645},
};

class Snapping : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snapping, IndexAndNodeOfEachAxis) {
  const SnapCase c = GetParam();
  EditorHeadless h({}, 1, c.step);
  float gx = -99, gy = -99;
  snapToCellIndex(h.p, c.in, c.in + c.step, gx, gy);
  EXPECT_EQ(gx, c.index);
  EXPECT_EQ(gy, c.index + 1) << "y is snapped the same way, by itself";

  float x = c.in, y = 0;
  snapToNode(h.p, x, y);
  EXPECT_EQ(x, c.node);
  EXPECT_EQ(y, c.step / 2);
}

INSTANTIATE_TEST_SUITE_P(Table, Snapping, ::testing::ValuesIn(kSnapCases));

TEST(Snapping, FollowsTheCellSizeAtTheMomentOfTheCall) {
  EditorHeadless h;
  float x = 24, y = 24;
  snapToNode(h.p, x, y);
  EXPECT_EQ(x, 30);
  h.p.gridStep = 10;
  x = 24;
  y = 24;
  snapToNode(h.p, x, y);
  EXPECT_EQ(x, 25);
  EXPECT_EQ(y, 25);
}

TEST(Snapping, NonFiniteInputStaysNonFinite) {
  EditorHeadless h;
  float gx = 0, gy = 0;
  snapToCellIndex(h.p, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), gx, gy);
  EXPECT_TRUE(std::isnan(gx));
  EXPECT_TRUE(std::isinf(gy));
}

// Distance of a pixel from its cell's outer border: the green insets lie at even
// distances, the dark-grey outline at 0; odd distances carry grey or scribble.
int ringOf(int x, int y) {
  int dx = (x - 10) % 20, dy = (y - 10) % 20;
  return std::min({dx, dy, 20 - dx, 20 - dy});
}

TEST(ElementWindow, CellsInsetsOutlinesAndFrame) {
  EditorHeadless h;
  drawElementWindow(h.p);
  const Screen& s = h.screen();
  int cells = 0;
  for (int cx = 20; cx <= 440; cx += 20) {
    for (int cy = 20; cy <= 440; cy += 20) {
      ++cells;
      for (int k = 2; k <= 10; k += 2) {
        EXPECT_EQ(s.at(cx - 10 + k, cy), 2) << "green inset " << k << " of cell " << cx << "," << cy;
        EXPECT_EQ(s.at(cx, cy + 10 - k), 2) << "green inset " << k << " of cell " << cx << "," << cy;
      }
      // Inner borders keep the dark-grey outline; the outer ones carry the frame.
      if (cx > 20) {
        EXPECT_EQ(s.at(cx - 10, cy - 5), 8) << cx << "," << cy;
      }
      if (cy > 20) {
        EXPECT_EQ(s.at(cx + 5, cy - 10), 8) << cx << "," << cy;
      }
    }
  }
  EXPECT_EQ(cells, 22 * 22);
  // The bevel frame on (10, 10)-(450, 450): white outside top and left, dark grey
  // along bottom and right, light grey inside.
  EXPECT_EQ(s.at(10, 200), 15);
  EXPECT_EQ(s.at(200, 10), 15);
  EXPECT_EQ(s.at(11, 200), 7);
  EXPECT_EQ(s.at(200, 449), 7);
  EXPECT_EQ(s.at(450, 200), 8);
  EXPECT_EQ(s.at(200, 450), 8);
  // Nothing outside the window.
  EXPECT_EQ(countNonBlack(s, 451, 0, 639, 479), 0);
  EXPECT_EQ(countNonBlack(s, 0, 451, 450, 479), 0);
  EXPECT_EQ(countNonBlack(s, 0, 0, 9, 450), 0);
  EXPECT_EQ(countNonBlack(s, 0, 0, 450, 9), 0);
}

TEST(ElementWindow, TwoDrawsDifferOnlyInTheScribbles) {
  EditorHeadless a({}, 1), b({}, 2);
  drawElementWindow(a.p);
  drawElementWindow(b.p);
  int differing = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (a.screen().at(x, y) == b.screen().at(x, y)) continue;
      ++differing;
      ASSERT_TRUE(x > 10 && x < 450 && y > 10 && y < 450) << x << "," << y;
      ASSERT_EQ(ringOf(x, y) % 2, 1) << "a difference on an inset or outline at " << x << "," << y;
    }
  }
  EXPECT_GT(differing, 484) << "every cell carries its own random scribble";
}

TEST(ElementWindow, ScribbleStartsAtTheBoxCornerAndUsesTheRandomNumbersInOrder) {
  // Seed 7's first fifteen numbers, three a segment (x, y, colour): from the
  // box's second corner (30, 30) to (15.3, 13.7) and (20.6, 10.0) in colour 13,
  // (17.0, 16.4) and (18.6, 16.0) in colour 2, (13.2, 24.2) in colour 13; then
  // the insets (colour 2) are drawn over it. The cell inside its outline, x and
  // y from 11 to 29, colours in hex.
  const char* const expected[] = {
      "7777777777777777777", "7222222222222222227", "72777dd727777777727", "7272222222222222727",
      "72727d7277777772727", "7272722222222272727", "7272727d77777272727", "727272d222227272727",
      "727272d27d727272727", "7272727272d27272727", "7272d27277727272727", "727272722222d272727",
      "727272777777d272727", "72d2722222222272727", "72727777777777d2727", "7272222222222222727",
      "7277777777777777d27", "7222222222222222227", "777777777777777777d",
  };
  EditorHeadless h({}, 7);
  drawElementWindow(h.p);
  for (int y = 11; y <= 29; ++y) {
    std::string row;
    for (int x = 11; x <= 29; ++x) row += "0123456789abcdef"[h.screen().at(x, y) & 15];
    EXPECT_EQ(row, expected[y - 11]) << "row " << y;
  }
}

}  // namespace

/*
 * Drives drawRubberBand and restoreRubberBand as a pair on a headless editor and checks them
 * through the screen pixels and the saved arrays. Drawing paints white dots (colour 15) along a
 * segment, stores each dot's position and former colour from slot 1 upwards, and reports the
 * number of dots through a float reference. Restoring takes that number and puts the stored
 * colours back, so it must follow the draw whose slots it uses. The tests cover dot spacing, exact
 * restoring over the grid, rounding, and counts or coordinates far out of range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "editor/grid_window.h"
#include "editor/rubber_band.h"
#include "tests/editor/editor_support.h"

using namespace editor_test;

namespace {

struct Segment {
  float x1, y1, x2, y2;
};

struct DotCase {
  const char* name;
  Segment s;
  // Whole steps of 3 that fit in the length, plus the starting dot: length 10 gives 3 + 1 = 4, and
  // the full diagonal of about 798.6 gives 266 + 1 = 267.
  float count;
  std::vector<std::pair<int, int>> white;  // painted
  std::vector<std::pair<int, int>> black;  // on the segment but left alone
};

std::ostream& operator<<(std::ostream& o, const DotCase& c) { return o << c.name; }

const DotCase kDotCases[] = {
    {"length 0", {100, 100, 100, 100}, 1, {{100, 100}}, {}},
    {"length 2.9", {100, 100, 102.9f, 100}, 1, {{100, 100}}, {{101, 100}, {102, 100}, {103, 100}}},
    {"length 3", {100, 100, 103, 100}, 2, {{100, 100}, {103, 100}}, {{101, 100}, {102, 100}}},
    {"length 10", {100, 100, 110, 100}, 4, {{100, 100}, {103, 100}, {106, 100}, {109, 100}}, {{110, 100}}},
    {"upwards", {200, 210, 200, 200}, 4, {{200, 210}, {200, 207}, {200, 204}, {200, 201}}, {{200, 200}}},
    {"full diagonal", {0, 0, 639, 479}, 267, {{0, 0}}, {{1, 1}}},
};

class RubberBandDots : public ::testing::TestWithParam<DotCase> {};

TEST_P(RubberBandDots, EveryThirdPixelFromTheStart) {
  const DotCase& c = GetParam();
  EditorHeadless h;
  // Starts at a value no draw can report, so a count left unwritten fails the check.
  float count = -1;
  drawRubberBand(h.p, c.s.x1, c.s.y1, c.s.x2, c.s.y2, count);
  EXPECT_EQ(count, c.count);
  // Holds because dots 3 apart round to different pixels and every table segment lies on the
  // screen; it also catches stray white pixels that the lists don't name.
  EXPECT_EQ(countColor(h.screen(), 15), static_cast<int>(c.count));
  for (auto [x, y] : c.white) EXPECT_EQ(h.pixel(x, y), 15) << x << "," << y;
  for (auto [x, y] : c.black) EXPECT_EQ(h.pixel(x, y), 0) << x << "," << y;
  for (int k = 1; k <= static_cast<int>(c.count); ++k) {
    EXPECT_EQ(h.pixel(h.p.savedX[k], h.p.savedY[k]), 15) << "saved position " << k << " is a painted one";
    EXPECT_EQ(h.p.savedColor[k], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RubberBandDots, ::testing::ValuesIn(kDotCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "length 2.9" becomes "length_2_9".
                           std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return n;
                         });

// Across the coloured grid, at whole and fractional coordinates, in every direction.
const Segment kOverTheGrid[] = {
    {30, 30, 450, 450},     {450, 30, 30, 450},      {10, 237, 450, 237},   {237, 450, 237, 10},
    {31.5f, 52.5f, 417.3f, 121.7f}, {440, 440, 18.25f, 300.5f}, {0, 0, 639, 479}, {300, 300, 300.4f, 300.4f},
};

TEST(RubberBand, RestoreLeavesEveryPixelAsItWasOverTheGrid) {
  EditorHeadless h;
  drawElementWindow(h.p);
  const Pixels before = copyScreen(h.screen());
  for (const Segment& s : kOverTheGrid) {
    float count = 0;
    drawRubberBand(h.p, s.x1, s.y1, s.x2, s.y2, count);
    ASSERT_GE(count, 1);
    EXPECT_NE(copyScreen(h.screen()), before) << "the band shows on the grid";
    restoreRubberBand(h.p, count);
    // Fatal because the segments share one screen: after a failed restore, later comparisons with
    // the first snapshot would mean nothing.
    ASSERT_EQ(copyScreen(h.screen()), before) << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2;
    EXPECT_TRUE(std::all_of(h.p.savedX.begin(), h.p.savedX.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(h.p.savedY.begin(), h.p.savedY.end(), [](int16_t v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(h.p.savedColor.begin(), h.p.savedColor.end(), [](float v) { return v == 0; }));
  }
}

TEST(RubberBand, SavesTheColoursItCovers) {
  EditorHeadless h;
  drawElementWindow(h.p);
  const Pixels before = copyScreen(h.screen());
  float count = 0;
  drawRubberBand(h.p, 20.4f, 20.6f, 400, 20.6f, count);
  for (int k = 1; k <= count; ++k) {
    const int x = h.p.savedX[k], y = h.p.savedY[k];
    EXPECT_EQ(y, 21) << "20.6 rounds to 21";
    // The snapshot is indexed row by row, so the saved colour is compared with the pixel from
    // before the band was drawn.
    EXPECT_EQ(h.p.savedColor[k], before[static_cast<std::size_t>(y) * Screen::kWidth + x]);
  }
  EXPECT_EQ(h.p.savedX[1], 20) << "20.4 rounds to 20";
}

TEST(RubberBand, RestoreWithCountZeroChangesNothing) {
  EditorHeadless h;
  drawElementWindow(h.p);
  float count = 0;
  drawRubberBand(h.p, 30, 30, 300, 200, count);
  const Pixels drawn = copyScreen(h.screen());
  const auto savedX = h.p.savedX;
  const auto savedY = h.p.savedY;
  const auto savedColor = h.p.savedColor;
  // None of these reaches 1, the first used slot, and NaN fails every ordered comparison; the band
  // and its saved slots must both survive.
  for (float none : {0.0f, 0.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    restoreRubberBand(h.p, none);
    EXPECT_EQ(copyScreen(h.screen()), drawn);
    EXPECT_EQ(h.p.savedX, savedX);
    EXPECT_EQ(h.p.savedY, savedY);
    EXPECT_EQ(h.p.savedColor, savedColor);
  }
}

TEST(RubberBand, AbsurdCoordinatesStayWithinTheArrays) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Segment cases[] = {
      {100, 100, 1e30f, 100}, {100, 100, 100, -1e30f}, {-1e30f, -1e30f, 1e30f, 1e30f}, {100, 100, inf, 100},
      {-inf, 5, 100, 5},      {nan, 100, 200, 100},    {100, 100, 200, nan},          {40000, 40000, -40000, 100},
  };
  for (const Segment& s : cases) {
    EditorHeadless h;
    drawElementWindow(h.p);
    const Pixels before = copyScreen(h.screen());
    float count = -1;
    drawRubberBand(h.p, s.x1, s.y1, s.x2, s.y2, count);
    // Zero dots is acceptable here, since a NaN or infinite end may leave nothing to draw; 2000 is
    // the upper limit.
    EXPECT_GE(count, 0);
    EXPECT_LE(count, 2000) << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2;
    restoreRubberBand(h.p, count);
    EXPECT_EQ(copyScreen(h.screen()), before) << s.x1 << "," << s.y1 << " to " << s.x2 << "," << s.y2;
  }
}

TEST(RubberBand, AHugeBandPaintsItsVisiblePartAndRestoresIt) {
  EditorHeadless h;
  float count = 0;
  drawRubberBand(h.p, 100, 100, 1e30f, 100, count);
  EXPECT_EQ(count, 2000);
  EXPECT_EQ(h.pixel(100, 100), 15);
  EXPECT_EQ(h.pixel(103, 100), 15);
  // The last visible dot is 100 + 3 * 179 = 637; the next would be at 640, just past the right
  // edge.
  EXPECT_EQ(h.pixel(637, 100), 15);
  EXPECT_EQ(h.pixel(638, 100), 0);
  EXPECT_EQ(h.p.savedX[2000], 100 + 3 * 1999);
  restoreRubberBand(h.p, count);
  EXPECT_EQ(countColor(h.screen(), 15), 0);
}

TEST(RubberBand, PositionsBeyondSixteenBitsAreClampedOffTheScreen) {
  EditorHeadless h;
  float count = 0;
  drawRubberBand(h.p, 40000, 100, -40000, 100, count);
  EXPECT_EQ(count, 2000);
  EXPECT_EQ(h.p.savedX[1], 32767);
  // Dot 2000 lies at 40000 - 3 * 1999 = 34003, still above 32767, so the whole stored band is
  // clamped to the same column.
  EXPECT_EQ(h.p.savedX[2000], 32767);
  EXPECT_EQ(h.p.savedColor[1], -1) << "read off the screen";
  drawRubberBand(h.p, -40000, 100, 40000, 100, count);
  EXPECT_EQ(h.p.savedX[1], -32768);
  EXPECT_EQ(countColor(h.screen(), 15), 0);
}

TEST(RubberBand, RestoreCountBeyondTheArraysIsCapped) {
  EditorHeadless h;
  float count = 0;
  drawRubberBand(h.p, 10, 10, 100, 10, count);
  // The band has only 90 / 3 + 1 = 31 dots, so this count runs far past both the drawn dots and
  // the arrays, yet every white pixel must go.
  restoreRubberBand(h.p, 1e9f);
  EXPECT_EQ(countColor(h.screen(), 15), 0);
}

}  // namespace

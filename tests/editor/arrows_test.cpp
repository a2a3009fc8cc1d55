#include <gtest/gtest.h>

#include "editor/arrows.h"
#include "editor/grid_window.h"
#include "tests/editor/editor_support.h"

using namespace editor_test;

namespace {

struct HeadCase {
  float x1, y1, x2, y2;
  ArrowHead head;
};

// P lies to the left of the direction of travel on the screen, Q to the right.
const HeadCase kHeads[] = {
    {30, 30, 50, 30, {48, 30, 48, 29, 48, 31}},
    {50, 30, 30, 30, {32, 30, 32, 31, 32, 29}},
    {100, 300, 100, 100, {100, 120, 90, 120, 110, 120}},
    {100, 100, 300, 100, {280, 100, 280, 90, 280, 110}},
};

TEST(ArrowHead, BaseAndBarbEnds) {
  for (const HeadCase& c : kHeads) {
    const ArrowHead h = arrowHead(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    EXPECT_EQ(h.bx, c.head.bx);
    EXPECT_EQ(h.by, c.head.by);
    EXPECT_EQ(h.px, c.head.px);
    EXPECT_EQ(h.py, c.head.py);
    EXPECT_EQ(h.qx, c.head.qx);
    EXPECT_EQ(h.qy, c.head.qy);
  }
}

TEST(Arrow, ShortArrowHasItsHeadInLightCyan) {
  EditorHeadless h;
  drawArrow(h.p, 30, 30, 50, 30);
  // B, P and Q lie two pixels before the tip, where its blue ring of radius 2,
  // drawn last, passes (B surely, P and Q as the circle's pixels fall); the thick
  // head lines show light cyan just beyond them.
  EXPECT_EQ(h.pixel(48, 30), 1) << "B, under the ring";
  EXPECT_EQ(h.pixel(47, 30), 11) << "base, shifted left";
  EXPECT_EQ(h.pixel(48, 28), 11) << "first barb end, shifted up";
  EXPECT_EQ(h.pixel(47, 29), 11) << "first barb end, shifted left";
  EXPECT_EQ(h.pixel(48, 32), 11) << "second barb end, shifted down";
  EXPECT_EQ(h.pixel(47, 31), 11) << "second barb end, shifted left";
  EXPECT_EQ(h.pixel(40, 30), 1) << "shaft";
  EXPECT_EQ(h.pixel(40, 29), 1) << "shaft, one up";
  EXPECT_EQ(h.pixel(40, 31), 1) << "shaft, one down";
  EXPECT_EQ(h.pixel(40, 32), 0);
}

TEST(Arrow, LongArrowHeadIsATenthLongAndATenthWide) {
  EditorHeadless h;
  drawArrow(h.p, 100, 300, 100, 100);
  // Pointing up: barbs at x 90 and 110, 20 pixels below the tip.
  EXPECT_EQ(h.pixel(90, 120), 11);
  EXPECT_EQ(h.pixel(110, 120), 11);
  EXPECT_EQ(h.pixel(100, 120), 11);
  EXPECT_EQ(h.pixel(100, 110), 11) << "the last tenth of the shaft is light cyan";
  EXPECT_EQ(h.pixel(100, 200), 1);
  EXPECT_EQ(h.pixel(99, 200), 1);
  EXPECT_EQ(h.pixel(101, 200), 1);
  EXPECT_EQ(h.pixel(88, 121), 0);
  // The thick barbs reach one pixel past P and Q.
  EXPECT_EQ(countColor(h.screen(), 11, 0, 0, 88, 479), 0);
  EXPECT_EQ(countColor(h.screen(), 11, 112, 0, 639, 479), 0);
  EXPECT_EQ(countColor(h.screen(), 11, 0, 122, 639, 479), 0) << "no head below its base";
}

TEST(Arrow, RingsAtBothEnds) {
  EditorHeadless h;
  drawArrow(h.p, 100, 300, 100, 100);
  for (int y : {300, 100}) {
    EXPECT_EQ(h.pixel(102, y), 1) << "blue ring of radius 2 at y " << y;
    EXPECT_EQ(h.pixel(98, y), 1) << y;
    EXPECT_EQ(h.pixel(101, y), 14) << "yellow ring of radius 1 at y " << y;
    EXPECT_EQ(h.pixel(99, y), 14) << y;
  }
  EXPECT_EQ(h.pixel(100, 302), 1);
  EXPECT_EQ(h.pixel(100, 301), 14);
  EXPECT_EQ(h.pixel(100, 98), 1);
  EXPECT_EQ(h.pixel(100, 99), 14);
}

TEST(Arrow, ZeroLengthDrawsNothingAtAll) {
  EditorHeadless h;
  drawElementWindow(h.p);
  const Pixels before = copyScreen(h.screen());
  drawArrow(h.p, 230, 230, 230, 230);
  EXPECT_EQ(copyScreen(h.screen()), before);
}

TEST(Arrow, SameVectorSamePixels) {
  EditorHeadless a({}, 1), b({}, 2);
  drawArrow(a.p, 30, 410, 370, 50);
  drawArrow(b.p, 30, 410, 370, 50);
  drawArrow(b.p, 30, 410, 370, 50);
  EXPECT_EQ(copyScreen(a.screen()), copyScreen(b.screen()));
  EXPECT_GT(countColor(a.screen(), 1), 0);
}

TEST(ThickLine, SegmentAndFourShiftedCopies) {
  EditorHeadless h;
  drawThickLine(h.p, 100, 200, 150, 200, 3.5f);  // 3.5 rounds to 4
  for (int x = 100; x <= 150; ++x) {
    EXPECT_EQ(h.pixel(x, 199), 4) << x;
    EXPECT_EQ(h.pixel(x, 200), 4) << x;
    EXPECT_EQ(h.pixel(x, 201), 4) << x;
  }
  EXPECT_EQ(h.pixel(99, 200), 4);
  EXPECT_EQ(h.pixel(151, 200), 4);
  EXPECT_EQ(h.pixel(99, 199), 0);
  EXPECT_EQ(h.pixel(151, 201), 0);
  EXPECT_EQ(countColor(h.screen(), 4), 3 * 51 + 2);
  drawThickLine(h.p, 300, 300, 300, 300, 2.5f);  // 2.5 rounds to 2
  EXPECT_EQ(h.pixel(300, 300), 2);
}

TEST(Contour, DottedWhiteShaftsWithYellowHeads) {
  EditorHeadless h;
  h.p.contourCount = 2;
  h.p.contourVectors[1] = Vector{100, 300, 400, 400};  // right, along y 400
  h.p.contourVectors[2] = Vector{300, 300, 400, 200};  // up, along x 300
  drawContour(h.p);
  EXPECT_EQ(h.pixel(100, 400), 15);
  EXPECT_EQ(h.pixel(103, 400), 15);
  EXPECT_EQ(h.pixel(101, 400), 0);
  EXPECT_EQ(h.pixel(102, 400), 0);
  EXPECT_EQ(h.pixel(300, 397), 15);
  EXPECT_EQ(h.pixel(300, 398), 0);
  // Heads: 20 long and 10 to each side, one pixel thin.
  EXPECT_EQ(h.pixel(280, 390), 14);
  EXPECT_EQ(h.pixel(280, 410), 14);
  EXPECT_EQ(h.pixel(290, 400), 14);
  EXPECT_EQ(h.pixel(280, 389), 0);
  EXPECT_EQ(h.pixel(290, 220), 14);
  EXPECT_EQ(h.pixel(310, 220), 14);
  EXPECT_EQ(countColor(h.screen(), 1), 0) << "no thick blue shafts";
  EXPECT_EQ(countColor(h.screen(), 11), 0);
}

TEST(Contour, OnlyTheCountedVectors) {
  EditorHeadless h;
  h.p.contourCount = 1;
  h.p.contourVectors[1] = Vector{80, 580, 440, 50};
  h.p.contourVectors[2] = Vector{10, 600, 20, 20};
  drawContour(h.p);
  EXPECT_EQ(h.pixel(80, 440), 15);
  EXPECT_EQ(countColor(h.screen(), 15, 0, 0, 639, 30), 0);
  EXPECT_GT(countColor(h.screen(), 14), 0);
}

}  // namespace

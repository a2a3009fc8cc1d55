/*
 * Checks how Screen turns float coordinates and colours into pixels, and how it handles boxes, the
 * palette and the record of changed rows. The tests draw on a Screen and read it back with at(),
 * which takes whole-number positions, or pixel(), which takes floats and gives -1 off the screen.
 * Colour counts catch stray pixels that single reads would miss. The damage tests depend on call
 * order: takeDamage() hands over the changes since its last call and clears them, so older changes
 * must be taken before the drawing under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/screen_testing.h"

using namespace screen_testing;

// Ties go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2, while 2.4999 and 2.5001 fall
// either side of a tie. 639.5 becomes 640, one past the last column and also past the last row, so
// the guards below keep at() within the screen.
TEST(ScreenPixels, CoordinatesRoundHalvesToEven) {
  struct Case {
    float given;
    int pixel;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {2.4999f, 2}, {2.5001f, 3}, {-0.5f, 0}, {639.5f, 640}};
  for (auto c : cases) {
    Screen s;
    s.setPixel(c.given, 10, 7);
    s.setPixel(10, c.given, 9);
    if (c.pixel < Screen::kWidth) {
      EXPECT_EQ(s.at(c.pixel, 10), 7) << c.given;
    }
    EXPECT_EQ(s.pixel(c.given, 10), c.pixel < Screen::kWidth ? 7 : -1) << c.given;
    if (c.pixel < Screen::kHeight) {
      EXPECT_EQ(s.at(10, c.pixel), 9) << c.given;
    }
    // The second pixel uses colour 9, so 7 must appear exactly once, or not at all when the column
    // rounded to 640.
    EXPECT_EQ(countColor(s, 7), c.pixel < Screen::kWidth ? 1 : 0) << c.given;
  }
}

// Rounding comes before the modulo: 15.5 becomes 16 and then 0, and -17 wraps up to 15. As floats,
// 1e9 and 1e30 are exact multiples of 16, hence 0.
TEST(ScreenPixels, ColoursRoundHalvesToEvenModulo16) {
  struct Case {
    float given;
    int color;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.49f, 3}, {14.5f, 14}, {15.5f, 0}, {16, 0},
               {17, 1}, {-1, 15}, {-16.5f, 0}, {-17, 15}, {1e9f, 0}, {1e30f, 0}};
  for (auto c : cases) {
    Screen s;
    // The background is 5, a colour no case expects, so a result of 0 proves that the pixel was
    // written.
    s.filledBox(0, 0, 639, 479, 5);
    s.setPixel(3, 3, c.given);
    EXPECT_EQ(s.pixel(3, 3), c.color) << c.given;
  }
}

TEST(ScreenPixels, NonFiniteColoursDrawNothing) {
  for (float color : {kNaN, kInf, -kInf}) {
    Screen s;
    s.setPixel(3, 3, color);
    s.line(0, 0, 100, 100, color);
    s.box(10, 10, 50, 50, color);
    s.filledBox(10, 10, 50, 50, color);
    s.circle(100, 100, 20, color);
    EXPECT_TRUE(litPixels(s).empty()) << color;
  }
}

TEST(ScreenPixels, OffScreenReadsMinusOneAndWritesNothing) {
  Screen s;
  // -0.51 rounds to -1 and is outside, whereas -0.5 rounds to 0 and is accepted at the end of this
  // test.
  const float outside[][2] = {{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {1e30f, 5}, {-kInf, 5},
                              {5, kInf}, {kNaN, 5}, {5, kNaN}, {-0.51f, 0}};
  for (auto& p : outside) {
    s.setPixel(p[0], p[1], 12);
    EXPECT_EQ(s.pixel(p[0], p[1]), -1) << p[0] << "," << p[1];
  }
  EXPECT_TRUE(litPixels(s).empty());
  // The corners are on the screen.
  s.setPixel(639, 479, 3);
  s.setPixel(0, 0, 4);
  EXPECT_EQ(s.pixel(639, 479), 3);
  EXPECT_EQ(s.pixel(-0.5f, 0), 4);
}

TEST(ScreenBoxes, CornersInclusiveInEitherOrder) {
  for (bool swapped : {false, true}) {
    Screen s;
    if (swapped)
      s.filledBox(30, 25, 10, 20, 6);
    else
      s.filledBox(10, 20, 30, 25, 6);
    // Both corners belong to the box: 30 - 10 + 1 = 21 columns by 25 - 20 + 1 = 6 rows.
    EXPECT_EQ(countColor(s, 6), 21 * 6);
    EXPECT_EQ(s.pixel(10, 20), 6);
    EXPECT_EQ(s.pixel(30, 25), 6);
    EXPECT_EQ(s.pixel(9, 20), 0);
    EXPECT_EQ(s.pixel(31, 25), 0);
    EXPECT_EQ(s.pixel(30, 26), 0);

    Screen o;
    if (swapped)
      o.box(30, 25, 10, 20, 6);
    else
      o.box(10, 20, 30, 25, 6);
    // The top and bottom rows own the corners, so each side adds only the 4 rows between them: 42
    // + 8 = 50 pixels.
    EXPECT_EQ(countColor(o, 6), 2 * 21 + 2 * 4);
    for (int x = 10; x <= 30; ++x) EXPECT_TRUE(o.pixel(x, 20) == 6 && o.pixel(x, 25) == 6) << x;
    for (int y = 20; y <= 25; ++y) EXPECT_TRUE(o.pixel(10, y) == 6 && o.pixel(30, y) == 6) << y;
    EXPECT_EQ(o.pixel(20, 22), 0);
  }
}

TEST(ScreenBoxes, DegenerateBoxesAreLinesOrPoints) {
  Screen s;
  s.box(5, 5, 5, 5, 1);
  s.filledBox(7, 7, 7, 7, 2);
  s.box(20, 30, 40, 30, 3);
  EXPECT_EQ(countColor(s, 1), 1);
  EXPECT_EQ(countColor(s, 2), 1);
  EXPECT_EQ(countColor(s, 3), 21);
}

TEST(ScreenBoxes, HugeAndInfiniteCornersClip) {
  Screen s;
  // Infinite corners are clipped like large finite ones, leaving rows 0 to 9 across the full
  // width.
  s.filledBox(-1e30f, -kInf, 1e30f, 9, 4);
  EXPECT_EQ(countColor(s, 4), 640 * 10);

  Screen o;
  o.box(-kInf, 100, kInf, 1e30f, 2);  // only the top side is on the screen
  EXPECT_EQ(countColor(o, 2), 640);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(o.pixel(x, 100), 2);

  Screen e;
  e.box(-100, -100, 700, 600, 7);  // all four sides off the screen
  // Unlike infinity, a single NaN coordinate suppresses the whole box, filled or outlined.
  e.filledBox(kNaN, 0, 10, 10, 7);
  e.box(0, 0, 10, kNaN, 7);
  EXPECT_TRUE(litPixels(e).empty());

  Screen r;
  r.box(-5, 10, 5, 20, 9);  // the left side is off, the rest clipped
  // Columns 0 to 5 remain of the top and of the bottom, 6 each, and the right side adds rows 11 to
  // 19, which is 9.
  EXPECT_EQ(countColor(r, 9), 6 + 6 + 9);
}

TEST(ScreenBoxes, SecondCornerBecomesTheCurrentPoint) {
  Screen s;
  // The point keeps the corner as passed, neither rounded to a pixel nor clipped, so exact float
  // comparison is right here.
  s.box(1, 2, 3.25f, 4.75f, 1);
  EXPECT_EQ(s.currentX(), 3.25f);
  EXPECT_EQ(s.currentY(), 4.75f);
  s.filledBox(10, 20, 1e30f, -2.5f, 1);
  EXPECT_EQ(s.currentX(), 1e30f);
  EXPECT_EQ(s.currentY(), -2.5f);
  s.filledBox(10, 20, 30, 40, kNaN);  // drawn or not, the point moves
  EXPECT_EQ(s.currentX(), 30);
  EXPECT_EQ(s.currentY(), 40);
}

TEST(ScreenPalette, SetMasksAndResetRestoresVgaColours) {
  Screen s;
  EXPECT_EQ(s.palette(), Screen::defaultPalette());
  EXPECT_EQ(s.palette()[6], (Screen::Rgb{42, 21, 0}));
  EXPECT_EQ(s.palette()[9], (Screen::Rgb{21, 21, 63}));
  EXPECT_EQ(s.palette()[15], (Screen::Rgb{63, 63, 63}));

  // The colour number carries the first part in its lowest byte, the second times 256 and the
  // third times 65536.
  s.setPalette(3, 10 + 256 * 20 + 65536 * 30);
  EXPECT_EQ(s.palette()[3], (Screen::Rgb{10, 20, 30}));
  // 0xff and 0x7f both mask to 63, while 0x40 has only bit 6 set and masks to 0.
  s.setPalette(4, 0xff + 256 * 0x40 + 65536 * 0x7f);  // each part keeps its low 6 bits
  EXPECT_EQ(s.palette()[4], (Screen::Rgb{63, 0, 63}));
  // Indexes outside 0 to 15 must leave the whole palette as it was.
  auto before = s.palette();
  s.setPalette(-1, 0);
  s.setPalette(16, 0);
  EXPECT_EQ(s.palette(), before);

  s.resetPalette();
  EXPECT_EQ(s.palette(), Screen::defaultPalette());
}

TEST(ScreenDamage, ReportsChangedRowsAndPaletteOnce) {
  Screen s;
  // Discards whatever a new screen reports, so that the next call has nothing left.
  s.takeDamage();
  EXPECT_FALSE(s.takeDamage().any());

  // Damage is one span of rows, not a list: the line covers 12 to 30 and the pixel 200, so the
  // result is 12 to 200 with the untouched rows between included.
  s.line(5, 12, 300, 30, 3);
  s.setPixel(1, 200, 4);
  auto d = s.takeDamage();
  EXPECT_EQ(d.firstRow, 12);
  EXPECT_EQ(d.lastRow, 200);
  EXPECT_FALSE(d.palette);
  EXPECT_FALSE(s.takeDamage().any());

  s.setPalette(2, 5);
  d = s.takeDamage();
  EXPECT_TRUE(d.palette);
  // A palette change alone leaves the row range empty, expressed as lastRow below firstRow.
  EXPECT_FALSE(d.lastRow >= d.firstRow);

  s.line(100, 479, 100, -1e30f, 2);  // clipped: rows up to the screen's top
  d = s.takeDamage();
  EXPECT_EQ(d.firstRow, 0);
  EXPECT_EQ(d.lastRow, 479);

  s.filledBox(0, 300, 10, 310, 1);
  s.circle(50, 50, 5, 1);
  d = s.takeDamage();
  // The circle's top row is 50 - 5 = 45 and the box ends at 310, so the order of drawing does not
  // matter to the span.
  EXPECT_EQ(d.firstRow, 45);
  EXPECT_EQ(d.lastRow, 310);

  s.clear();
  d = s.takeDamage();
  EXPECT_EQ(d.firstRow, 0);
  EXPECT_EQ(d.lastRow, 479);
}

TEST(ScreenDamage, EveryChangedRowIsReported) {
  // Whatever the operation, a row whose pixels changed lies in the damage.
  Screen s;
  // Drops earlier damage just before drawing, then compares pixels from before and after. The
  // damage may cover more rows than changed, but not fewer. A failed ASSERT leaves only this
  // lambda, so the later checks still run.
  auto check = [&](const char* what, auto draw) {
    auto before = copyScreen(s);
    s.takeDamage();
    draw();
    auto d = s.takeDamage();
    auto after = copyScreen(s);
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (before[y * Screen::kWidth + x] != after[y * Screen::kWidth + x]) {
          ASSERT_TRUE(y >= d.firstRow && y <= d.lastRow) << what << " row " << y;
          break;
        }
  };
  check("line", [&] { s.line(600, 3, 20, 470, 5); });
  check("steep", [&] { s.line(-50, -3000, 700, 3000, 6); });
  check("box", [&] { s.box(100, 100, 200, 150, 7); });
  check("arc", [&] { s.arc(320, 240, 100, 8, 1, 3); });
  check("ellipse", [&] { s.ellipse(320, 240, 100, 9, 0.3f); });
  // The line end at row 29 scrolls the text, so rows far above the printed one change too.
  check("text", [&] { s.locate(29, 1); s.print("abc", true); });
  check("put", [&] {
    std::vector<std::byte> b(Screen::saveSize(50, 50));
    ASSERT_TRUE(s.save(0, 0, 49, 49, b));
    s.put(300, 400, b, Screen::PutMode::Or);
  });
}

/*
 * Checks how a 640 x 480 picture is placed in an area, stretched to it and mapped back from a
 * pointer position. fitScreen gives size, origin and prescale; scaleTaps turns a shown length and
 * that prescale into the screen pixels each shown pixel blends; SharpScaler draws from a whole
 * fit. The later tests hold these to one another: pointer mapping is judged by the tap weights,
 * and a partial redraw by a full one.
 */
#include "hosts/live/screen_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hosts/live/sharp_scaler.h"

namespace {

// The cap decides the 20000 x 20000 cases: a factor of 31 would fit, but 16 gives 10240 x 7680.
constexpr int kMaxScale = 16;

struct FitCase {
  int areaWidth, areaHeight;
  bool wholeOnly;
  // Expected results. The origin is negative when the picture is larger than the area, and
  // prescale is the width over 640 rounded up, so 1024 gives 2 and 500 gives 1.
  int width, height, originX, originY, prescale;
  bool whole;
};

TEST(ScreenFit, FillsTheAreaAtFourToThreeCentredOrKeepsToWholeFactors) {
  // Filling takes the largest exact 4:3 size, so widths are multiples of 4 and heights of 3. For
  // 1920 x 955 the height allows 954, which gives 1272 wide; the spare 648 columns halve to 324
  // and the one spare row to 0. For 500 x 400 in whole factors, (500 - 640) / 2 gives -70.
  const FitCase cases[] = {
      {640, 480, false, 640, 480, 0, 0, 1, true},
      {1280, 960, false, 1280, 960, 0, 0, 2, true},
      {1366, 768, false, 1024, 768, 171, 0, 2, false},
      {1920, 955, false, 1272, 954, 324, 0, 2, false},
      {1170, 1800, false, 1168, 876, 1, 462, 2, false},
      {1100, 900, false, 1100, 825, 0, 37, 2, false},
      {1100, 900, true, 640, 480, 230, 210, 1, true},
      {1366, 768, true, 640, 480, 363, 144, 1, true},
      {500, 400, true, 640, 480, -70, -40, 1, true},  // whole factors only: never below 1
      {500, 400, false, 500, 375, 0, 12, 1, false},   // filling: smaller than the screen
      {20000, 20000, false, 10240, 7680, 4880, 6160, 16, true},
      {20000, 20000, true, 10240, 7680, 4880, 6160, 16, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.areaWidth << " x " << c.areaHeight << (c.wholeOnly ? " whole" : ""));
    ScreenFit fit = fitScreen(c.areaWidth, c.areaHeight, c.wholeOnly, kMaxScale);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    EXPECT_EQ(fit.originX, c.originX);
    EXPECT_EQ(fit.originY, c.originY);
    EXPECT_EQ(fit.prescale, c.prescale);
    EXPECT_EQ(fit.whole(), c.whole);
  }
}

TEST(ScreenFit, AFullscreenLaptopDisplayShowsTheScreenMoreThanOneAndAHalfTimesAsWide) {
  EXPECT_GE(fitScreen(1366, 768, false, kMaxScale).width * 10, 640 * 14);
}

TEST(ScaleTaps, AWholeFactorShowsEachScreenPixelAsASolidBlock) {
  for (int scale = 1; scale <= 4; ++scale) {
    ScaleTaps taps = scaleTaps(640, 640 * scale, scale);
    for (int i = 0; i < 640 * scale; ++i) {
      ASSERT_EQ(taps.first[i], i / scale) << "scale " << scale << " pixel " << i;
      ASSERT_EQ(taps.weight[i], 0) << "scale " << scale << " pixel " << i;
    }
  }
}

// How much of screen pixel `p` shown pixel i takes, of 256.
int share(const ScaleTaps& taps, int i, int p) {
  // The weight belongs to the second of the two neighbours. With first 10 and weight 64, pixel 10
  // takes 192, pixel 11 takes 64 and the rest take 0.
  if (taps.first[i] == p) return 256 - taps.weight[i];
  if (taps.first[i] + 1 == p) return taps.weight[i];
  return 0;
}

TEST(ScaleTaps, AFractionalFitNeverLosesAScreenPixel) {
  // Steps of 4 follow the widths a 4:3 fit can have.
  for (int shown = 644; shown <= 2600; shown += 4) {
    // Whole multiples such as 1280 are left to the block test above.
    if (shown % 640 == 0) continue;
    // Rounded up, as in the fits above: 1024 gives 2 and 1284 gives 3.
    const int prescale = (shown + 639) / 640;
    ScaleTaps taps = scaleTaps(640, shown, prescale);
    std::vector<int> strongest(640, 0);
    for (int i = 0; i < shown; ++i) {
      // Only neighbours blend, and in order.
      ASSERT_TRUE(taps.weight[i] == 0 || taps.first[i] + 1 < 640) << shown << " pixel " << i;
      if (i > 0) {
        ASSERT_GE(taps.first[i], taps.first[i - 1]) << shown << " pixel " << i;
      }
      // The last screen pixel has no right neighbour, so without the bound a first of 639 would
      // reach past the end of strongest.
      for (int p = taps.first[i]; p <= taps.first[i] + 1 && p < 640; ++p) {
        strongest[p] = std::max(strongest[p], share(taps, i, p));
      }
    }
    for (int p = 0; p < 640; ++p) {
      // Every screen pixel is most of some shown pixel; from twice the size on,
      // all of at least one.
      ASSERT_GE(strongest[p], 128) << "shown " << shown << ": screen pixel " << p << " is lost";
      if (shown > 1280) {
        ASSERT_EQ(strongest[p], 256) << "shown " << shown << ": screen pixel " << p << " has no solid centre";
      }
    }
  }
}

TEST(ScreenFit, ThePointerLandsOnTheScreenPixelItsShownPixelShowsMostOf) {
  for (auto [w, h] : {std::pair{1366, 768}, {1920, 955}, {1100, 900}, {1280, 960}, {800, 600}}) {
    ScreenFit fit = fitScreen(w, h, false, kMaxScale);
    ScaleTaps columns = scaleTaps(640, fit.width, fit.prescale);
    ScaleTaps rows = scaleTaps(480, fit.height, fit.prescale);
    for (int i = 0; i < fit.width; ++i) {
      // The pointer position counts from the area's edge, so the origin is added to the shown
      // column. Half of 256 is enough, which accepts either neighbour on an even blend, while a
      // pixel the column doesn't blend scores 0.
      ASSERT_GE(share(columns, i, fit.toScreenX(fit.originX + i)), 128) << w << " x " << h << " column " << i;
    }
    for (int i = 0; i < fit.height; ++i) {
      ASSERT_GE(share(rows, i, fit.toScreenY(fit.originY + i)), 128) << w << " x " << h << " row " << i;
    }
  }
}

TEST(ScreenFit, PointerPositionsAtEveryEdgeMapToTheEdgePixels) {
  struct Edge {
    int areaWidth, areaHeight;
    bool wholeOnly;
    int areaX, areaY, screenX, screenY;
  };
  // At 1.6 shown pixels to one, offset 1 is still in screen pixel 0 and offset 2 is in pixel 1.
  // Positions outside the picture stop at its nearest edge, each axis on its own. With the origin
  // at -70, area x 0 is already 70 pixels into the picture.
  const Edge edges[] = {
      // 1024 x 768 at (171, 0) in a fullscreen 1366 x 768.
      {1366, 768, false, 0, 0, 0, 0},
      {1366, 768, false, 170, -5, 0, 0},
      {1366, 768, false, 171, 0, 0, 0},
      {1366, 768, false, 172, 1, 0, 0},
      {1366, 768, false, 173, 2, 1, 1},
      {1366, 768, false, 171 + 1023, 767, 639, 479},
      {1366, 768, false, 171 + 1021, 765, 638, 478},
      {1366, 768, false, 1365, 800, 639, 479},
      {1366, 768, false, 5000, 5000, 639, 479},
      // Whole factors, bordered: 1280 x 960 at (60, 45).
      {1400, 1050, true, 59, 44, 0, 0},
      {1400, 1050, true, 61, 46, 0, 0},
      {1400, 1050, true, 62, 47, 1, 1},
      {1400, 1050, true, 60 + 1279, 45 + 959, 639, 479},
      {1400, 1050, true, 60 + 1278, 45 + 957, 639, 478},
      // The picture larger than the area.
      {500, 400, true, 0, 0, 70, 40},
      {500, 400, true, 499, 399, 569, 439},
  };
  for (const Edge& e : edges) {
    ScreenFit fit = fitScreen(e.areaWidth, e.areaHeight, e.wholeOnly, kMaxScale);
    EXPECT_EQ(fit.toScreenX(e.areaX), e.screenX) << e.areaWidth << " x " << e.areaHeight << " at x " << e.areaX;
    EXPECT_EQ(fit.toScreenY(e.areaY), e.screenY) << e.areaWidth << " x " << e.areaHeight << " at y " << e.areaY;
  }
}

// A frame of stripes in two colours, one channel a colour.
std::vector<uint32_t> stripes() {
  std::vector<uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y) {
    // Each pixel is full in either red or blue, so a blend whose weights add up to the whole keeps
    // red plus blue near 255. Green stays unused, which lets a single green pixel stand out in a
    // later test.
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = ((x + y) % 3 == 0) ? 0x00ff0000u : 0x000000ffu;
  }
  return frame;
}

std::vector<std::vector<uint32_t>> scaled(SharpScaler& scaler, const std::vector<uint32_t>& frame) {
  const ScreenFit& fit = scaler.fit();
  // The fill is a value no picture pixel here has, so a pixel the scaler never hands over fails
  // the comparisons with the frame.
  std::vector<std::vector<uint32_t>> rows(fit.height, std::vector<uint32_t>(fit.width, 0xdeadbeefu));
  // Spans include both ends, hence the - 1. Each run is copied at its own start x before the
  // callback returns, so a row may come in one run or several.
  scaler.scale(frame.data(), {0, fit.height - 1}, {0, fit.width - 1}, [&](int r, int x, const uint32_t* p, int n) {
    std::copy(p, p + n, rows[r].begin() + x);
  });
  return rows;
}

TEST(SharpScaler, AWholeFitIsTheBlockPictureAndAFractionalOneBlendsOnlyNeighbours) {
  const std::vector<uint32_t> frame = stripes();
  SharpScaler whole(fitScreen(1280, 960, false, kMaxScale));
  auto blocks = scaled(whole, frame);
  for (int r = 0; r < 960; ++r) {
    for (int i = 0; i < 1280; ++i) ASSERT_EQ(blocks[r][i], frame[(r / 2) * 640 + i / 2]) << r << ", " << i;
  }
  SharpScaler fractional(fitScreen(1366, 768, false, kMaxScale));
  auto shown = scaled(fractional, frame);
  ScaleTaps columns = scaleTaps(640, 1024, 2), rows = scaleTaps(480, 768, 2);
  for (int r = 0; r < 768; ++r) {
    for (int i = 0; i < 1024; ++i) {
      const uint32_t pixel = shown[r][i];
      const int x = columns.first[i], y = rows.first[r];
      // With both weights 0 only one screen pixel contributes, so there is nothing to round and
      // the match must be exact.
      if (columns.weight[i] == 0 && rows.weight[r] == 0) {
        ASSERT_EQ(pixel, frame[y * 640 + x]) << r << ", " << i;
        continue;
      }
      // Red and blue shares add up to the whole, within rounding.
      const int red = (pixel >> 16) & 255, blue = pixel & 255;
      ASSERT_NEAR(red + blue, 255, 2) << r << ", " << i;
      ASSERT_EQ(pixel & 0xff00ff00u, 0u) << r << ", " << i;
    }
  }
}

TEST(SharpScaler, AChangedScreenPixelChangesOnlyTheShownPixelsNamedForIt) {
  for (auto [w, h] : {std::pair{1366, 768}, {1100, 900}, {1920, 955}}) {
    SharpScaler scaler(fitScreen(w, h, false, kMaxScale));
    const ScreenFit& fit = scaler.fit();
    std::vector<uint32_t> frame = stripes();
    const auto before = scaled(scaler, frame);
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {320, 100}, {639, 239}, {638, 478}, {100, 479}}) {
      std::vector<uint32_t> changed = frame;
      changed[y * 640 + x] = 0x0000ff00u;
      const auto after = scaled(scaler, changed);
      const SharpScaler::Span rows = scaler.shownRows(y, y), columns = scaler.shownColumns(x, x);
      ASSERT_LE(rows.first, rows.last);
      ASSERT_LE(columns.first, columns.last);
      // Every shown pixel that changes is inside the part named, and the part
      // is no larger than the pixels that do change, give or take one a side.
      int top = fit.height, bottom = -1, left = fit.width, right = -1;
      for (int r = 0; r < fit.height; ++r) {
        for (int i = 0; i < fit.width; ++i) {
          if (before[r][i] == after[r][i]) continue;
          const bool inside = r >= rows.first && r <= rows.last && i >= columns.first && i <= columns.last;
          ASSERT_TRUE(inside) << w << " x " << h << ": screen pixel " << x << ", " << y << ", shown " << i << ", " << r;
          top = std::min(top, r), bottom = std::max(bottom, r), left = std::min(left, i), right = std::max(right, i);
        }
      }
      // Something must have changed, or the four bounds below would be measured from their
      // starting values.
      ASSERT_GE(bottom, 0);
      EXPECT_LE(top - rows.first, 1);
      EXPECT_LE(rows.last - bottom, 1);
      EXPECT_LE(left - columns.first, 1);
      EXPECT_LE(columns.last - right, 1);
      // Making only that part again gives the whole new picture.
      auto patched = before;
      scaler.scale(changed.data(), rows, columns, [&](int r, int i, const uint32_t* p, int n) {
        std::copy(p, p + n, patched[r].begin() + i);
      });
      ASSERT_EQ(patched, after);
    }
  }
}

}  // namespace

#include "hosts/live/frame_composer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "hosts/common/palette_levels.h"
#include "hosts/live/pointer_image.h"
#include "platform/screen.h"

namespace {

// Colours as 0xRRGGBB, so that expectations read as the levels they are.
uint32_t rgb(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

struct Composed {
  std::map<int, std::vector<uint32_t>> rows;
  // Copies the row, so the record does not depend on the composer's buffer after the call. The
  // returned function holds a pointer to this object and must not outlive it.
  FrameComposer::WriteRow sink() {
    return [this](int y, const uint32_t* p) { rows[y].assign(p, p + Screen::kWidth); };
  }
};

class FrameComposerTest : public ::testing::Test {
 protected:
  Screen screen;
  FrameComposer composer{rgb};
  Composed out;
  bool update(bool pointer = false, int x = 0, int y = 0) {
    out.rows.clear();
    return composer.update(Display{screen, pointer}, x, y, out.sink());
  }
};

TEST_F(FrameComposerTest, FirstFrameIsWholeInThePalettesEightBitLevels) {
  screen.setPixel(3, 4, 1);
  screen.setPixel(5, 4, 7);
  EXPECT_TRUE(update());
  EXPECT_EQ(out.rows.size(), static_cast<std::size_t>(Screen::kHeight));
  // Six-bit levels are stretched to eight bits: 42 * 255 / 63 = 170.
  EXPECT_EQ(out.rows[4][3], rgb(0, 0, 170));    // blue, 42 of 63
  EXPECT_EQ(out.rows[4][5], rgb(170, 170, 170));
  EXPECT_EQ(out.rows[4][0], rgb(0, 0, 0));
}

TEST_F(FrameComposerTest, OnlyRowsThatReallyChangedAreComposedAgain) {
  update();
  EXPECT_FALSE(update());
  screen.setPixel(10, 100, 4);
  // Colour 0 is what the pixel already had, so row 200 is marked as damaged but must not be sent;
  // only row 100 counts.
  screen.setPixel(10, 200, 0);  // damage, but the same colour as before
  EXPECT_TRUE(update());
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows.begin()->first, 100);
  EXPECT_EQ(out.rows[100][10], rgb(170, 0, 0));
}

TEST_F(FrameComposerTest, APaletteChangeRecolorsEveryRow) {
  // Only the bottom row uses entry 1, yet the palette change is expected to send every row.
  screen.setPixel(0, 479, 1);
  update();
  screen.setPalette(1, 63);  // entry 1 becomes bright red
  EXPECT_TRUE(update());
  EXPECT_EQ(out.rows.size(), static_cast<std::size_t>(Screen::kHeight));
  EXPECT_EQ(out.rows[479][0], rgb(255, 0, 0));
}

TEST_F(FrameComposerTest, ThePointerIsLaidOverTheRowsItCoversAndTakenAwayAgain) {
  screen.filledBox(0, 0, 639, 479, 1);
  update();
  EXPECT_TRUE(update(true, 100, 50));
  // The screen did not change, so the rows sent are just those under the pointer.
  EXPECT_EQ(out.rows.size(), static_cast<std::size_t>(pointer_image::kHeight));
  EXPECT_EQ(out.rows[50][100], rgb(0, 0, 0));          // the tip is black
  EXPECT_EQ(out.rows[53][101], rgb(255, 255, 255));    // white inside
  EXPECT_EQ(out.rows[50][101], rgb(0, 0, 170));        // see-through
  EXPECT_FALSE(update(true, 100, 50));                 // nothing moved
  // Hidden: the rows it covered come back as the screen has them.
  EXPECT_TRUE(update(false, 100, 50));
  EXPECT_EQ(out.rows.size(), static_cast<std::size_t>(pointer_image::kHeight));
  EXPECT_EQ(out.rows[50][100], rgb(0, 0, 170));
  // The screen itself never got the pointer.
  EXPECT_EQ(screen.at(100, 50), 1);
}

TEST_F(FrameComposerTest, APointerAtTheRightAndBottomEdgesIsCutOff) {
  update();
  EXPECT_TRUE(update(true, 639, 479));
  // With its tip on row 479, the last one, a single row of the pointer is left to draw.
  EXPECT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[479][639], rgb(0, 0, 0));
}

TEST_F(FrameComposerTest, ANewPixelFormatRepaintsEverything) {
  update();
  // Swaps red and blue, so the blue pixel set next comes out as 170 in the red place. That pixel
  // damages one row only; the full count of rows comes from the new format.
  composer.setPixelFormat([](uint8_t r, uint8_t g, uint8_t b) { return rgb(b, g, r); });
  screen.setPixel(0, 0, 1);
  EXPECT_TRUE(update());
  EXPECT_EQ(out.rows.size(), static_cast<std::size_t>(Screen::kHeight));
  EXPECT_EQ(out.rows[0][0], rgb(170, 0, 0));
}

}  // namespace

namespace {

// Calm colours: palettes changing every 50 ms show at most twice a second, in
// the order they came, and the last one shows once its time comes.
TEST(FrameComposerCalm, ANewPaletteShowsAtMostTwiceASecondInOrderAndTheLastOneShows) {
  Screen screen;
  FrameComposer composer{rgb};
  composer.setPaletteSeconds(0.5);
  screen.setPixel(0, 0, 1);
  screen.setPalette(1, 0);
  std::vector<uint32_t> shown;  // the colour of pixel (0, 0) at each change
  auto present = [&](double now) {
    composer.update(Display{screen, false}, 0, 0, [&](int y, const uint32_t* row) {
      if (y == 0 && (shown.empty() || shown.back() != row[0])) shown.push_back(row[0]);
    }, now);
  };
  present(0);
  // Colour 1's blue level steps 1, 2, ... 40, one step each 50 ms: 2 s.
  for (int step = 1; step <= 40; ++step) {
    screen.setPalette(1, 65536L * step);
    present(step * 0.05);
  }
  ASSERT_GE(shown.size(), 4u);
  EXPECT_LE(shown.size(), 6u);  // the first, then one each half second
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i] & 0xff, shown[i - 1] & 0xff);
  // Nothing changes any more: the palette held back shows after its wait.
  present(2.2);
  present(2.6);
  EXPECT_EQ(shown.back() & 0xff, uint32_t{paletteTo8Bit(40)});
}

TEST(FrameComposerCalm, WithoutItEveryPaletteShows) {
  Screen screen;
  FrameComposer composer{rgb};
  int frames = 0;
  for (int step = 1; step <= 40; ++step) {
    screen.setPalette(1, 65536L * step);
    if (composer.update(Display{screen, false}, 0, 0, [](int, const uint32_t*) {}, step * 0.05)) ++frames;
  }
  EXPECT_EQ(frames, 40);
}

}  // namespace

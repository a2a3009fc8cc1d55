/*
 * Checks the byte format that save() writes and put() reads, and what both do with bad sizes and
 * positions. The tests mostly save a rectangle of a random picture, put it on another screen and
 * compare pixel by pixel with the source. The two sides treat the screen edge differently: save()
 * refuses a rectangle that is partly outside, while put() clips and still succeeds. A refusal must
 * leave the destination, buffer or screen, unchanged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "tests/platform/screen_testing.h"

using namespace screen_testing;

namespace {

// A screen of random colours.
Screen noise(unsigned seed) {
  Screen s;
  // The standard fixes the output of mt19937 for a given seed, so a failing picture comes back the
  // same on the next run.
  std::mt19937 rng(seed);
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) s.setPixel(float(x), float(y), float(rng() % 16));
  return s;
}

std::vector<std::byte> saved(const Screen& s, int x1, int y1, int x2, int y2) {
  // Corners are inclusive, hence the + 1, and the absolute differences allow them in either order.
  std::vector<std::byte> b(Screen::saveSize(std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1));
  // EXPECT is needed because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(s.save(float(x1), float(y1), float(x2), float(y2), b));
  return b;
}

// Builds a buffer with 16-bit width and height, low byte first, and zeros after them. The size is
// independent of the dimensions so that the two can disagree, but it must be at least 4. For
// example, 641 is stored as 0x81, 0x02.
std::vector<std::byte> header(int width, int height, std::size_t size) {
  std::vector<std::byte> b(size);
  b[0] = std::byte(width & 0xff), b[1] = std::byte((width >> 8) & 0xff);
  b[2] = std::byte(height & 0xff), b[3] = std::byte((height >> 8) & 0xff);
  return b;
}

}  // namespace

// The size is 4 header bytes plus height times 4 planes times the width in bytes, rounded up.
// Width 9 needs 2 bytes a plane, so 4 + 4 * 2 = 12; width 226 needs 29.
TEST(ScreenSave, SizeOfTheSaveFormat) {
  EXPECT_EQ(Screen::saveSize(1, 1), 8u);
  EXPECT_EQ(Screen::saveSize(8, 1), 8u);
  EXPECT_EQ(Screen::saveSize(9, 1), 12u);
  EXPECT_EQ(Screen::saveSize(226, 76), 4u + 76 * 4 * 29);
  EXPECT_EQ(Screen::saveSize(192, 138), 13252u);  // the about box
  EXPECT_EQ(Screen::saveSize(640, 480), 4u + 480 * 4 * 80);
}

TEST(ScreenSave, LayoutIsHeaderThenFourPlanesPerRow) {
  Screen s;
  // Row 0: colours 1, 2, 4, 8 then 15 at x = 8 (the second byte); row 1: 5 at x = 0.
  s.setPixel(100, 50, 1);
  s.setPixel(101, 50, 2);
  s.setPixel(102, 50, 4);
  s.setPixel(103, 50, 8);
  s.setPixel(108, 50, 15);
  s.setPixel(100, 51, 5);
  auto b = saved(s, 100, 50, 108, 51);  // 9 x 2: two bytes a plane
  ASSERT_EQ(b.size(), 4u + 2 * 4 * 2);
  // Plane n holds bit n of each colour, with the leftmost pixel in the high bit. Colour 2 at x = 1
  // therefore sets 0x40 in plane 1, and colour 15 at x = 8 sets 0x80 in the second byte of all
  // four planes. Colour 5 in row 1 sets planes 0 and 2.
  const std::vector<int> want = {9, 0, 2, 0,
                                 0x80, 0x80, 0x40, 0x80, 0x20, 0x80, 0x10, 0x80,   // row 0, planes 0-3
                                 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00};  // row 1
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(std::to_integer<int>(b[i]), want[i]) << i;
}

TEST(ScreenSave, RoundTripInEitherCornerOrder) {
  Screen s = noise(3);
  auto b = saved(s, 300, 200, 100, 50);  // corners swapped
  // Both dimensions fit in one byte, 300 - 100 + 1 = 201 and 200 - 50 + 1 = 151, so the low bytes
  // are enough.
  EXPECT_EQ(std::to_integer<int>(b[0]), 201);
  EXPECT_EQ(std::to_integer<int>(b[2]), 151);
  Screen t;
  ASSERT_TRUE(t.put(100, 50, b, Screen::PutMode::Copy));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inside = x >= 100 && x <= 300 && y >= 50 && y <= 200;
      ASSERT_EQ(t.at(x, y), inside ? s.at(x, y) : 0) << x << "," << y;
    }
  // Rounded corners: 99.5 -> 100, 200.5 -> 200.
  std::vector<std::byte> c(b.size());
  ASSERT_TRUE(s.save(99.5f, 50, 300, 200.5f, c));
  EXPECT_EQ(c, b);
}

TEST(ScreenSave, WholeScreenRoundTrip) {
  Screen s = noise(4);
  auto b = saved(s, 0, 0, 639, 479);
  Screen t;
  ASSERT_TRUE(t.put(0, 0, b, Screen::PutMode::Copy));
  EXPECT_EQ(copyScreen(t), copyScreen(s));
}

TEST(ScreenSave, IntoTheBytesOfWordAndFloatArrays) {
  Screen s = noise(5);
  // The arrays are larger than the pictures: 9602 bytes for 8820 here, and 14004 for 13252 below.
  // put() must go by the header and accept the spare bytes.
  std::array<int16_t, 4801> words{};
  ASSERT_TRUE(s.save(160, 180, 385, 255, std::as_writable_bytes(std::span(words))));
  std::array<float, 3501> floats{};
  ASSERT_TRUE(s.save(215, 129, 406, 266, std::as_writable_bytes(std::span(floats))));
  Screen t;
  ASSERT_TRUE(t.put(160, 180, std::as_bytes(std::span(words)), Screen::PutMode::Copy));
  ASSERT_TRUE(t.put(215, 129, std::as_bytes(std::span(floats)), Screen::PutMode::Copy));
  // The two rectangles overlap, but both come from the same picture, so the second put does not
  // disturb the first.
  for (int y = 129; y <= 266; ++y)
    for (int x = 160; x <= 406; ++x)
      if ((x >= 215 && y <= 266) || (x <= 385 && y >= 180 && y <= 255)) {
        ASSERT_EQ(t.at(x, y), s.at(x, y)) << x << "," << y;
      }
}

TEST(ScreenSave, RefusedWithoutWritingWhenTooSmallOrOffTheScreen) {
  Screen s = noise(6);
  constexpr std::size_t need = 4 + 10 * 4 * 2;  // 10 x 10
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, need - 1}) {
    // The 64 extra bytes lie beyond the span given to save(), so an overrun lands in memory that
    // the loop below inspects.
    std::vector<std::byte> mem(size + 64, std::byte{0xAA});
    EXPECT_FALSE(s.save(20, 20, 29, 29, std::span(mem).first(size))) << size;
    for (auto v : mem) ASSERT_EQ(v, std::byte{0xAA}) << size;
  }
  // Exactly big enough: written, and nothing past the end.
  std::vector<std::byte> mem(need + 64, std::byte{0xAA});
  EXPECT_TRUE(s.save(20, 20, 29, 29, std::span(mem).first(need)));
  for (std::size_t i = need; i < mem.size(); ++i) ASSERT_EQ(mem[i], std::byte{0xAA}) << i;

  const float bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {630, 470, 650, 490},
                          {kNaN, 0, 10, 10}, {0, 0, kInf, 10}, {-1e30f, 0, 10, 10}, {0, -0.51f, 10, 10}};
  for (auto& r : bad) {
    // The buffer could hold the whole screen, so only the position can be the reason for refusal.
    std::vector<std::byte> big(Screen::saveSize(640, 480) + 16, std::byte{0x55});
    EXPECT_FALSE(s.save(r[0], r[1], r[2], r[3], big)) << r[0] << "," << r[1] << " " << r[2] << "," << r[3];
    for (auto v : big) ASSERT_EQ(v, std::byte{0x55});
  }
}

TEST(ScreenSave, MalformedPutBuffersAreRefused) {
  Screen s = noise(7);
  const auto before = copyScreen(s);
  const std::size_t ok = Screen::saveSize(10, 10);
  // Each case breaks one rule: too few bytes for the dimensions, a zero or negative dimension, or
  // one larger than the screen. The 1 << 20 buffers are big enough for 641 x 1 and 1 x 481, which
  // leaves the dimension itself as the cause.
  struct Case {
    int width, height;
    std::size_t size;
  } cases[] = {
      {10, 10, ok - 1}, {10, 10, 4}, {0, 10, ok}, {10, 0, ok}, {-3, 10, ok}, {10, -1, ok},
      {641, 1, 1 << 20}, {1, 481, 1 << 20}, {-32768, -32768, 1 << 20}, {640, 480, Screen::saveSize(640, 480) - 1},
  };
  for (auto c : cases) {
    auto b = header(c.width, c.height, c.size);
    EXPECT_FALSE(s.put(5, 5, b, Screen::PutMode::Copy)) << c.width << "x" << c.height << " in " << c.size;
  }
  EXPECT_FALSE(s.put(5, 5, std::span<const std::byte>(), Screen::PutMode::Copy));
  const auto tiny = header(1, 1, 8);
  EXPECT_FALSE(s.put(5, 5, std::span(tiny).first(3), Screen::PutMode::Or));
  // A NaN position is refused, although an infinite one is accepted and simply draws nothing.
  EXPECT_FALSE(s.put(kNaN, 5, header(1, 1, 8), Screen::PutMode::Copy));
  EXPECT_EQ(copyScreen(s), before);
}

TEST(ScreenSave, PutClipsWhatFallsOffTheScreen) {
  Screen src = noise(8);
  auto b = saved(src, 0, 0, 49, 39);  // 50 x 40
  struct Case {
    float x, y;
  } cases[] = {{-20, -10}, {610, 460}, {-1e30f, 5}, {kInf, 0}, {630, -39}, {-49, 0}, {-50, 0}};
  for (auto c : cases) {
    Screen t;
    EXPECT_TRUE(t.put(c.x, c.y, b, Screen::PutMode::Copy));
    // Converting infinity or 1e30 to int is undefined, so such positions become 100000, where no
    // screen pixel falls inside the picture. At x = -49 only source column 49 shows, and at -50
    // none does, yet put() still returns true.
    const int left = std::isfinite(c.x) && std::abs(c.x) < 1e6 ? int(c.x) : 100000;
    const int top = int(c.y);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int sx = x - left, sy = y - top;
        bool inside = sx >= 0 && sx < 50 && sy >= 0 && sy < 40;
        ASSERT_EQ(t.at(x, y), inside ? src.at(sx, sy) : 0) << c.x << "," << c.y << " at " << x << "," << y;
      }
  }
}

TEST(ScreenSave, AndAndOrCombineColourIndexes) {
  Screen picture = noise(9), face = noise(10);
  auto b = saved(face, 100, 100, 199, 149);
  for (auto mode : {Screen::PutMode::And, Screen::PutMode::Or}) {
    Screen t = picture;
    ASSERT_TRUE(t.put(300, 200, b, mode));
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int want = picture.at(x, y);
        if (x >= 300 && x < 400 && y >= 200 && y < 250) {
          // The block was saved at (100, 100) and put at (300, 200), so face coordinates are 200
          // and 100 less. The modes work on the bits of the index: 6 with 3 gives 2 for And and 7
          // for Or.
          int f = face.at(x - 200, y - 100);
          want = mode == Screen::PutMode::And ? (want & f) : (want | f);
        }
        ASSERT_EQ(t.at(x, y), want) << x << "," << y;
      }
  }
}

TEST(ScreenSave, DialogTintKeepsTheTintBitsOfThePicture) {
  // Save, fill with the tint, put back with AND: each pixel keeps only the
  // tint's bits; OR of a black face changes nothing.
  Screen s = noise(11);
  const auto picture = copyScreen(s);
  auto back = saved(s, 160, 180, 385, 255);
  // The fill is smaller than the saved area, which runs to 385, 255. In the rim outside it the
  // picture is combined with itself, and old & old is old. Inside, colour 13 becomes 4 and colour
  // 11 becomes 0.
  s.filledBox(160, 180, 380, 250, 4);
  ASSERT_TRUE(s.put(160, 180, back, Screen::PutMode::And));
  for (int y = 180; y <= 255; ++y)
    for (int x = 160; x <= 385; ++x) {
      int old = picture[y * 640 + x];
      bool dialog = x <= 380 && y <= 250;
      ASSERT_EQ(s.at(x, y), dialog ? (old & 4) : old) << x << "," << y;
    }
  // The same buffer serves twice, so this also shows that the AND put left it intact.
  ASSERT_TRUE(s.put(160, 180, back, Screen::PutMode::Copy));
  EXPECT_EQ(copyScreen(s), picture);
}

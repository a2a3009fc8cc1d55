#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/screen_lines.h"
#include "tests/platform/screen_testing.h"

using namespace screen_testing;

// Screen::finiteLines against the plain line, one line at a time: the same
// pixels, the same changed rows, the same current point, for short lines
// (written directly, their ends rounded together) and all others.

namespace {

// In the field order of the engine's vectors.
struct Segment {
  float x1, x2, y1, y2;
};

// Takes the ends point by point and reorders them for the struct: seg(1, 2, 3, 4) stores x1 = 1,
// x2 = 3, y1 = 2, y2 = 4.
Segment seg(float x1, float y1, float x2, float y2) { return Segment{x1, x2, y1, y2}; }

bool finite(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// Draws the segments both ways onto screens that start alike (with a current
// point and some pixels set) and compares everything; the batch as this build
// draws it and with the portable code of builds without a vector unit.
void expectSameAsLines(const std::vector<Segment>& segments, const std::vector<uint8_t>& colors) {
  for (bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "portable" : "as built");
  Screen batch, plain;
  for (Screen* s : {&batch, &plain}) {
    // Taking the damage afterwards leaves this line's rows out of the later comparison, which is
    // about the tested segments only.
    s->line(3, 3, 40, 7, 5);  // something on the screen, and a current point
    (void)s->takeDamage();
  }
  if (portable)
    batch.finiteLinesPortable(segments.data(), colors.data(), static_cast<int>(segments.size()));
  else
    batch.finiteLines(segments.data(), colors.data(), static_cast<int>(segments.size()));
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    // The plain line would make a non-finite end the current point, while the batch skips such a
    // segment whole, so it is left out here. The batch gets the raw color and must itself keep
    // just the low four bits: 21 draws as 5.
    if (finite(s)) plain.line(s.x1, s.y1, s.x2, s.y2, colors[i] & 15);
  }
  // Counting the rows gives one failure for a bad picture instead of up to one per row.
  int differentRows = 0;
  for (int y = 0; y < Screen::kHeight; ++y)
    differentRows += std::memcmp(batch.row(y), plain.row(y), Screen::kWidth) != 0;
  EXPECT_EQ(differentRows, 0);
  const Screen::Damage a = batch.takeDamage(), b = plain.takeDamage();
  EXPECT_EQ(a.firstRow, b.firstRow);
  EXPECT_EQ(a.lastRow, b.lastRow);
  EXPECT_EQ(batch.currentX(), plain.currentX());
  EXPECT_EQ(batch.currentY(), plain.currentY());
  }
}

void expectEachSameAsLine(const std::vector<Segment>& segments) {
  // Alone on the screen, a segment's wrong pixel can't be hidden by a later segment, and the trace
  // names the segment that failed.
  for (const Segment& s : segments) {
    SCOPED_TRACE(testing::Message() << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2);
    expectSameAsLines({s}, {9});
  }
}

}  // namespace

TEST(ScreenLines, ShortLinesWithHalvesMatchThePlainLine) {
  // Halves round to even: 0.5 -> 0, 1.5 -> 2, -0.5 -> -0, 638.5 -> 638, 639.5 -> 640
  // (off the screen), 479.5 -> 480 (off).
  const float halves[] = {-1.5f, -0.5f, -0.0f, 0.5f, 1.5f, 2.5f, 100.5f, 101.5f, 478.5f, 479.5f, 638.5f, 639.5f};
  std::vector<Segment> table;
  for (float a : halves)
    for (float b : halves) {
      table.push_back(seg(a, b, a + 1, b));
      table.push_back(seg(a, b, a, b + 1));
      table.push_back(seg(a, b, a + 0.75f, b - 0.75f));
      table.push_back(seg(a, b, a, b));
      table.push_back(seg(b, a, b - 1, a + 1));
    }
  // Just short and just long: 1.49 and 1.5 apart, ends near the edges.
  for (float d : {0.49f, 0.5f, 0.51f, 1.0f, 1.49f, 1.5f, 1.51f, 2.0f}) {
    table.push_back(seg(10.25f, 20.25f, 10.25f + d, 20.25f));
    // With d = 1.5, x goes from 10.5 to 12, which round to 10 and 12: three columns from a segment
    // only 1.5 wide.
    table.push_back(seg(10.5f, 20.5f, 10.5f + d, 20.5f - d));
    table.push_back(seg(639.2f - d, 479.2f, 639.2f, 479.2f - d));
    // For d = 0.51 the end -0.21 still rounds to column 0; for d = 1 the end -0.7 rounds to -1,
    // off the screen.
    table.push_back(seg(0.3f, 0.3f, 0.3f - d, 0.3f + d));
  }
  expectEachSameAsLine(table);
  std::vector<uint8_t> colors(table.size());
  // The values run past 15 and wrap at 256, so the batch has to mask them: i = 3 gives 21, drawn
  // as 5.
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = static_cast<uint8_t>(i * 7);
  expectSameAsLines(table, colors);
}

TEST(ScreenLines, LongFarAndNonFiniteLinesMatchThePlainLine) {
  // The ends 4194303 and 4194305 lie on both sides of the 4194304 limit of roundFour, and
  // 2147483648 is one more than an int32_t can hold.
  const std::vector<Segment> table = {
      seg(10, 10, 200, 30),        seg(-50, 240, 700, 250),     seg(320, -1e9f, 320, 1e9f),
      seg(1e30f, 5, -1e30f, 6),    seg(4194303.0f, 2, 4194305.0f, 2), seg(-3e38f, 100, 3e38f, 100),
      seg(2147483648.0f, 1, 0, 1), seg(5, 5, 5, 6),             seg(-1, 5, 0, 5),
      seg(640, 0, 639, 0),         seg(0, 480, 0, 479),         seg(kInf, 10, 20, 10),
      seg(10, kNaN, 20, 10),       seg(10, 10, 20, -kInf),
  };
  expectEachSameAsLine(table);
  // The table ends with three non-finite segments, so the current point must remain the end of the
  // last finite one, (0, 479).
  expectSameAsLines(table, std::vector<uint8_t>(table.size(), 14));
}

TEST(ScreenLines, NonFiniteSegmentsLeaveTheCurrentPointAlone) {
  Screen s;
  s.line(1, 2, 30.5f, 40.25f, 3);
  const Segment skipped[] = {seg(kNaN, 0, 5, 5), seg(0, 0, kInf, 5)};
  const uint8_t colors[] = {4, 4};
  s.finiteLines(skipped, colors, 2);
  EXPECT_EQ(s.currentX(), 30.5f);
  EXPECT_EQ(s.currentY(), 40.25f);
  EXPECT_EQ(countColor(s, 4), 0);
}

TEST(ScreenLines, RandomShortAndLongLinesMatchThePlainLine) {
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> x(-3, 643), y(-3, 483), step(-2, 2);
  std::uniform_int_distribution<int> halfStep(-4, 4), kind(0, 9);
  std::vector<Segment> segments;
  std::vector<uint8_t> colors;
  for (int i = 0; i < 20000; ++i) {
    float x1 = x(rng), y1 = y(rng);
    // Each call of kind draws a new number, so the choices for the start, for each step and for a
    // long line are independent.
    if (kind(rng) < 3) {  // on the half grid
      // Doubling, rounding and halving moves 10.3 to 10.5, so ties come up far more often than in
      // plain random floats.
      x1 = std::round(x1 * 2) / 2;
      y1 = std::round(y1 * 2) / 2;
    }
    float x2 = x1 + (kind(rng) < 5 ? halfStep(rng) * 0.5f : step(rng));
    float y2 = y1 + (kind(rng) < 5 ? halfStep(rng) * 0.5f : step(rng));
    if (kind(rng) == 0) x2 = x(rng), y2 = y(rng);  // a long one
    segments.push_back(seg(x1, y1, x2, y2));
    colors.push_back(static_cast<uint8_t>(rng()));
  }
  expectSameAsLines(segments, colors);
  // And in pieces, as the engine draws them.
  Screen batch, plain;
  // 20000 segments make 39 pieces of 512 and a last one of 32, so a short final piece is covered
  // too.
  for (std::size_t first = 0; first < segments.size(); first += 512) {
    const int count = static_cast<int>(std::min<std::size_t>(512, segments.size() - first));
    batch.finiteLines(segments.data() + first, colors.data() + first, count);
  }
  // No filter is needed here, as the ranges above give finite ends only.
  for (std::size_t i = 0; i < segments.size(); ++i)
    plain.line(segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2, colors[i] & 15);
  for (int row = 0; row < Screen::kHeight; ++row)
    ASSERT_EQ(std::memcmp(batch.row(row), plain.row(row), Screen::kWidth), 0) << "row " << row;
}

TEST(ScreenRounding, FourAtOnceRoundLikeEachAlone) {
  const float values[] = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 0.49999997f, 0.50000006f, 8388607.5f,
                          4194303.5f, -4194303.5f, 1e-45f, -0.0f, 123.456f, 639.5f, 479.5f};
  for (float a : values)
    for (float b : values) {
      int32_t four[4];
      const bool inRange = screen_rounding::roundFour(a, b, -a, b * 0.5f, four);
      const float each[4] = {a, b, -a, b * 0.5f};
      bool allInRange = true;
      for (float v : each) allInRange &= std::fabs(v) < 4194304.0f;
      ASSERT_EQ(inRange, allInRange) << a << " " << b;
      if (!inRange) continue;
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(four[i], static_cast<int32_t>(screen_rounding::roundHalfEven(each[i]))) << each[i];
    }
  int32_t out[4] = {7, 7, 7, 7};
  EXPECT_FALSE(screen_rounding::roundFour(kNaN, 0, 0, 0, out));
  EXPECT_FALSE(screen_rounding::roundFour(0, 0, kInf, 0, out));
  EXPECT_EQ(out[0], 7);
}

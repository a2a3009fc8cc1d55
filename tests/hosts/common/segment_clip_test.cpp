#include <gtest/gtest.h>

#include <cmath>

#include "hosts/common/segment_clip.h"

// Segments cut at a rectangle: what lies inside stays exact.

namespace {

constexpr ClipRect kPage{-0.5f, -0.5f, 639.5f, 479.5f};

TEST(SegmentClip, KeepsWhatIsInsideExactlyAndCutsAtTheEdge) {
  const float third = 1.0f / 3.0f;
  const struct Case {
    Drawing::Segment in;
    bool kept;
    Drawing::Segment out;
  } cases[] = {
      {{third, 2, 600.1f, 479.5f}, true, {third, 2, 600.1f, 479.5f}},  // inside, one end on the edge
      {{100, 100, 100, 100}, true, {100, 100, 100, 100}},             // a point inside
      {{100, 200, 700, 200}, true, {100, 200, 639.5f, 200}},          // out at the right
      {{700, 200, 100, 200}, true, {639.5f, 200, 100, 200}},          // the same the other way round
      {{320, -100.5f, 320, 900}, true, {320, -0.5f, 320, 479.5f}},    // through, both ends out
      {{-10.5f, -10.5f, 10, 10}, true, {-0.5f, -0.5f, 10, 10}},       // out at the corner
      {{305, 245, 3.6361528e+18f, 5.1086224e+18f}, true, {305, 245, 0, 479.5f}},  // far out: see below
      {{-5, 10, -1, 400}, false, {}},                                  // wholly left
      {{700, 500, 800, 900}, false, {}},                               // wholly beyond the corner
      {{-100, 400, 100, 600}, false, {}},                              // across the corner, outside it
      {{650, 240, 650, 240}, false, {}},                               // a point outside
  };
  for (const Case& c : cases) {
    Drawing::Segment s = c.in;
    ASSERT_EQ(clipSegment(s, kPage), c.kept) << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2;
    if (!c.kept) continue;
    EXPECT_EQ(s.x1, c.out.x1);
    EXPECT_EQ(s.y1, c.out.y1);
    if (c.out.x2 == 0) {
      // The far end: on the bottom edge, on the segment's own line.
      EXPECT_EQ(s.y2, 479.5f);
      const double along = (double(s.x2) - 305) / (3.6361528e+18 - 305), down = (479.5 - 245) / (5.1086224e+18 - 245);
      EXPECT_NEAR(along, down, 1e-6 * down);
      continue;
    }
    EXPECT_EQ(s.x2, c.out.x2);
    EXPECT_EQ(s.y2, c.out.y2);
  }
}

TEST(SegmentClip, ACutEndLiesOnTheEdgeNeverBeyond) {
  // Slopes whose crossing is no single: the end is kept on the edge.
  for (int i = 1; i < 200; ++i) {
    Drawing::Segment s{0.1f * i, 0.7f * i, 639.5f + 3.3f * i, 479.5f + 1.9f * i};
    ASSERT_TRUE(clipSegment(s, kPage));
    EXPECT_EQ(s.x1, 0.1f * i);
    EXPECT_EQ(s.y1, 0.7f * i);
    EXPECT_TRUE(s.x2 <= 639.5f && s.y2 <= 479.5f) << s.x2 << "," << s.y2;
    EXPECT_TRUE(s.x2 == 639.5f || s.y2 == 479.5f) << s.x2 << "," << s.y2;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <queue>

#include "tests/platform/screen_testing.h"

using namespace screen_testing;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// True when the pixels form one 8-connected piece.
bool connected(const std::set<Pixel>& pixels) {
  if (pixels.empty()) return true;
  std::set<Pixel> seen{*pixels.begin()};
  std::queue<Pixel> todo;
  todo.push(*pixels.begin());
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (pixels.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second) todo.push({x + dx, y + dy});
  }
  return seen.size() == pixels.size();
}

// True when a 4-connected fill from (x, y) through black pixels stays off the
// screen border: the outline around it is closed.
bool enclosed(const Screen& s, int x, int y) {
  std::set<Pixel> seen{{x, y}};
  std::queue<Pixel> todo;
  todo.push({x, y});
  while (!todo.empty()) {
    auto [px, py] = todo.front();
    todo.pop();
    if (px == 0 || py == 0 || px == Screen::kWidth - 1 || py == Screen::kHeight - 1) return false;
    for (Pixel n : {Pixel{px + 1, py}, Pixel{px - 1, py}, Pixel{px, py + 1}, Pixel{px, py - 1}})
      if (s.at(n.first, n.second) == 0 && seen.insert(n).second) todo.push(n);
  }
  return true;
}

}  // namespace

TEST(ScreenCurve, CirclesAreClosedSymmetricAndOnTheRadius) {
  for (float r : {1.f, 2.f, 3.f, 10.f, 37.f, 100.f, 230.f}) {
    Screen s;
    s.circle(320, 240, r, 14);
    auto px = litPixels(s);
    ASSERT_FALSE(px.empty()) << r;
    EXPECT_TRUE(connected(px)) << r;
    EXPECT_TRUE(enclosed(s, 320, 240)) << r;
    EXPECT_EQ(s.pixel(320, 240), 0) << r;
    for (auto [x, y] : px) {
      EXPECT_TRUE(px.count({640 - x, y}) && px.count({x, 480 - y})) << r << ": " << x << "," << y;
      EXPECT_NEAR(std::hypot(x - 320, y - 240), r, 1.0) << r << ": " << x << "," << y;
    }
    // The four points on the axes.
    for (Pixel p : {Pixel{320 + int(r), 240}, Pixel{320 - int(r), 240}, Pixel{320, 240 + int(r)}, Pixel{320, 240 - int(r)}})
      EXPECT_TRUE(px.count(p)) << r;
  }
}

TEST(ScreenCurve, EllipsesOfManySizesAreClosedAndThin) {
  for (float r = 0.5f; r <= 120; r += 1.75f)
    for (float aspect : {0.1f, 0.33f, 0.5f, 0.8f, 1.f, 1.3f, 2.f, 3.7f, 9.f}) {
      Screen s;
      s.ellipse(320.4f, 240, r, 10, aspect);
      auto px = litPixels(s);
      ASSERT_TRUE(connected(px)) << r << " " << aspect;
      const double rx = aspect <= 1 ? r : r / aspect, ry = aspect <= 1 ? r * aspect : r;
      if (std::min(rx, ry) >= 1.5) {
        ASSERT_TRUE(enclosed(s, 320, 240)) << r << " " << aspect;
      }
      // Thin: no 2 x 2 block of outline pixels.
      for (auto [x, y] : px)
        ASSERT_FALSE(px.count({x + 1, y}) && px.count({x, y + 1}) && px.count({x + 1, y + 1}))
            << r << " " << aspect << " at " << x << "," << y;
    }
}

TEST(ScreenCurve, SmallRingsOfTheArrowEnds) {
  // Radius 1: the four neighbours; radius 2: a 12-pixel ring, no corner pixels.
  Screen s;
  s.circle(50, 50, 1, 14);
  EXPECT_EQ(litPixels(s), (std::set<Pixel>{{49, 50}, {51, 50}, {50, 49}, {50, 51}}));
  Screen t;
  t.circle(50, 50, 2, 1);
  auto ring = litPixels(t);
  EXPECT_EQ(ring.size(), 12u);
  EXPECT_FALSE(ring.count({51, 51}) || ring.count({52, 52}) || ring.count({50, 50}));
  Screen z;
  z.circle(50.4f, 49.6f, 0, 3);
  EXPECT_EQ(litPixels(z), (std::set<Pixel>{{50, 50}}));
}

TEST(ScreenCurve, CentreRoundsAndBecomesTheCurrentPoint) {
  Screen a, b;
  a.circle(100.5f, 60.5f, 8, 2);  // halves to even: (100, 60)
  b.circle(100, 60, 8, 2);
  EXPECT_EQ(litPixels(a), litPixels(b));
  EXPECT_EQ(a.currentX(), 100.5f);
  EXPECT_EQ(a.currentY(), 60.5f);
  a.arc(10.25f, 20.75f, 5, 1, 0, 1);
  EXPECT_EQ(a.currentX(), 10.25f);
  EXPECT_EQ(a.currentY(), 20.75f);
  a.ellipse(-3, 1e30f, 5, 1, 0.5f);
  EXPECT_EQ(a.currentX(), -3);
  EXPECT_EQ(a.currentY(), 1e30f);
}

TEST(ScreenCurve, AspectFlattensOrNarrows) {
  struct Case {
    float aspect;
    int rx, ry;
  } cases[] = {{0.5f, 40, 20}, {2, 20, 40}, {1, 40, 40}, {0.25f, 40, 10}, {4, 10, 40}};
  for (auto c : cases) {
    Screen s;
    s.ellipse(300, 200, 40, 11, c.aspect);
    auto px = litPixels(s);
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (auto [x, y] : px) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    EXPECT_EQ(minX, 300 - c.rx) << c.aspect;
    EXPECT_EQ(maxX, 300 + c.rx) << c.aspect;
    EXPECT_EQ(minY, 200 - c.ry) << c.aspect;
    EXPECT_EQ(maxY, 200 + c.ry) << c.aspect;
    EXPECT_TRUE(connected(px)) << c.aspect;
    EXPECT_TRUE(enclosed(s, 300, 200)) << c.aspect;
    for (auto [x, y] : px) EXPECT_TRUE(px.count({600 - x, y}) && px.count({x, 400 - y})) << c.aspect;
  }
  Screen flat;
  flat.ellipse(100, 100, 10, 5, 0);  // no height: a flat line
  EXPECT_EQ(litPixels(flat).size(), 21u);
}

TEST(ScreenCurve, ArcsRunCounterClockwiseFromStartToEnd) {
  const int cx = 200, cy = 200, r = 50;
  struct Case {
    float start, end;
    bool right, up, left, down;  // which axis points the arc covers
  } cases[] = {
      {0, kPi / 2, true, true, false, false},
      {kPi / 2, kPi, false, true, true, false},
      {kPi, 3 * kPi / 2, false, false, true, true},
      {3 * kPi / 2, 2 * kPi, true, false, false, true},
      {3 * kPi / 2, kPi / 2, true, true, false, true},  // through 0
      {4, 5.4f, false, false, false, true},            // the lips of the logo
      {0, 2 * kPi, true, true, true, true},
  };
  for (auto c : cases) {
    Screen s;
    s.arc(cx, cy, r, 9, c.start, c.end);
    auto px = litPixels(s);
    EXPECT_TRUE(connected(px)) << c.start << ".." << c.end;
    EXPECT_EQ(px.count({cx + r, cy}) == 1, c.right) << c.start << ".." << c.end;
    EXPECT_EQ(px.count({cx, cy - r}) == 1, c.up) << c.start << ".." << c.end;
    EXPECT_EQ(px.count({cx - r, cy}) == 1, c.left) << c.start << ".." << c.end;
    EXPECT_EQ(px.count({cx, cy + r}) == 1, c.down) << c.start << ".." << c.end;
    for (auto [x, y] : px) {
      EXPECT_NEAR(std::hypot(x - cx, y - cy), r, 1.0);
      // Every pixel lies within the swept angles (screen y down, so angle uses -y).
      double a = std::atan2(-(y - cy), x - cx);
      if (a < 0) a += 2 * std::numbers::pi;
      const double s0 = c.start, e0 = c.end < c.start ? c.end + 2 * std::numbers::pi : c.end;
      bool inside = false;
      for (double t : {a, a + 2 * std::numbers::pi}) inside = inside || (t >= s0 - 0.03 && t <= e0 + 0.03);
      EXPECT_TRUE(inside) << c.start << ".." << c.end << " at " << x << "," << y << " angle " << a;
    }
  }
  // The lower lip of the logo: the arc 4 to 5.4 covers about 80 degrees below the centre.
  Screen lip;
  lip.arc(310, 216, 10, 14, 4, 5.4f);
  EXPECT_EQ(lip.pixel(310, 226), 14);
  EXPECT_EQ(lip.pixel(310, 206), 0);
}

TEST(ScreenCurve, NegativeAngleAddsARadiusLine) {
  Screen s;
  s.arc(100, 100, 20, 4, -0.0001f, kPi / 2);  // start at angle 0 with a line from the centre
  for (int x = 100; x <= 120; ++x) EXPECT_EQ(s.pixel(x, 100), 4) << x;
  EXPECT_EQ(s.pixel(100, 99), 0);
}

TEST(ScreenCurve, BadSizesDrawNothing) {
  Screen s;
  s.circle(100, 100, -1, 3);
  s.circle(100, 100, kNaN, 3);
  s.circle(100, 100, kInf, 3);
  s.circle(kNaN, 100, 10, 3);
  s.circle(100, -kInf, 10, 3);
  s.ellipse(100, 100, 10, 3, -0.5f);
  s.ellipse(100, 100, 10, 3, kNaN);
  s.ellipse(100, 100, 10, 3, kInf);
  s.arc(100, 100, 10, 3, kNaN, 1);
  s.arc(100, 100, 10, 3, 0, kInf);
  s.arc(100, 100, 10, 3, 0, 7);  // beyond a full turn
  s.circle(100, 100, 1e30f, 3);  // far too large to place
  EXPECT_TRUE(litPixels(s).empty());
}

TEST(ScreenCurve, HugeCirclesDrawOnlyTheirVisiblePart) {
  // Radius 2^39 with its top at y = 0: across the screen it is the row y = 0.
  const float r = 549755813888.f;
  Screen s;
  s.circle(320, r, r, 5);
  for (int x = 0; x < Screen::kWidth; ++x) ASSERT_EQ(s.pixel(x, 0), 5) << x;
  EXPECT_EQ(countColor(s, 5), Screen::kWidth);

  // Radius a million, passing through the screen: connected, one pixel a column.
  Screen m;
  m.circle(320, 1e6f + 240, 1e6f, 6);
  auto px = litPixels(m);
  EXPECT_TRUE(connected(px));
  EXPECT_EQ(px.size(), 640u);
  EXPECT_TRUE(px.count({320, 240}));

  // A screen inside a huge circle, or outside it, shows nothing.
  Screen in;
  in.circle(320, 240, 1e7f, 6);
  in.arc(320, 240, 1e9f, 6, 1, 2);
  in.circle(-1e8f, 240, 1e6f, 6);
  EXPECT_TRUE(litPixels(in).empty());

  // Huge arcs crossing the screen: the visible piece only.
  Screen a;
  a.arc(320, 1e6f + 240, 1e6f, 7, kPi / 4, 3 * kPi / 4);
  EXPECT_EQ(litPixels(a), px);
}

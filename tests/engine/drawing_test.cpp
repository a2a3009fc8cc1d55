#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/state/program.h"
#include "engine/execute.h"
#include "hosts/script/script_host.h"
#include "platform/drawing.h"
#include "platform/services.h"
#include "tests/support/build_lines.h"
#include "tests/support/catch_end.h"
#include "tests/support/headless.h"

// What the build keeps of what it draws, for the hosts to save as a drawing.

namespace {

Drawing::Segment segment(const Vector& v) { return Drawing::Segment{v.x1, v.y1, v.x2, v.y2}; }

std::vector<Drawing::Segment> segments(const std::vector<Vector>& vectors) {
  std::vector<Drawing::Segment> out;
  for (const Vector& v : vectors) out.push_back(segment(v));
  return out;
}

float run(Program& p) {
  float built = 0;
  executeFractal(p, built, "");
  return built;
}

TEST(Drawing, HoldsEveryLineOfTheBuildExactlyWithItsColourAndTheFigure) {
  Headless h;
  setFigure(h.p, screenKoch(), threeContour(), 4);
  EXPECT_TRUE(h.sv.drawing().empty());
  EXPECT_FALSE(h.sv.drawing().begun());
  ASSERT_EQ(run(h.p), 1);

  const std::vector<Drawing::Line> want = buildLines(screenKoch(), threeContour(), 4);
  ASSERT_EQ(want.size(), 3u * 256u);
  EXPECT_EQ(h.sv.drawing().lines(), want);
  // The figure as the person drew it, not as the build moved it.
  const Drawing::Figure& figure = h.sv.drawing().figure();
  EXPECT_EQ(figure.element, segments(screenKoch()));
  EXPECT_EQ(figure.contour, segments(threeContour()));
  EXPECT_EQ(figure.iterations, 4);
}

TEST(Drawing, StaysUntilTheNextBuildStarts) {
  Headless h;
  setFigure(h.p, screenKoch(), threeContour(), 2);
  run(h.p);
  const std::vector<Drawing::Line> first = h.sv.drawing().lines();
  ASSERT_FALSE(first.empty());

  // No element: nothing is built, and the last drawing stays.
  h.p.elementCount = 0;
  EXPECT_EQ(run(h.p), 0);
  EXPECT_EQ(h.sv.drawing().lines(), first);

  // The next build forgets it.
  setFigure(h.p, screenKoch(), {Vector{80, 580, 440, 50}}, 1);
  run(h.p);
  EXPECT_EQ(h.sv.drawing().lines(), buildLines(screenKoch(), {Vector{80, 580, 440, 50}}, 1));
  EXPECT_EQ(h.sv.drawing().figure().iterations, 1);

  // An element of width 0 starts a build that draws nothing: nothing to save.
  setFigure(h.p, {Vector{100, 100, 100, 200}}, threeContour(), 3);
  run(h.p);
  EXPECT_TRUE(h.sv.drawing().begun());
  EXPECT_TRUE(h.sv.drawing().empty());
}

// A scripted host whose Ctrl+Break comes once the drawing has `breakAt` lines.
struct BreakingHost : ScriptHost {
  const Services* services = nullptr;
  std::size_t breakAt = 0;
  bool broke = false;
  bool takeBreak() override {
    if (broke || services->drawing().lines().size() < breakAt) return ScriptHost::takeBreak();
    broke = true;
    return true;
  }
};

TEST(Drawing, AStoppedBuildHoldsWhatItDrewUpToTheStop) {
  const std::vector<Drawing::Line> whole = buildLines(screenKoch(), threeContour(), 7);
  ASSERT_EQ(whole.size(), 3u * 14500u);
  // Within the first contour vector's lines (the build draws them 512 at a
  // time), and between two contour vectors (in the second one's passes).
  for (const std::size_t breakAt : {std::size_t{1}, std::size_t{1100}, std::size_t{14500}, std::size_t{29000}}) {
    BreakingHost host;
    host.load("type k\n");  // the key the break message waits for
    Services sv(host);
    host.services = &sv;
    host.breakAt = breakAt;
    Program p(sv);
    setFigure(p, screenKoch(), threeContour(), 7);
    const auto end = catchEnd([&] { run(p); });
    ASSERT_TRUE(end.has_value()) << breakAt;
    const std::vector<Drawing::Line>& kept = sv.drawing().lines();
    EXPECT_GE(kept.size(), breakAt);
    EXPECT_LT(kept.size(), whole.size()) << breakAt;
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), whole.begin())) << breakAt;
  }
}

TEST(Drawing, LeavesOutWhatIsNotFiniteAndKeepsWhatRunsOffTheScreen) {
  // Each pass makes the vectors 1000 times longer: past the screen at once,
  // past the range of a single after a dozen passes.
  const std::vector<Vector> tall = {Vector{100, 101, 300, 300}, Vector{101, 101, 300, -700}};
  Headless h;
  setFigure(h.p, tall, {Vector{300, 340, 240, 240}}, 16);
  run(h.p);
  int finite = 0, notFinite = 0;
  for (int i = 1; i <= h.p.fractalCount; ++i) {
    const Vector& v = h.p.fractalVectors[static_cast<std::size_t>(i)];
    (std::isfinite(v.x1) && std::isfinite(v.x2) && std::isfinite(v.y1) && std::isfinite(v.y2) ? finite : notFinite)++;
  }
  ASSERT_GT(notFinite, 0);
  const std::vector<Drawing::Line>& kept = h.sv.drawing().lines();
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(finite));
  bool offScreen = false;
  for (const Drawing::Line& l : kept) {
    EXPECT_TRUE(std::isfinite(l.at.x1) && std::isfinite(l.at.y1) && std::isfinite(l.at.x2) && std::isfinite(l.at.y2));
    offScreen |= std::fabs(l.at.y2) > 1e6f;
  }
  EXPECT_TRUE(offScreen);
  EXPECT_EQ(kept, buildLines(tall, {Vector{300, 340, 240, 240}}, 16));
}

TEST(Drawing, AddsOnlyInsideABuildAndNoMoreThanItCanDraw) {
  Drawing d;
  const Vector v{1, 2, 3, 4};
  const uint8_t color = 17;  // taken modulo 16
  d.add(&v, &color, 1);
  EXPECT_TRUE(d.empty());
  d.begin({}, 2);
  const Vector three[] = {v, v, v};
  const uint8_t colors[] = {17, 18, 19};
  d.add(three, colors, 3);
  ASSERT_EQ(d.lines().size(), 2u);
  EXPECT_EQ(d.lines()[0], (Drawing::Line{Drawing::Segment{1, 3, 2, 4}, 1}));
  EXPECT_EQ(d.lines()[1].color, 2);
}

}  // namespace

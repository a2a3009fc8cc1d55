#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/pen_strokes.h"
#include "tests/support/plotter_checks.h"

// Segments joined into the fewest strokes and put in the order of a plotter's
// shortest lifted travel.

namespace {

using Segment = Drawing::Segment;

std::vector<Polyline> polylinesOf(const PenStrokes& strokes) {
  std::vector<Polyline> out;
  for (std::size_t i = 0; i < strokes.count(); ++i) {
    Polyline line;
    for (uint32_t k = strokes.starts[i]; k < strokes.starts[i + 1]; ++k)
      line.emplace_back(strokes.points[k].x, strokes.points[k].y);
    out.push_back(line);
  }
  return out;
}

std::multiset<std::pair<uint64_t, uint64_t>> segmentsOf(const std::vector<Polyline>& lines) {
  std::multiset<std::pair<uint64_t, uint64_t>> out;
  for (const Polyline& line : lines)
    for (std::size_t i = 1; i < line.size(); ++i) {
      const uint64_t a = plotKey(line[i - 1]), b = plotKey(line[i]);
      out.insert({std::min(a, b), std::max(a, b)});
    }
  return out;
}

TEST(PenStrokes, EverySegmentOnceInTheFewestStrokes) {
  const struct Case {
    const char* what;
    std::vector<Segment> segments;
    std::size_t strokes;
  } cases[] = {
      {"a path drawn out of order, pieces either way round",
       {{2, 0, 3, 0}, {1, 0, 0, 0}, {1, 0, 2, 0}, {4, 0, 3, 0}}, 1},
      {"a closed square", {{0, 0, 1, 0}, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 0, 0, 1}}, 1},
      {"a star of three", {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, -1, 0}}, 2},
      {"two figures apart", {{0, 0, 1, 0}, {1, 0, 1, 1}, {5, 5, 6, 5}, {6, 5, 5, 5.5f}, {5, 5.5f, 5, 5}}, 2},
      {"a cross with a loop on one arm",
       {{0, 0, 2, 0}, {0, 0, -2, 0}, {0, 0, 0, 2}, {0, 0, 0, -2}, {2, 0, 3, 1}, {3, 1, 3, -1}, {3, -1, 2, 0}}, 2},
      {"a point and a line through it", {{1, 1, 1, 1}, {0, 1, 1, 1}, {1, 1, 2, 1}}, 1},
      {"-0 and 0 are one point", {{-0.0f, 0, 1, 0}, {0, 0, 0, 1}}, 1},
      {"nearly meeting is not meeting", {{0, 0, 1, 0}, {1.0000001f, 0, 2, 0}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Polyline> lines = polylinesOf(penStrokes(c.segments, 0, 0));
    std::vector<Polyline> given;
    for (const Segment& s : c.segments) given.push_back({{s.x1, s.y1}, {s.x2, s.y2}});
    EXPECT_EQ(segmentsOf(lines), segmentsOf(given));
    EXPECT_EQ(lines.size(), c.strokes);
    EXPECT_EQ(fewestStrokes(given), c.strokes);
  }
  EXPECT_EQ(penStrokes({}, 0, 0).count(), 0u);
}

TEST(PenStrokes, TheNearestEndNextReversedWhereThatIsTheLast) {
  // From the corner: the segment at 10 first, taken from its far end's
  // other side (its end at 10,0 is nearer than its start at 20,0).
  const std::vector<Segment> segments = {{300, 300, 310, 300}, {20, 0, 10, 0}, {100, 50, 40, 0}};
  const std::vector<Polyline> lines = polylinesOf(penStrokes(segments, 0, 0));
  EXPECT_EQ(lines, (std::vector<Polyline>{{{10, 0}, {20, 0}}, {{40, 0}, {100, 50}}, {{300, 300}, {310, 300}}}));
  EXPECT_DOUBLE_EQ(penUpTravel(penStrokes(segments, 0, 0), 0, 0), 10 + 20 + std::hypot(200.0, 250.0));
}

// A grid of short segments scattered in a random order: the index finds the
// same nearest strokes as looking at every one does.
TEST(PenStrokes, TheTravelIsAsShortAsLookingAtEveryStroke) {
  std::vector<Segment> segments;
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < 3000; ++i) {
    const float x = float(next() % 6400) / 10, y = float(next() % 4800) / 10;
    segments.push_back({x, y, x + float(next() % 50) / 10, y + float(next() % 50) / 10});
  }
  const PenStrokes strokes = penStrokes(segments, -0.5f, -0.5f);
  const std::vector<Polyline> lines = polylinesOf(strokes);
  const double travel = penUpTravel(strokes, -0.5f, -0.5f), reference = referenceTravel(lines, {-0.5f, -0.5f});
  EXPECT_LE(travel, reference * 1.0000001);
  EXPECT_GT(travel, 0);
}

}  // namespace

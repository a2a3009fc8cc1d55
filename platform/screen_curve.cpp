#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/screen.h"
#include "platform/screen_rounding.h"

// Circles, ellipses and arcs. A point of the curve at angle t is
// (cx + rx·cos t, cy − ry·sin t) (counter-clockwise on a y-down screen), with
// the offsets from the rounded centre rounded to whole pixels. The angle is
// stepped so that a step moves less than half a pixel, which keeps the pixels
// 8-connected; corner pixels that the path does not need are dropped, so the
// outline is one pixel thin.

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Point {
  int64_t x, y;
  bool operator==(const Point&) const = default;
};

bool touching(const Point& a, const Point& b) { return std::llabs(a.x - b.x) <= 1 && std::llabs(a.y - b.y) <= 1; }

// Appends p to a connected pixel path, skipping repeats and dropping the last
// pixel when p already touches the one before it.
void extend(std::vector<Point>& path, Point p) {
  if (!path.empty() && path.back() == p) return;
  while (path.size() >= 2 && touching(path[path.size() - 2], p)) path.pop_back();
  path.push_back(p);
}

// Up to this radius a whole outline is drawn from one mirrored quadrant; larger
// ones are traced and cost only their visible part.
constexpr double kMirroredRadius = 4096;

}  // namespace

void Screen::fullCurve(int64_t cx, int64_t cy, double rx, double ry, uint8_t color) {
  const double r = std::max(rx, ry);
  if (r > kMirroredRadius) return traceCurve(cx, cy, rx, ry, 0, kTwoPi, color);
  // One quadrant from (rx, 0) to (0, ry), mirrored into all four: the outline is
  // symmetric about both axes.
  const int steps = static_cast<int>(std::ceil(std::numbers::pi * r)) + 1;
  std::vector<Point> quadrant;
  for (int i = 0; i <= steps; ++i) {
    double t = (std::numbers::pi / 2) * i / steps;
    extend(quadrant, {static_cast<int64_t>(std::nearbyint(rx * std::cos(t))),
                      static_cast<int64_t>(std::nearbyint(ry * std::sin(t)))});
  }
  for (const Point& q : quadrant)
    for (int64_t sx : {-1, 1})
      for (int64_t sy : {-1, 1}) {
        int64_t x = cx + sx * q.x, y = cy + sy * q.y;
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) plot(static_cast<int>(x), static_cast<int>(y), color);
      }
}

void Screen::traceCurve(int64_t cx, int64_t cy, double rx, double ry, double t0, double t1, uint8_t color) {
  const double r = std::max({rx, ry, 1.0});
  const double fine = 0.5 / r;
  // Points farther than this outside the screen are skipped with long steps: in
  // one step the curve moves at most r times the angle step.
  constexpr double kNear = 2;
  std::vector<Point> path;
  auto flush = [&] {
    for (const Point& p : path)
      if (p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight) plot(static_cast<int>(p.x), static_cast<int>(p.y), color);
    path.clear();
  };
  double t = t0;
  for (long guard = 0; guard < (1L << 26); ++guard) {
    double ox = rx * std::cos(t), oy = ry * std::sin(t);
    double x = static_cast<double>(cx) + ox, y = static_cast<double>(cy) - oy;
    double outside = std::max({-1 - x, x - kWidth, -1 - y, y - kHeight, 0.0});
    double step = fine;
    if (outside <= kNear) {
      extend(path, {cx + static_cast<int64_t>(std::nearbyint(ox)), cy - static_cast<int64_t>(std::nearbyint(oy))});
    } else {
      flush();
      step = std::max(fine, (outside - 1) / r);
    }
    if (t >= t1) break;
    t = std::min(t + step, t1);
  }
  flush();
}

// Radius, aspect and angles as the callers give them; angles is null for a whole
// outline, else the start and end angle.
void Screen::curve(float x, float y, float radius, float color, float aspect, const float* angles) {
  currentX_ = x;
  currentY_ = y;
  uint8_t c;
  if (!screen_rounding::colorIndex(color, c)) return;
  // Negative or non-finite sizes draw nothing; so does a curve too large to place
  // its pixels in double arithmetic, or one centred that far away.
  const double far = static_cast<double>(kFar);
  if (!(radius >= 0 && radius <= far) || !(aspect >= 0 && std::isfinite(aspect))) return;
  if (!(std::fabs(x) <= far && std::fabs(y) <= far)) return;
  // aspect = vertical / horizontal radius; the larger of the two is the radius.
  const double rx = aspect <= 1 ? radius : radius / static_cast<double>(aspect);
  const double ry = aspect <= 1 ? radius * static_cast<double>(aspect) : radius;
  const int64_t cx = static_cast<int64_t>(std::nearbyint(x)), cy = static_cast<int64_t>(std::nearbyint(y));
  if (cx + rx < -1 || cx - rx > kWidth || cy + ry < -1 || cy - ry > kHeight) return;
  if (!angles) return fullCurve(cx, cy, rx, ry, c);

  // Angles from 0 to 2π; a negative angle also draws a radius line to that end
  // of the arc. The float nearest to 2π is a little above it, hence the margin.
  double start = angles[0], end = angles[1];
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  const bool startLine = start < 0, endLine = end < 0;
  start = std::fabs(start);
  end = std::fabs(end);
  if (start > kTwoPi + 1e-6 || end > kTwoPi + 1e-6) return;
  if (start > end) end += kTwoPi;  // the arc passes through angle 0
  traceCurve(cx, cy, rx, ry, start, end, c);
  for (auto [draw, t] : {std::pair{startLine, start}, std::pair{endLine, end}})
    if (draw)
      rasterLine(cx, cy, cx + static_cast<int64_t>(std::nearbyint(rx * std::cos(t))),
                 cy - static_cast<int64_t>(std::nearbyint(ry * std::sin(t))), c);
}

void Screen::circle(float x, float y, float radius, float color) { curve(x, y, radius, color, 1, nullptr); }

void Screen::ellipse(float x, float y, float radius, float color, float aspect) {
  curve(x, y, radius, color, aspect, nullptr);
}

void Screen::arc(float x, float y, float radius, float color, float start, float end) {
  const float angles[2] = {start, end};
  curve(x, y, radius, color, 1, angles);
}

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/screen.h"
#include "platform/screen_rounding.h"

// Circles, ellipses and arcs. The outline is built per quadrant around the
// rounded centre: where it runs flatter than 45 degrees it gets one pixel per
// column, where steeper one per row, each offset rounded to the nearest pixel.
// That gives a closed, one-pixel-thin outline, symmetric about both axes (and
// the diagonals for a circle). Only columns and rows on the screen are visited,
// so a huge circle costs no more than its visible part. An arc is the part of
// the outline whose pixels lie within its angles, the angle of the point
// (cx + rx·cos t, cy − ry·sin t) being t: counter-clockwise on a y-down screen.

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// rx·sqrt(1 − (v / ry)²) without losing digits near the ends of huge radii.
double across(double rx, double ry, double v) {
  return ry > 0 ? rx * (std::sqrt((ry - v) * (ry + v)) / ry) : rx;
}

}  // namespace

void Screen::outline(int64_t cx, int64_t cy, double rx, double ry, const double* arc, uint8_t color) {
  // Half a pixel of slack at the arc's ends, so that even a very short arc gets
  // the pixel it passes through.
  const double slack = 0.5 / std::max({rx, ry, 1.0});
  // One outline pixel per sign of the other offset; sx and sy are the signs
  // (+1: right, +1: up on the screen), a zero sign meaning both.
  auto emit = [&](int64_t ox, int64_t oy, int64_t signX, int64_t signY) {
    for (int64_t sx : {1, -1})
      for (int64_t sy : {1, -1}) {
        if ((signX && sx != signX) || (signY && sy != signY)) continue;
        const int64_t x = cx + sx * ox, y = cy - sy * oy;
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        if (arc) {
          double t = std::atan2(static_cast<double>(sy * oy) * rx, static_cast<double>(sx * ox) * ry);
          if (t < 0) t += kTwoPi;
          const bool inside = (t >= arc[0] - slack && t <= arc[1] + slack) ||
                              (t + kTwoPi >= arc[0] - slack && t + kTwoPi <= arc[1] + slack);
          if (!inside) continue;
        }
        plot(static_cast<int>(x), static_cast<int>(y), color);
      }
  };
  // The 45-degree point of the quadrant: (rx², ry²) / hypot(rx, ry). Each piece
  // runs from offset 0 to one past it, so that the two pieces meet, and visits
  // only the offsets that land on the screen: c + o for sign +1, c - o for -1.
  const double h = std::hypot(rx, ry);
  const double xTurn = h > 0 ? rx * (rx / h) : 0, yTurn = h > 0 ? ry * (ry / h) : 0;
  auto range = [](int64_t c, int64_t size, double turn, double radius, int64_t sign, int64_t& from, int64_t& to) {
    from = std::max<int64_t>(0, sign > 0 ? -c : c - (size - 1));
    to = std::min(static_cast<int64_t>(std::min(std::floor(turn) + 1, std::floor(radius))),
                  sign > 0 ? size - 1 - c : c);
  };
  for (int64_t sign : {1, -1}) {
    int64_t from, to;
    range(cx, kWidth, xTurn, rx, sign, from, to);
    for (int64_t ox = from; ox <= to; ++ox)
      emit(ox, static_cast<int64_t>(std::nearbyint(across(ry, rx, static_cast<double>(ox)))), sign, 0);
    // Screen y runs down: an upward offset oy lands at cy - oy.
    range(cy, kHeight, yTurn, ry, -sign, from, to);
    for (int64_t oy = from; oy <= to; ++oy)
      emit(static_cast<int64_t>(std::nearbyint(across(rx, ry, static_cast<double>(oy)))), oy, 0, sign);
  }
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
  if (!angles) return outline(cx, cy, rx, ry, nullptr, c);

  // Angles from 0 to 2π; a negative angle also draws a radius line to that end
  // of the arc. The float nearest to 2π is a little above it, hence the margin.
  double range[2] = {angles[0], angles[1]};
  if (!std::isfinite(range[0]) || !std::isfinite(range[1])) return;
  const bool startLine = range[0] < 0, endLine = range[1] < 0;
  range[0] = std::fabs(range[0]);
  range[1] = std::fabs(range[1]);
  if (range[0] > kTwoPi + 1e-6 || range[1] > kTwoPi + 1e-6) return;
  if (range[0] > range[1]) range[1] += kTwoPi;  // the arc passes through angle 0
  outline(cx, cy, rx, ry, range, c);
  for (auto [draw, t] : {std::pair{startLine, range[0]}, std::pair{endLine, range[1]}})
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

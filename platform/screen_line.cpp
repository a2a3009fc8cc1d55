#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/screen.h"
#include "platform/screen_rounding.h"

// Lines: Bresenham on the rounded endpoints, always walked along the major axis
// in increasing order, so a line and its reverse give the same pixels. Pixel i
// of a line with major length n and minor length m sits at minor offset
// floor((2mi + n) / 2n), i.e. m·i/n rounded with halves away from the start.
// Clipping computes the first and last visible i directly, so a clipped line
// draws exactly the on-screen pixels of the whole line and costs only those.

namespace {

using Wide = __int128;  // products of two 42-bit lengths

int64_t ceilDiv(Wide a, Wide b) { return static_cast<int64_t>((a + b - 1) / b); }  // a >= 0, b > 0

// Infinity stands for a point farther away than any float.
double finiteStandIn(double v) { return std::isinf(v) ? std::copysign(1e39, v) : v; }

// Clips a segment to the square +-limit, Cohen-Sutherland style: an outside end
// moves onto the crossed side, that coordinate set exactly and the other one
// interpolated from the far end, so an axis-parallel line stays exact even with
// ends near 1e39. False when nothing is left.
bool clipToSquare(double& ax, double& ay, double& bx, double& by, double limit) {
  auto code = [limit](double x, double y) { return (x < -limit) | (x > limit) << 1 | (y < -limit) << 2 | (y > limit) << 3; };
  for (int move = 0; move < 8; ++move) {
    const int ca = code(ax, ay), cb = code(bx, by);
    if (!(ca | cb)) return true;
    if (ca & cb) return false;
    const bool moveA = ca != 0;
    double &px = moveA ? ax : bx, &py = moveA ? ay : by;
    const double ox = moveA ? bx : ax, oy = moveA ? by : ay;
    const int c = moveA ? ca : cb;
    if (c & 3) {
      const double edge = c & 1 ? -limit : limit;
      py += (oy - py) * ((edge - px) / (ox - px));
      px = edge;
    } else {
      const double edge = c & 4 ? -limit : limit;
      px += (ox - px) * ((edge - py) / (oy - py));
      py = edge;
    }
  }
  // Rounding can leave an end a hair outside; the caller holds it to the square.
  return !(code(ax, ay) & code(bx, by));
}

}  // namespace

namespace {

// Walks one line along its major axis from m0 upwards (len steps) while the
// minor axis moves by rise in the direction kSign; XMajor says which axis of
// the screen is the major one. Writes the visible pixels and returns false
// when there are none, else the first and last pixel row written.
template <bool XMajor>
bool walkLine(uint8_t* px, int64_t m0, int64_t k0, int64_t len, int64_t rise, int64_t kSign, uint8_t color,
              int& firstRow, int& lastRow) {
  constexpr int64_t kMajorSize = XMajor ? Screen::kWidth : Screen::kHeight;
  constexpr int64_t kMinorSize = XMajor ? Screen::kHeight : Screen::kWidth;
  const int64_t k1 = k0 + kSign * rise;
  int64_t first = 0, last = len, f = 0, err = len;  // err: remainder of 2·rise·i + len over 2·len
  const bool inside = m0 >= 0 && m0 + len < kMajorSize && k0 >= 0 && k0 < kMinorSize && k1 >= 0 && k1 < kMinorSize;
  if (!inside) {
    first = std::max<int64_t>(0, -m0);
    last = std::min<int64_t>(len, kMajorSize - 1 - m0);
    // Allowed range of the minor offset f(i), which grows from 0 to rise.
    const int64_t fLo = kSign > 0 ? -k0 : k0 - (kMinorSize - 1);
    const int64_t fHi = kSign > 0 ? kMinorSize - 1 - k0 : k0;
    if (fHi < 0 || fLo > rise) return false;
    if (rise == 0) {
      if (fLo > 0) return false;
    } else {
      if (fLo > 0) first = std::max(first, ceilDiv(Wide{2 * fLo - 1} * len, Wide{2} * rise));
      if (fHi < rise) last = std::min(last, ceilDiv(Wide{2 * fHi + 1} * len, Wide{2} * rise) - 1);
    }
    if (first > last) return false;
    if (first > 0) {
      const Wide n = Wide{2 * rise} * first + len;
      f = static_cast<int64_t>(n / (2 * len));
      err = static_cast<int64_t>(n % (2 * len));
    }
  }
  const int64_t twoLen = 2 * len, twoRise = 2 * rise;
  const int64_t m = m0 + first, k = k0 + kSign * f;
  constexpr std::ptrdiff_t kMajorStep = XMajor ? 1 : Screen::kWidth;
  const std::ptrdiff_t minorStep = (XMajor ? Screen::kWidth : 1) * kSign;
  std::ptrdiff_t at = XMajor ? k * Screen::kWidth + m : m * Screen::kWidth + k;
  firstRow = static_cast<int>(at / Screen::kWidth);
  std::ptrdiff_t lastAt = at;
  for (int64_t count = last - first + 1; count > 0; --count) {
    px[at] = color;
    lastAt = at;
    err += twoRise;
    // Branch-free minor step: its pattern is as irregular as the slope.
    const int64_t step = -static_cast<int64_t>(err >= twoLen);
    err -= twoLen & step;
    at += kMajorStep + (minorStep & step);
  }
  lastRow = static_cast<int>(lastAt / Screen::kWidth);
  if (firstRow > lastRow) std::swap(firstRow, lastRow);
  return true;
}

}  // namespace

void Screen::rasterLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t color) {
  const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  int firstRow, lastRow;
  bool drawn;
  if (dx >= dy) {
    if (x0 > x1) std::swap(x0, x1), std::swap(y0, y1);
    drawn = walkLine<true>(pixels_.data(), x0, y0, dx, dy, y1 >= y0 ? 1 : -1, color, firstRow, lastRow);
  } else {
    if (y0 > y1) std::swap(x0, x1), std::swap(y0, y1);
    drawn = walkLine<false>(pixels_.data(), y0, x0, dy, dx, x1 >= x0 ? 1 : -1, color, firstRow, lastRow);
  }
  if (drawn) touchRows(firstRow, lastRow);
}

void Screen::line(float x1, float y1, float x2, float y2, float color) {
  currentX_ = x2;
  currentY_ = y2;
  uint8_t c;
  if (!screen_rounding::colorIndex(color, c)) return;
  const double far = static_cast<double>(kFar);
  int64_t p[4];
  const float given[4] = {x1, y1, x2, y2};
  if (std::fabs(x1) <= far && std::fabs(y1) <= far && std::fabs(x2) <= far && std::fabs(y2) <= far) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<int64_t>(screen_rounding::roundHalfEven(given[i]));
  } else {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    double ends[4];
    for (int i = 0; i < 4; ++i) ends[i] = finiteStandIn(given[i]);
    if (!clipToSquare(ends[0], ends[1], ends[2], ends[3], far)) return;
    for (int i = 0; i < 4; ++i) screen_rounding::wholePixel(ends[i], kFar, p[i]);
  }
  rasterLine(p[0], p[1], p[2], p[3], c);
}

void Screen::lineFromCurrent(float x2, float y2, float color) { line(currentX_, currentY_, x2, y2, color); }

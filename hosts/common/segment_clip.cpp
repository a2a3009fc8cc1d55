#include "hosts/common/segment_clip.h"

#include <algorithm>

namespace {

bool inside(float x, float y, const ClipRect& r) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

}  // namespace

bool clipSegment(Drawing::Segment& s, const ClipRect& r) {
  const bool startIn = inside(s.x1, s.y1, r), endIn = inside(s.x2, s.y2, r);
  if (startIn && endIn) return true;
  // Liang and Barsky: the segment's parameter range [t0, t1] within each slab.
  const double x1 = s.x1, y1 = s.y1, dx = double(s.x2) - x1, dy = double(s.y2) - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - r.left, r.right - x1, y1 - r.top, r.bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  auto onEdge = [&](double t, float& x, float& y) {
    x = std::clamp(static_cast<float>(x1 + t * dx), r.left, r.right);
    y = std::clamp(static_cast<float>(y1 + t * dy), r.top, r.bottom);
  };
  Drawing::Segment cut = s;
  if (!startIn) onEdge(t0, cut.x1, cut.y1);
  if (!endIn) onEdge(t1, cut.x2, cut.y2);
  s = cut;
  return true;
}

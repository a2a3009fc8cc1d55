#include "engine/expand_passes.h"

// The same passes as the plain ones, with two savings that cannot change a bit:
// - the reference vector is always (0, 0)-(w, 0), so its part of the angle
//   steps is worked out once per build;
// - at the cap every copy of a pass lands in the last slot and overwrites the
//   one before, so only a copy that is read afterwards is computed: the last
//   copy of a visit, when the next visit reads the last slot or the pass ends.

namespace {

// vectorAngle with B = (0, 0)-(w, 0), its B-only quantities computed once.
class HorizontalTurn {
 public:
  explicit HorizontalTurn(float w)
      : dbx_(static_cast<double>(w) - 0.0), dby_(0.0 - 0.0), squaresB_(dbx_ * dbx_ + dby_ * dby_) {
    ubx_ = static_cast<float>(dbx_);
    uby_ = static_cast<float>(dby_);
    lenB_ = static_cast<float>(std::sqrt(static_cast<double>(ubx_) * ubx_ + static_cast<double>(uby_) * uby_));
    if (lenB_ != 0) {
      ubx_ = static_cast<float>(ubx_ / static_cast<double>(lenB_));
      uby_ = static_cast<float>(uby_ / static_cast<double>(lenB_));
    }
  }

  void angle(const Vector& a, float& cosine, float& sine) const {
    const double dax = static_cast<double>(a.x2) - a.x1;
    const double day = static_cast<double>(a.y2) - a.y1;
    const float dot = static_cast<float>(dbx_ * dax + dby_ * day);
    const double squaresA = dax * dax + day * day;
    cosine = static_cast<float>(dot / std::sqrt(squaresB_ * squaresA + kAngleGuard));
    sine = angleSine(cosine);
    if (lenB_ == 0) return;
    float uax = static_cast<float>(dax);
    float uay = static_cast<float>(day);
    const float lenA = static_cast<float>(std::sqrt(static_cast<double>(uax) * uax + static_cast<double>(uay) * uay));
    if (lenA == 0) return;
    uax = static_cast<float>(uax / static_cast<double>(lenA));
    uay = static_cast<float>(uay / static_cast<double>(lenA));
    float px, py, qx, qy;
    rotatePoint(ubx_, uby_, cosine, sine, px, py);
    rotatePoint(ubx_, uby_, cosine, -sine, qx, qy);
    if (flips(px, py, qx, qy, uax, uay)) sine = -sine;
  }

 private:
  // sineFlips, but the roots only when the squares say P may be farther: the
  // root and the rounding to float never reverse an order.
  static bool flips(float px, float py, float qx, float qy, float uax, float uay) {
    const double pdx = static_cast<double>(px) - uax, pdy = static_cast<double>(py) - uay;
    const double qdx = static_cast<double>(qx) - uax, qdy = static_cast<double>(qy) - uay;
    const double squaresP = pdx * pdx + pdy * pdy;
    const double squaresQ = qdx * qdx + qdy * qdy;
    if (!(squaresP > squaresQ)) return false;
    return static_cast<float>(std::sqrt(squaresP)) > static_cast<float>(std::sqrt(squaresQ));
  }

  double dbx_, dby_, squaresB_;
  float ubx_, uby_, lenB_;
};

}  // namespace

int fastPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped) {
  auto& fv = p.fractalVectors;
  const auto& ev = p.elementVectors;
  const HorizontalTurn turn(w);
  const int copies = elementCount - 1;
  const Vector& last = ev[elementCount];
  int n = 1;
  int untilKeepAlive = kVisitsPerKeepAlive;
  for (int pass = 1; pass <= iterationCount; ++pass) {
    const int m = n;
    for (int c = 1; c <= m; ++c) {
      const Vector a = fv[c];
      const float length = vectorLength(a.x1, a.y1, a.x2, a.y2);
      float cosine, sine;
      turn.angle(a, cosine, sine);
      if (copies > 0) {
        const int free = kFractalCapacity - n;
        if (copies <= free) {
          for (int j = 1; j <= copies; ++j) fv[n + j] = layCopy(ev[j], cosine, sine, length, w, a.x1, a.y1);
          n += copies;
        } else {
          // Copies 1 to free - 1 still find slots below the last one.
          for (int j = 1; j < free; ++j) fv[n + j] = layCopy(ev[j], cosine, sine, length, w, a.x1, a.y1);
          n = kFractalCapacity;
          capped = true;
          if (c == m || c + 1 == kFractalCapacity)
            fv[kFractalCapacity] = layCopy(ev[copies], cosine, sine, length, w, a.x1, a.y1);
        }
      }
      fv[c] = layCopy(last, cosine, sine, length, w, a.x1, a.y1);
      if (--untilKeepAlive == 0) {
        untilKeepAlive = kVisitsPerKeepAlive;
        p.sv.keepAlive();
      }
    }
  }
  return n;
}

#pragma once

#include <cmath>
#include <cstdint>

#include "core/state/vector.h"
#include "engine/float_bits.h"
#include "engine/geometry.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The IEEE root without the errno check that std::sqrt carries: same result.
inline double root(double x) {
#if defined(__SSE2__)
  const __m128d v = _mm_set_sd(x);
  return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
#else
  return std::sqrt(x);
#endif
}

struct Measure {
  float length, cosine, sine;
};

// vectorAngle with B = (0, 0)-(w, 0), its B-only quantities computed once.
class HorizontalTurn {
 public:
  explicit HorizontalTurn(float w)
      : dbx(static_cast<double>(w) - 0.0), dby(0.0 - 0.0), squaresB(dbx * dbx + dby * dby) {
    ubx = static_cast<float>(dbx);
    uby = static_cast<float>(dby);
    lenB = static_cast<float>(root(static_cast<double>(ubx) * ubx + static_cast<double>(uby) * uby));
    if (lenB != 0) {
      ubx = static_cast<float>(ubx / static_cast<double>(lenB));
      uby = static_cast<float>(uby / static_cast<double>(lenB));
    }
  }

  // vectorAngle(a.x1, a.x2, 0, w, a.y1, a.y2, 0, 0) and vectorLength of a; only for
  // w > 0, where B has a length.
  Measure measure(const Vector& a) const {
    Measure r;
    const double dax = static_cast<double>(a.x2) - a.x1;
    const double day = static_cast<double>(a.y2) - a.y1;
    // vectorLength, step by step.
    const float dx = static_cast<float>(dax), dy = static_cast<float>(day);
    r.length = static_cast<float>(root(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    const float dot = static_cast<float>(dbx * dax + dby * day);
    const double squaresA = dax * dax + day * day;
    r.cosine = static_cast<float>(dot / root(squaresB * squaresA + kAngleGuard));
    // angleSine, step by step.
    double t = 1 - static_cast<double>(r.cosine) * r.cosine;
    if (t < 0) t = 0;
    const float sine = static_cast<float>(root(t));
    // lenA of the angle steps is the very formula of vectorLength: reuse it.
    const float lenA = r.length;
    // A zero lenA makes these NaN and the flip test false: the plain early return.
    const float uax = static_cast<float>(dx / static_cast<double>(lenA));
    const float uay = static_cast<float>(dy / static_cast<double>(lenA));
    float px, py, qx, qy;
    rotatePoint(ubx, uby, r.cosine, sine, px, py);
    rotatePoint(ubx, uby, r.cosine, -sine, qx, qy);
    const bool flip = (lenA != 0) & flips(px, py, qx, qy, uax, uay);
    r.sine = floatFromBits(floatBits(sine) ^ (static_cast<uint32_t>(flip) << 31));
    return r;
  }

  // sineFlips with the roots taken only when the squared distances are too close
  // to tell. Root and rounding to float keep the order of two numbers, and they
  // cannot make a ratio above 1 + 2^-20 of the squares equal.
  static bool flips(float px, float py, float qx, float qy, float uax, float uay) {
    const double pdx = static_cast<double>(px) - uax, pdy = static_cast<double>(py) - uay;
    const double qdx = static_cast<double>(qx) - uax, qdy = static_cast<double>(qy) - uay;
    const double squaresP = pdx * pdx + pdy * pdy;
    const double squaresQ = qdx * qdx + qdy * qdy;
    if (!(squaresP > squaresQ)) return false;
    if (squaresP > squaresQ * (1 + 0x1p-20) && squaresP > 1e-30) [[likely]]
      return true;
    return static_cast<float>(root(squaresP)) > static_cast<float>(root(squaresQ));
  }

  // B's part of vectorAngle, read by the vector kernels too: its differences and
  // their squares, its unit vector and its length.
  double dbx, dby, squaresB;
  float ubx, uby, lenB;
};

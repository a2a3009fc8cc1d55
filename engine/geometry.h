#pragma once

#include <cmath>

// Each named quantity is stored as a float; each formula is evaluated in double
// and rounded to float once, when it is stored.

inline float vectorLength(float x1, float y1, float x2, float y2) {
  const float dx = static_cast<float>(static_cast<double>(x2) - x1);
  const float dy = static_cast<float>(static_cast<double>(y2) - y1);
  return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

// Turns (x, y) counter-clockwise on the screen (y grows downward).
inline void rotatePoint(float x, float y, float c, float s, float& rx, float& ry) {
  rx = static_cast<float>(static_cast<double>(x) * c + static_cast<double>(y) * s);
  ry = static_cast<float>(static_cast<double>(y) * c - static_cast<double>(x) * s);
}

// The turn that carries reference B onto target A, coordinates in Vector field order.
// A zero-length B or A gives the cosine and sine of the dot product step alone
// (cosine 0, sine 1 for a zero vector); the sine is then never negated.
void vectorAngle(float ax1, float ax2, float bx1, float bx2, float ay1, float ay2, float by1,
                 float by2, float& cosine, float& sine);

// Added under the root so that the cosine never divides by zero.
inline constexpr double kAngleGuard = 0.00001;

// The sine that belongs to a cosine, never negative. Rounding can leave a cosine
// a hair beyond 1; its sine is 0 rather than the root of a negative number.
inline float angleSine(float cosine) {
  double t = 1 - static_cast<double>(cosine) * cosine;
  if (t < 0) t = 0;
  return static_cast<float>(std::sqrt(t));
}

// True when P lies farther from the unit target (uax, uay) than Q does.
inline bool sineFlips(float px, float py, float qx, float qy, float uax, float uay) {
  const double pdx = static_cast<double>(px) - uax, pdy = static_cast<double>(py) - uay;
  const double qdx = static_cast<double>(qx) - uax, qdy = static_cast<double>(qy) - uay;
  const float distP = static_cast<float>(std::sqrt(pdx * pdx + pdy * pdy));
  const float distQ = static_cast<float>(std::sqrt(qdx * qdx + qdy * qdy));
  return distP > distQ;
}

#include "engine/geometry.h"

#include <cmath>

// Each step keeps its result as a float; the arithmetic inside a step is double.

namespace {

// Divides (ux, uy) by its length and returns the length; a zero length leaves
// the pair as it is.
float toUnit(float& ux, float& uy) {
  const float length = static_cast<float>(std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy));
  if (length == 0) return 0;
  ux = static_cast<float>(ux / static_cast<double>(length));
  uy = static_cast<float>(uy / static_cast<double>(length));
  return length;
}

}  // namespace

void vectorAngle(float ax1, float ax2, float bx1, float bx2, float ay1, float ay2, float by1,
                 float by2, float& cosine, float& sine) {
  const double dbx = static_cast<double>(bx2) - bx1;
  const double dby = static_cast<double>(by2) - by1;
  const double dax = static_cast<double>(ax2) - ax1;
  const double day = static_cast<double>(ay2) - ay1;
  const float dot = static_cast<float>(dbx * dax + dby * day);
  const double squaresB = dbx * dbx + dby * dby;
  const double squaresA = dax * dax + day * day;
  cosine = static_cast<float>(dot / std::sqrt(squaresB * squaresA + kAngleGuard));
  sine = angleSine(cosine);

  float ubx = static_cast<float>(dbx);
  float uby = static_cast<float>(dby);
  if (toUnit(ubx, uby) == 0) return;
  float uax = static_cast<float>(dax);
  float uay = static_cast<float>(day);
  // A target without a direction: keep the turn of the first steps (for a zero
  // vector that is cosine 0, sine 1) instead of dividing by zero.
  if (toUnit(uax, uay) == 0) return;

  float px, py, qx, qy;
  rotatePoint(ubx, uby, cosine, sine, px, py);
  rotatePoint(ubx, uby, cosine, -sine, qx, qy);
  if (sineFlips(px, py, qx, qy, uax, uay)) sine = -sine;
}

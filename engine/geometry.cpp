#include "engine/geometry.h"

#include <cmath>

// Each step keeps its result as a float; the arithmetic inside a step is double.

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
  const float lenB = static_cast<float>(std::sqrt(static_cast<double>(ubx) * ubx + static_cast<double>(uby) * uby));
  if (lenB == 0) return;
  ubx = static_cast<float>(ubx / static_cast<double>(lenB));
  uby = static_cast<float>(uby / static_cast<double>(lenB));

  float uax = static_cast<float>(dax);
  float uay = static_cast<float>(day);
  const float lenA = static_cast<float>(std::sqrt(static_cast<double>(uax) * uax + static_cast<double>(uay) * uay));
  // A target without a direction: keep the turn of the first steps (for a zero
  // vector that is cosine 0, sine 1) instead of dividing by zero.
  if (lenA == 0) return;
  uax = static_cast<float>(uax / static_cast<double>(lenA));
  uay = static_cast<float>(uay / static_cast<double>(lenA));

  float px, py, qx, qy;
  rotatePoint(ubx, uby, cosine, sine, px, py);
  rotatePoint(ubx, uby, cosine, -sine, qx, qy);
  if (sineFlips(px, py, qx, qy, uax, uay)) sine = -sine;
}

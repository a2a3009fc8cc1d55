#pragma once

#include "core/program.h"
#include "engine/geometry.h"

// The passes of one build over fractalVectors, without drawing. Both take the
// element count E (1 to 50), the pass count k and the element width w > 0, and
// return the number of used slots; capped tells whether a copy found no free slot.
int referencePasses(Program& p, int elementCount, int iterationCount, float w, bool& capped);
int fastPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped);

// How many visited vectors go by between two keep-alive calls of the host.
inline constexpr int kVisitsPerKeepAlive = 4096;

// rx / w * L + start, one formula.
inline float placeCoordinate(float r, float w, float length, float start) {
  return static_cast<float>(static_cast<double>(r) / w * length + start);
}

// The element vector e scaled by length / w, turned by (c, s) and moved to (ax1, ay1).
inline Vector layCopy(const Vector& e, float c, float s, float length, float w, float ax1, float ay1) {
  Vector out;
  float rx, ry;
  rotatePoint(e.x1, e.y1, c, s, rx, ry);
  out.x1 = placeCoordinate(rx, w, length, ax1);
  out.y1 = placeCoordinate(ry, w, length, ay1);
  rotatePoint(e.x2, e.y2, c, s, rx, ry);
  out.x2 = placeCoordinate(rx, w, length, ax1);
  out.y2 = placeCoordinate(ry, w, length, ay1);
  return out;
}

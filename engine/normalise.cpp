#include "engine/normalise.h"

#include <algorithm>

#include "core/state/program.h"

namespace {

// The vectors in use, never past the end of the array.
int usedCount(const Program& p) { return std::min<int>(p.elementCount, kElementCapacity); }

void shiftElement(Program& p, double dx, double dy) {
  for (int i = 1; i <= usedCount(p); ++i) {
    Vector& v = p.elementVectors[i];
    v.x1 = static_cast<float>(v.x1 + dx);
    v.x2 = static_cast<float>(v.x2 + dx);
    v.y1 = static_cast<float>(v.y1 + dy);
    v.y2 = static_cast<float>(v.y2 + dy);
  }
}

}  // namespace

void normaliseElement(Program& p) {
  if (p.elementCount < 1) return;
  const auto& e = p.elementVectors;
  float minStart = e[1].x1, minEnd = e[1].x2;
  int startIndex = 1, endIndex = 1;
  // "<=" moves a tie to the higher index.
  for (int i = 2; i <= usedCount(p); ++i) {
    if (e[i].x1 <= minStart) {
      minStart = e[i].x1;
      startIndex = i;
    }
    if (e[i].x2 <= minEnd) {
      minEnd = e[i].x2;
      endIndex = i;
    }
  }
  // On equal minima the end point is the anchor.
  if (minStart < minEnd) {
    p.offsetX = minStart;
    p.offsetY = e[startIndex].y1;
  } else {
    p.offsetX = minEnd;
    p.offsetY = e[endIndex].y2;
  }
  shiftElement(p, -static_cast<double>(p.offsetX), -static_cast<double>(p.offsetY));
}

void restoreElement(Program& p) { shiftElement(p, p.offsetX, p.offsetY); }

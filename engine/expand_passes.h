#pragma once

#include <cstdint>

#include "core/state/program.h"
#include "engine/geometry.h"

struct PassKernels;
struct KernelSet;

// What a run of the fast passes did: the vectors it measured, the copies it laid
// (each written copy, plus the dead ones laid only so that the host sees the
// last slot as the plain passes show it), against the visits of the plain
// passes (E copies each).
struct PassCounts {
  int64_t visits = 0;
  int64_t copies = 0;
  int64_t plainVisits = 0;
  int settledPasses = 0;  // passes left out once the array settled
};

// The passes of one build over fractalVectors, without drawing. All take the
// element count E (1 to 50), the pass count k and the element width w > 0, and
// return the number of used slots; capped tells whether a copy found no free slot.
// The fast ones leave every slot, usageMark's inputs and the host's keep-alive
// calls exactly as the plain ones do (engine/passes_fast.cpp says how), whatever
// their kernels; counts, when given, gets what they did.
int plainPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped);
int fastPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped, const PassKernels& kernels,
               PassCounts* counts = nullptr);
// The passes of a set of kernels: the plain ones for "plain", else the fast ones
// with its kernels.
int passesOf(const KernelSet& kernels, Program& p, int elementCount, int iterationCount, float w, bool& capped);

// How many visited vectors go by between two keep-alive calls of the host: the
// plain passes call it after visits 4096, 8192, ... of a build.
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

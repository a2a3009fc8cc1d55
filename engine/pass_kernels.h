#pragma once

#include <cstdint>

#include "core/state/vector.h"
#include "engine/expand_passes.h"
#include "engine/horizontal_turn.h"

// The two inner loops of the fast passes and the colour walk's steps, in a
// portable scalar form and, where the processor has them, with AVX2 and FMA or
// with WebAssembly SIMD. Every form of the passes gives exactly the plain steps'
// bits: the measure of HorizontalTurn and layCopy. Which form runs is chosen in
// engine/kernel_registry.h.

// What the kernels need of one build, worked out once.
struct PassSetup {
  PassSetup(const Vector* element, int elementCount, float width);

  HorizontalTurn turn;
  const Vector* element;  // elementVectors: entries 1 to elementCount
  int elementCount;
  float w;
  // 1 / w rounded to double: with one fused correction, rx * inverse gives the
  // quotient rx / w rounded exactly as the division does (for finite rx).
  double inverse;
  // Every element coordinate lies within +-2^100, so a turned element point is
  // finite whenever the cosine and the sine are.
  bool boundedElement;
  // The reference's unit vector is exactly (1, +0), as it is for every w > 0:
  // the side test of the angle reduces to the squares of two sums.
  bool unitReference;
  // The element's distinct end points, bit for bit, and the points of each
  // element vector's two ends: a copy is laid point by point, and a point that
  // two element vectors share (as in a drawn polyline) is laid once.
  int pointCount = 0;
  float pointX[2 * kElementCapacity] = {}, pointY[2 * kElementCapacity] = {};
  // Both coordinates 0 (of either sign): laid onto a vector, such a point lands
  // on the vector's start, whenever the turn, the length and the start are
  // finite and the start has no coordinate 0.
  bool pointAtOrigin[2 * kElementCapacity] = {};
  uint8_t startPoint[kElementCapacity + 1] = {}, endPoint[kElementCapacity + 1] = {};

  Measure measure(const Vector& a) const { return turn.measure(a); }
  // Copy j (1 to elementCount) of the element laid onto a, measured as t.
  Vector copy(int j, const Vector& a, const Measure& t) const {
    return layCopy(element[j], t.cosine, t.sine, t.length, w, a.x1, a.y1);
  }
};

// Visits slots first to first + count - 1 (each read before any of them is
// written): copy j (1 to E - 1) of visit i goes to slot base + i * (E - 1) + j,
// copy E replaces the visited slot. The copies' slots lie above every visited one.
using GrowKernel = void(const PassSetup& s, Vector* slots, int first, int count, int base);
// The in-place step of the listed slots (distinct): each is replaced by copy E
// laid onto it. Writes, in order, the slots whose bits changed to changed[]
// (which may be the list itself) and returns how many there are.
using ReplaceKernel = int(const PassSetup& s, Vector* slots, const uint16_t* list, int count, uint16_t* changed);
// The colour walk's inner steps (ColorWalk, engine/expand.h): four chains of
// sines and cosines (index k of the four at sine[k], cosine[k]) turned on by the
// step's angle after each use, count (a multiple of 4) indices in turn, chain
// at % 4 giving index at. colors gets the whole part of |sine| * 14 + 1.5, ties
// 1 where that lies within 1e-7 of a whole number (there the exact colour must
// be taken), else 0.
using ColorStepsKernel = void(const double* sine, const double* cosine, double sinStep, double cosStep, int count,
                              uint8_t* colors, uint8_t* ties);

struct PassKernels {
  GrowKernel* grow;
  ReplaceKernel* replace;
};
using ColorSteps = ColorStepsKernel*;

// The vector kernels this build can have; engine/kernel_registry.cpp lists them.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORVATIKA_AVX2_KERNELS 1
#endif
#if defined(__wasm_simd128__)
#define ZORVATIKA_SIMD128_KERNELS 1
#endif

// The portable ones (engine/passes_scalar.cpp), also the vector kernels' way
// with the visits left over.
namespace scalar_kernels {
GrowKernel grow;
ReplaceKernel replace;
ColorStepsKernel colorSteps;
}  // namespace scalar_kernels

#if defined(ZORVATIKA_AVX2_KERNELS)
// AVX2 and FMA (engine/passes_avx2.cpp); only callable when available().
namespace avx2_kernels {
bool available();
GrowKernel grow;
ReplaceKernel replace;
ColorStepsKernel colorSteps;
}  // namespace avx2_kernels
#endif

#if defined(ZORVATIKA_SIMD128_KERNELS)
// WebAssembly SIMD (engine/passes_simd128.cpp, engine/color_steps_simd128.cpp).
namespace simd128_kernels {
GrowKernel grow;
ReplaceKernel replace;
ColorStepsKernel colorSteps;
}  // namespace simd128_kernels
#endif

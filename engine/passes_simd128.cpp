#include "engine/pass_kernels.h"

// The pass kernels in WebAssembly SIMD, for the page: two visits in the two
// lanes of a register of doubles (and in lanes 0 and 1 of one of floats), taken
// in tiles of up to 32 pairs. A tile is measured in one loop whose trips are
// independent, so that the long square root and division chains of many pairs
// overlap; then each pair's side test and copies follow. The steps are those of
// engine/pass_steps.h; rx / w stays a division, as this vector unit has no
// fused multiply-add. As in the AVX2 kernels, each distinct element point is
// laid once a visit, and a point at the origin lands on the visited vector's
// start when nothing is infinite, NaN or 0 there.
//
// A pair's laid point comes out as [x, y of visit 0, x, y of visit 1], and two
// such points give both visits' vectors with one interleaving shuffle each.

#if defined(ZORVATIKA_SIMD128_KERNELS)

#include <wasm_simd128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/pass_steps.h"

namespace {

using L = Simd128Lanes;
using V = v128_t;
using Constants = StepConstants<L>;

// Float lanes 2 and 3 moved to 0 and 1.
V high(V f) { return wasm_i32x4_shuffle(f, f, 2, 3, 2, 3); }
// The float lanes of a and b interleaved: lanes 0 and 1 of each, then 2 and 3.
V interleaveLow(V a, V b) { return wasm_i32x4_shuffle(a, b, 0, 4, 1, 5); }
V interleaveHigh(V a, V b) { return wasm_i32x4_shuffle(a, b, 2, 6, 3, 7); }

// The element's distinct points, each coordinate in both lanes.
struct Points {
  V x[2 * kElementCapacity], y[2 * kElementCapacity];
};

void fillPoints(const PassSetup& s, Points& p) {
  for (int i = 0; i < s.pointCount; ++i) {
    p.x[i] = wasm_f64x2_splat(s.pointX[i]);
    p.y[i] = wasm_f64x2_splat(s.pointY[i]);
  }
}

constexpr int kTilePairs = 32;

// What the measure loop leaves for each pair of the tile.
struct Tile {
  int slot[2 * kTilePairs];
  V old0[kTilePairs], old1[kTilePairs];  // the two vectors as read
  V start[kTilePairs];                   // floats: x1, y1 of one, then of the other
  // The measure up to the side test, an array a field: over an array of
  // whole records the page's engine ran the passes 1 to 2 % slower.
  V x1[kTilePairs], y1[kTilePairs], length[kTilePairs], cosine[kTilePairs], sineRoot[kTilePairs];
  V lenA[kTilePairs], cosineF[kTilePairs], unit[kTilePairs];
};

// Reads the tile's slots and measures them up to the side test.
void measureTile(const Constants& k, const Vector* fv, Tile& t, int pairs) {
  for (int p = 0; p < pairs; ++p) {
    const V a = wasm_v128_load(&fv[t.slot[2 * p]]), b = wasm_v128_load(&fv[t.slot[2 * p + 1]]);
    t.old0[p] = a;
    t.old1[p] = b;
    t.start[p] = wasm_i32x4_shuffle(a, b, 0, 2, 4, 6);
    const V xs = interleaveLow(a, b), ys = interleaveHigh(a, b);  // x1, x1, x2, x2 and y1, y1, y2, y2
    Measured<L> m;
    V dax, day;
    differences(xs, high(xs), ys, high(ys), m, dax, day);
    Rooted<L> r;
    roots(k, dax, day, r);
    divide(r, m);
    sineRoot(k, m);
    t.x1[p] = m.x1;
    t.y1[p] = m.y1;
    t.length[p] = m.length;
    t.cosine[p] = m.cosine;
    t.sineRoot[p] = m.sineRoot;
    t.lenA[p] = m.lenA;
    t.cosineF[p] = m.cosineF;
    t.unit[p] = m.unit;
  }
}

// What laying the points of a pair needs of its measure, as values of their
// own that the stores of the copies cannot touch.
struct Laying {
  V cosine, sine, length, x1, y1;
  bool originKeepsStart;
};

// Pair p measured to the end. A visit's start is kept when neither of its two
// floats in the pair's starts is 0 or NaN.
Laying measureSide(const Constants& k, const Tile& t, int p) {
  Measured<L> m;
  m.x1 = t.x1[p];
  m.y1 = t.y1[p];
  m.length = t.length[p];
  m.cosine = t.cosine[p];
  m.sineRoot = t.sineRoot[p];
  m.lenA = t.lenA[p];
  m.cosineF = t.cosineF[p];
  m.unit = t.unit[p];
  const V start = t.start[p];
  const V kept = wasm_v128_and(wasm_f32x4_ne(start, k.f.zero()), wasm_f32x4_eq(start, start));
  side(k, wasm_v128_and(wasm_i32x4_shuffle(kept, kept, 0, 2, 0, 2), wasm_i32x4_shuffle(kept, kept, 1, 3, 1, 3)), m);
  return Laying{m.cosine, m.sine, m.length, m.x1, m.y1, m.originKeepsStart};
}

// rotatePoint and placeCoordinate of element point i onto both visits of m:
// x and y of one, then of the other, as floats.
V placePoint(const Points& pt, int i, const Laying& m, const Constants& k) {
  V rx, ry;
  turnPoint<L>(pt.x[i], pt.y[i], m.cosine, m.sine, rx, ry);
  return interleaveLow(place<L, false>(rx, m.x1, m.length, k), place<L, false>(ry, m.y1, m.length, k));
}

V layPoint(const PassSetup& s, const Points& pt, int i, const Tile& t, int p, const Laying& m,
           const Constants& k) {
  if (s.pointAtOrigin[i] && m.originKeepsStart) return t.start[p];
  return placePoint(pt, i, m, k);
}

// The vectors of both visits from the laid points of a copy's two ends.
V firstVisit(V start, V end) { return interleaveLow(start, end); }
V secondVisit(V start, V end) { return interleaveHigh(start, end); }

// ---- grow: all copies of a run of visits

void growPairs(const PassSetup& s, Vector* fv, int first, int count, int base) {
  if (!s.unitReference) return scalar_kernels::grow(s, fv, first, count, base);
  const Constants k = stepConstants<L>(s);
  Points pt;
  fillPoints(s, pt);
  const int copies = s.elementCount - 1;
  Tile t;
  V laid[2 * kElementCapacity];
  int done = 0;
  while (count - done >= 2) {
    const int pairs = std::min(kTilePairs, (count - done) / 2);
    for (int i = 0; i < 2 * pairs; ++i) t.slot[i] = first + done + i;
    // Every slot of the tile is read before any is written; the copies' slots lie
    // above every visited one.
    measureTile(k, fv, t, pairs);
    for (int p = 0; p < pairs; ++p) {
      const Laying m = measureSide(k, t, p);
      for (int i = 0; i < s.pointCount; ++i) laid[i] = layPoint(s, pt, i, t, p, m, k);
      Vector* out = fv + base + (done + 2 * p) * copies;
      for (int j = 1; j <= copies; ++j) {
        const V a = laid[s.startPoint[j]], b = laid[s.endPoint[j]];
        wasm_v128_store(&out[j], firstVisit(a, b));
        wasm_v128_store(&out[copies + j], secondVisit(a, b));
      }
      const V a = laid[s.startPoint[s.elementCount]], b = laid[s.endPoint[s.elementCount]];
      Vector* v = fv + first + done + 2 * p;
      wasm_v128_store(&v[0], firstVisit(a, b));
      wasm_v128_store(&v[1], secondVisit(a, b));
    }
    done += 2 * pairs;
  }
  if (done < count) scalar_kernels::grow(s, fv, first + done, count - done, base + done * copies);
}

// ---- replace: the in-place step of listed slots

int replacePairs(const PassSetup& s, Vector* fv, const uint16_t* list, int count, uint16_t* changed) {
  if (!s.unitReference) return scalar_kernels::replace(s, fv, list, count, changed);
  const Constants k = stepConstants<L>(s);
  Points pt;
  fillPoints(s, pt);
  const int a = s.startPoint[s.elementCount], b = s.endPoint[s.elementCount];
  Tile t;
  int done = 0, kept = 0;
  while (count - done >= 2) {
    const int pairs = std::min(kTilePairs, (count - done) / 2);
    // The tile's list entries are taken first: the changed slots are written at
    // or below them.
    for (int i = 0; i < 2 * pairs; ++i) t.slot[i] = list[done + i];
    measureTile(k, fv, t, pairs);
    for (int p = 0; p < pairs; ++p) {
      const Laying m = measureSide(k, t, p);
      const V start = layPoint(s, pt, a, t, p, m, k), end = layPoint(s, pt, b, t, p, m, k);
      const V v0 = firstVisit(start, end), v1 = secondVisit(start, end);
      const int slot0 = t.slot[2 * p], slot1 = t.slot[2 * p + 1];
      wasm_v128_store(&fv[slot0], v0);
      wasm_v128_store(&fv[slot1], v1);
      // Each entry is written in turn and kept only when its slot changed; what
      // is written lies within the part of the list already read.
      changed[kept] = static_cast<uint16_t>(slot0);
      kept += !wasm_i32x4_all_true(wasm_i32x4_eq(v0, t.old0[p]));
      changed[kept] = static_cast<uint16_t>(slot1);
      kept += !wasm_i32x4_all_true(wasm_i32x4_eq(v1, t.old1[p]));
    }
    done += 2 * pairs;
  }
  if (done < count) kept += scalar_kernels::replace(s, fv, list + done, count - done, changed + kept);
  return kept;
}

}  // namespace

namespace simd128_kernels {

void grow(const PassSetup& s, Vector* slots, int first, int count, int base) {
  growPairs(s, slots, first, count, base);
}

int replace(const PassSetup& s, Vector* slots, const uint16_t* list, int count, uint16_t* changed) {
  return replacePairs(s, slots, list, count, changed);
}

}  // namespace simd128_kernels

#endif

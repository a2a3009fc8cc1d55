#include "engine/pass_kernels.h"

// The pass kernels in WebAssembly SIMD, for the page: two visits in the two
// lanes of a register of doubles (and in lanes 0 and 1 of one of floats), taken
// in tiles of up to 32 pairs. A tile is measured in one loop whose trips are
// independent, so that the long square root and division chains of many pairs
// overlap; then each pair's side test and copies follow. Every step is the
// plain one, in the same order and rounding to float where the plain steps
// store a float, so each lane gives exactly the scalar bits. The shortcuts are
// those of the AVX2 kernels (engine/passes_avx2.cpp) that need no fused
// multiply-add, which this vector unit lacks:
// - the target's unit vector is divided in single precision (the double
//   quotient of two floats, rounded to float, is the float quotient);
// - the side test reduces to signs but for a thin band of near-ties;
// - each distinct element point is laid once a visit, and a point at the
//   origin lands on the visited vector's start when nothing is infinite, NaN or
//   0 there.
// rx / w stays a division: IEEE division is exact to the last bit here as well.
//
// A pair's laid point comes out as [x, y of visit 0, x, y of visit 1], and two
// such points give both visits' vectors with one interleaving shuffle each.

#if defined(ZORVATIKA_SIMD128_KERNELS)

#include <wasm_simd128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/simd128.h"

namespace {

using V = v128_t;

V add(V a, V b) { return wasm_f64x2_add(a, b); }
V sub(V a, V b) { return wasm_f64x2_sub(a, b); }
V mul(V a, V b) { return wasm_f64x2_mul(a, b); }
// Float lanes 0 and 1 as doubles, and two doubles as floats in lanes 0 and 1.
V promote(V f) { return promoteToDoubles(f); }
V demote(V d) { return demoteToFloats(d); }
V toFloat(V d) { return promote(demote(d)); }
// Float lanes 2 and 3 moved to 0 and 1.
V high(V f) { return wasm_i32x4_shuffle(f, f, 2, 3, 2, 3); }
// The float lanes of a and b interleaved: lanes 0 and 1 of each, then 2 and 3.
V interleaveLow(V a, V b) { return wasm_i32x4_shuffle(a, b, 0, 4, 1, 5); }
V interleaveHigh(V a, V b) { return wasm_i32x4_shuffle(a, b, 2, 6, 3, 7); }

struct Constants {
  V w, dbx, dby, squaresB, guard, one, zero;  // doubles
  V zeroF, sureF, signF, infinityF;           // floats
  V infinity;                                 // double
};

Constants constants(const PassSetup& s) {
  Constants k;
  k.w = kept(wasm_f64x2_splat(s.w));
  k.dbx = kept(wasm_f64x2_splat(s.turn.dbx));
  k.dby = kept(wasm_f64x2_splat(s.turn.dby));
  k.squaresB = kept(wasm_f64x2_splat(s.turn.squaresB));
  k.guard = kept(wasm_f64x2_splat(kAngleGuard));
  k.one = kept(wasm_f64x2_splat(1.0));
  k.zero = kept(wasm_f64x2_splat(0.0));
  k.zeroF = kept(wasm_f32x4_splat(0.0f));
  k.sureF = kept(wasm_f32x4_splat(0x1p-16f));
  k.signF = kept(wasm_f32x4_splat(-0.0f));
  k.infinityF = kept(wasm_f32x4_splat(HUGE_VALF));
  k.infinity = kept(wasm_f64x2_splat(HUGE_VAL));
  return k;
}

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
  V x1[kTilePairs], y1[kTilePairs];      // the same as doubles
  V length[kTilePairs], cosine[kTilePairs];  // float values as doubles
  V cosineF[kTilePairs], sineF[kTilePairs];  // floats; the sine before its sign
  V unit[kTilePairs];  // floats: dx / lenA of both, then dy / lenA of both
};

// A pair measured to the end.
struct Measured {
  V cosine, sine, length, x1, y1;  // float values as doubles
  bool originKeepsStart;           // an element point at the origin lands on both starts
};

// Reads the tile's slots and measures them up to the side test.
void measureTile(const Constants& k, const Vector* fv, Tile& t, int pairs) {
  for (int p = 0; p < pairs; ++p) {
    const V a = wasm_v128_load(&fv[t.slot[2 * p]]), b = wasm_v128_load(&fv[t.slot[2 * p + 1]]);
    t.old0[p] = a;
    t.old1[p] = b;
    t.start[p] = wasm_i32x4_shuffle(a, b, 0, 2, 4, 6);
    const V xs = interleaveLow(a, b), ys = interleaveHigh(a, b);  // x1, x1, x2, x2 and y1, y1, y2, y2
    const V x1 = promote(xs), x2 = promote(high(xs));
    const V y1 = promote(ys), y2 = promote(high(ys));
    t.x1[p] = x1;
    t.y1[p] = y1;
    const V dax = sub(x2, x1), day = sub(y2, y1);
    const V squaresA = add(mul(dax, dax), mul(day, day));
    const V root = wasm_f64x2_sqrt(add(mul(k.squaresB, squaresA), k.guard));
    // vectorLength, step by step.
    const V dxf = demote(dax), dyf = demote(day);
    const V dx = promote(dxf), dy = promote(dyf);
    const V lenA = demote(wasm_f64x2_sqrt(add(mul(dx, dx), mul(dy, dy))));
    t.length[p] = promote(lenA);
    const V dot = toFloat(add(mul(k.dbx, dax), mul(k.dby, day)));
    const V cosine = demote(wasm_f64x2_div(dot, root));
    t.cosineF[p] = cosine;
    // The target's unit vector, lenA being the length.
    t.unit[p] = wasm_f32x4_div(wasm_i32x4_shuffle(dxf, dyf, 0, 1, 4, 5), wasm_i32x4_shuffle(lenA, lenA, 0, 1, 0, 1));
    // angleSine: a negative 1 - c^2 becomes 0 (pmax keeps a NaN).
    const V c = promote(cosine);
    t.cosine[p] = c;
    t.sineF[p] = demote(wasm_f64x2_sqrt(wasm_f64x2_pmax(sub(k.one, mul(c, c)), k.zero)));
  }
}

// The side test of pair p, as in the AVX2 kernels: the turned reference points
// are (c, -s) and (c, s), and their squared distances to the target's unit
// vector differ only in (s + uay)^2 against (s - uay)^2. Unless s and uay are
// both above 0 there is no flip; when they are, there is one for certain once
// s * uay > 2^-17, and the few lanes below that take the plain roots.
Measured measureSide(const Constants& k, const Tile& t, int p) {
  Measured m;
  const V s = t.sineF[p];  // lanes 2 and 3 hold 0: never a flip there
  const V uay = high(t.unit[p]);
  const V both = wasm_v128_and(wasm_f32x4_gt(s, k.zeroF), wasm_f32x4_gt(uay, k.zeroF));
  // RN(s * uay) > 2^-16 means s * uay > 2^-17.
  const V sure = wasm_f32x4_gt(wasm_f32x4_mul(s, uay), k.sureF);
  V flip = wasm_v128_and(both, sure);
  const V unsure = wasm_v128_andnot(both, sure);
  m.cosine = t.cosine[p];
  if (wasm_i32x4_bitmask(unsure) != 0) [[unlikely]] {
    const V sd = promote(s), uax = promote(t.unit[p]), uayd = promote(uay);
    const V d = sub(m.cosine, uax);
    const V dd = mul(d, d);
    const V e = add(sd, uayd), f = sub(sd, uayd);
    const V squaresP = add(dd, mul(e, e)), squaresQ = add(dd, mul(f, f));
    const V farther =
        wasm_f32x4_gt(demote(wasm_f64x2_sqrt(squaresP)), demote(wasm_f64x2_sqrt(squaresQ)));
    flip = wasm_v128_or(flip, wasm_v128_and(unsure, farther));
  }
  m.sine = promote(wasm_v128_xor(s, wasm_v128_and(flip, k.signF)));
  m.length = t.length[p];
  m.x1 = t.x1[p];
  m.y1 = t.y1[p];
  // The origin turned is a zero, divided by w a zero, times a finite length a
  // zero, and a zero added to a start that is neither 0 nor NaN gives the start.
  // A finite cosine has a finite sine.
  const V lengthFinite = wasm_f64x2_lt(m.length, k.infinity);  // one mask a double
  const V finite = wasm_v128_and(wasm_f32x4_lt(wasm_f32x4_abs(t.cosineF[p]), k.infinityF),
                                 wasm_i32x4_shuffle(lengthFinite, lengthFinite, 0, 2, 0, 2));
  const V startKept = wasm_v128_and(wasm_f32x4_ne(t.start[p], k.zeroF), wasm_f32x4_eq(t.start[p], t.start[p]));
  m.originKeepsStart = (wasm_i32x4_bitmask(finite) & 3) == 3 && wasm_i32x4_bitmask(startKept) == 0xF;
  return m;
}

// rotatePoint and placeCoordinate of element point i onto both visits of m:
// x and y of one, then of the other, as floats.
V placePoint(const Points& pt, int i, const Measured& m, const Constants& k) {
  const V ex = pt.x[i], ey = pt.y[i];
  const V rx = toFloat(add(mul(ex, m.cosine), mul(ey, m.sine)));
  const V ry = toFloat(sub(mul(ey, m.cosine), mul(ex, m.sine)));
  const V x = demote(add(mul(wasm_f64x2_div(rx, k.w), m.length), m.x1));
  const V y = demote(add(mul(wasm_f64x2_div(ry, k.w), m.length), m.y1));
  return interleaveLow(x, y);
}

V layPoint(const PassSetup& s, const Points& pt, int i, const Tile& t, int p, const Measured& m,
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
  const Constants k = constants(s);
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
      const Measured m = measureSide(k, t, p);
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
  const Constants k = constants(s);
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
      const Measured m = measureSide(k, t, p);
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

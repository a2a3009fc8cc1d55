#include "engine/horizontal_turn.h"

// HorizontalTurn::measure and layCopy for four vectors in the four lanes of AVX2
// registers: the same operations in the same order, each rounding to float where
// the plain steps store a float, so every lane gives exactly the scalar result.
// Only this file uses AVX2, through intrinsics; fused multiply-add is not
// enabled, and the compiler's own vectoriser stays off here (it has been seen to
// drop roundings to float when AVX is on). The processor is asked at run time.

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#if defined(__clang__)
#define ZV_AVX2 __attribute__((target("avx2")))
#else
#define ZV_AVX2 __attribute__((target("avx2"), optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
#endif

namespace {

// Four values of each field, as doubles.
struct Lanes {
  __m256d x1, x2, y1, y2;
};

struct Measured {
  __m256d length, cosine, sine;  // float values, held as doubles
};

ZV_AVX2 inline __m256d toFloat(__m256d v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }

ZV_AVX2 inline Lanes load(const Vector* a) {
  __m128 x1 = _mm_loadu_ps(&a[0].x1), x2 = _mm_loadu_ps(&a[1].x1);
  __m128 y1 = _mm_loadu_ps(&a[2].x1), y2 = _mm_loadu_ps(&a[3].x1);
  _MM_TRANSPOSE4_PS(x1, x2, y1, y2);  // rows of x1, x2, y1, y2
  return Lanes{_mm256_cvtps_pd(x1), _mm256_cvtps_pd(x2), _mm256_cvtps_pd(y1), _mm256_cvtps_pd(y2)};
}

ZV_AVX2 inline void store(const Lanes& v, Vector* out) {
  __m128 x1 = _mm256_cvtpd_ps(v.x1), x2 = _mm256_cvtpd_ps(v.x2);
  __m128 y1 = _mm256_cvtpd_ps(v.y1), y2 = _mm256_cvtpd_ps(v.y2);
  _MM_TRANSPOSE4_PS(x1, x2, y1, y2);  // back to one vector a row
  _mm_storeu_ps(&out[0].x1, x1);
  _mm_storeu_ps(&out[1].x1, x2);
  _mm_storeu_ps(&out[2].x1, y1);
  _mm_storeu_ps(&out[3].x1, y2);
}

ZV_AVX2 inline __m256d mul(__m256d a, __m256d b) { return _mm256_mul_pd(a, b); }
ZV_AVX2 inline __m256d add(__m256d a, __m256d b) { return _mm256_add_pd(a, b); }
ZV_AVX2 inline __m256d sub(__m256d a, __m256d b) { return _mm256_sub_pd(a, b); }
ZV_AVX2 inline __m256d all(double v) { return _mm256_set1_pd(v); }

ZV_AVX2 inline Measured measureLanes(const HorizontalTurn& turn, const Lanes& a) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d signBit = all(-0.0);

  const __m256d dax = sub(a.x2, a.x1), day = sub(a.y2, a.y1);
  const __m256d dx = toFloat(dax), dy = toFloat(day);
  const __m256d length = toFloat(_mm256_sqrt_pd(add(mul(dx, dx), mul(dy, dy))));

  const __m256d dot = toFloat(add(mul(all(turn.dbx_), dax), mul(all(turn.dby_), day)));
  const __m256d squaresA = add(mul(dax, dax), mul(day, day));
  const __m256d under = add(mul(all(turn.squaresB_), squaresA), all(kAngleGuard));
  const __m256d c = toFloat(_mm256_div_pd(dot, _mm256_sqrt_pd(under)));

  __m256d t = sub(all(1.0), mul(c, c));
  t = _mm256_blendv_pd(t, zero, _mm256_cmp_pd(t, zero, _CMP_LT_OQ));
  const __m256d s = toFloat(_mm256_sqrt_pd(t));
  const __m256d ns = _mm256_xor_pd(s, signBit);

  const __m256d lenA = length;
  const __m256d uax = toFloat(_mm256_div_pd(dx, lenA)), uay = toFloat(_mm256_div_pd(dy, lenA));
  const __m256d ubx = all(turn.ubx_), uby = all(turn.uby_);
  const __m256d px = toFloat(add(mul(ubx, c), mul(uby, s)));
  const __m256d py = toFloat(sub(mul(uby, c), mul(ubx, s)));
  const __m256d qx = toFloat(add(mul(ubx, c), mul(uby, ns)));
  const __m256d qy = toFloat(sub(mul(uby, c), mul(ubx, ns)));

  const __m256d pdx = sub(px, uax), pdy = sub(py, uay);
  const __m256d qdx = sub(qx, uax), qdy = sub(qy, uay);
  const __m256d squaresP = add(mul(pdx, pdx), mul(pdy, pdy));
  const __m256d squaresQ = add(mul(qdx, qdx), mul(qdy, qdy));
  const __m256d candidate = _mm256_cmp_pd(squaresP, squaresQ, _CMP_GT_OQ);
  const __m256d certain = _mm256_and_pd(_mm256_cmp_pd(squaresP, mul(squaresQ, all(1 + 0x1p-20)), _CMP_GT_OQ),
                                        _mm256_cmp_pd(squaresP, all(1e-30), _CMP_GT_OQ));
  __m256d flip = _mm256_and_pd(candidate, certain);
  const __m256d unsure = _mm256_andnot_pd(certain, candidate);
  if (_mm256_movemask_pd(unsure) != 0) {
    const __m256d farther =
        _mm256_cmp_pd(toFloat(_mm256_sqrt_pd(squaresP)), toFloat(_mm256_sqrt_pd(squaresQ)), _CMP_GT_OQ);
    flip = _mm256_or_pd(flip, _mm256_and_pd(unsure, farther));
  }
  flip = _mm256_and_pd(flip, _mm256_cmp_pd(lenA, zero, _CMP_NEQ_UQ));
  return Measured{length, c, _mm256_xor_pd(s, _mm256_and_pd(flip, signBit))};
}

// rotatePoint, then placeCoordinate, for one end point of e.
ZV_AVX2 inline void layPoint(double ex, double ey, const Measured& m, __m256d w, __m256d ax, __m256d ay,
                             __m256d& outX, __m256d& outY) {
  const __m256d rx = toFloat(add(mul(all(ex), m.cosine), mul(all(ey), m.sine)));
  const __m256d ry = toFloat(sub(mul(all(ey), m.cosine), mul(all(ex), m.sine)));
  outX = toFloat(add(mul(_mm256_div_pd(rx, w), m.length), ax));
  outY = toFloat(add(mul(_mm256_div_pd(ry, w), m.length), ay));
}

}  // namespace

bool vectorUnitAvailable() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

ZV_AVX2 void measureFours(const HorizontalTurn& turn, const Vector* a, Measure* out, int groups) {
  for (int g = 0; g < groups; ++g, a += 4, out += 4) {
    const Measured m = measureLanes(turn, load(a));
    alignas(16) float lengths[4], cosines[4], sines[4];
    _mm_store_ps(lengths, _mm256_cvtpd_ps(m.length));
    _mm_store_ps(cosines, _mm256_cvtpd_ps(m.cosine));
    _mm_store_ps(sines, _mm256_cvtpd_ps(m.sine));
    for (int i = 0; i < 4; ++i) out[i] = Measure{lengths[i], cosines[i], sines[i]};
  }
}

ZV_AVX2 void replaceFours(const HorizontalTurn& turn, const Vector& e, float w, Vector* slots, int groups) {
  const __m256d width = all(w);
  for (int g = 0; g < groups; ++g, slots += 4) {
    const Lanes a = load(slots);
    const Measured m = measureLanes(turn, a);
    Lanes copy;
    layPoint(e.x1, e.y1, m, width, a.x1, a.y1, copy.x1, copy.y1);
    layPoint(e.x2, e.y2, m, width, a.x1, a.y1, copy.x2, copy.y2);
    store(copy, slots);
  }
}

#else

bool vectorUnitAvailable() { return false; }
void measureFours(const HorizontalTurn& turn, const Vector* a, Measure* out, int groups) {
  for (int i = 0; i < 4 * groups; ++i) out[i] = turn.measure(a[i]);
}
void replaceFours(const HorizontalTurn&, const Vector&, float, Vector*, int) {}

#endif

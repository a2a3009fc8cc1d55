#include "engine/horizontal_turn.h"

// HorizontalTurn::measure for four vectors in the four lanes of AVX2 registers:
// the same operations in the same order, each rounding to float where the plain
// steps store a float, so every lane gives exactly the scalar result. Only this
// file uses AVX2, through intrinsics; fused multiply-add is not enabled, and the
// compiler's own vectoriser stays off here (it has been seen to drop roundings
// to float when AVX is on). The processor is asked at run time.

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#if defined(__clang__)
#define ZV_AVX2 __attribute__((target("avx2")))
#else
#define ZV_AVX2 __attribute__((target("avx2"), optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
#endif

namespace {

ZV_AVX2 inline __m256d toFloat(__m256d v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }

}  // namespace

bool HorizontalTurn::vectorUnit() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

ZV_AVX2 void HorizontalTurn::measureFour(const Vector* a, Measure* out) const {
  __m128 x1f = _mm_loadu_ps(&a[0].x1), x2f = _mm_loadu_ps(&a[1].x1);
  __m128 y1f = _mm_loadu_ps(&a[2].x1), y2f = _mm_loadu_ps(&a[3].x1);
  _MM_TRANSPOSE4_PS(x1f, x2f, y1f, y2f);  // rows of x1, x2, y1, y2
  const __m256d x1 = _mm256_cvtps_pd(x1f), x2 = _mm256_cvtps_pd(x2f);
  const __m256d y1 = _mm256_cvtps_pd(y1f), y2 = _mm256_cvtps_pd(y2f);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d signBit = _mm256_set1_pd(-0.0);

  const __m256d dax = _mm256_sub_pd(x2, x1), day = _mm256_sub_pd(y2, y1);
  const __m256d dx = toFloat(dax), dy = toFloat(day);
  const __m128 length = _mm256_cvtpd_ps(_mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy))));

  const __m256d dot = toFloat(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(dbx_), dax),
                                            _mm256_mul_pd(_mm256_set1_pd(dby_), day)));
  const __m256d squaresA = _mm256_add_pd(_mm256_mul_pd(dax, dax), _mm256_mul_pd(day, day));
  const __m256d under = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(squaresB_), squaresA), _mm256_set1_pd(kAngleGuard));
  const __m128 cosineF = _mm256_cvtpd_ps(_mm256_div_pd(dot, _mm256_sqrt_pd(under)));
  const __m256d c = _mm256_cvtps_pd(cosineF);

  __m256d t = _mm256_sub_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(c, c));
  t = _mm256_blendv_pd(t, zero, _mm256_cmp_pd(t, zero, _CMP_LT_OQ));
  const __m256d s = toFloat(_mm256_sqrt_pd(t));
  const __m256d ns = _mm256_xor_pd(s, signBit);

  const __m256d lenA = _mm256_cvtps_pd(length);
  const __m256d uax = toFloat(_mm256_div_pd(dx, lenA)), uay = toFloat(_mm256_div_pd(dy, lenA));
  const __m256d ubx = _mm256_set1_pd(ubx_), uby = _mm256_set1_pd(uby_);
  const __m256d px = toFloat(_mm256_add_pd(_mm256_mul_pd(ubx, c), _mm256_mul_pd(uby, s)));
  const __m256d py = toFloat(_mm256_sub_pd(_mm256_mul_pd(uby, c), _mm256_mul_pd(ubx, s)));
  const __m256d qx = toFloat(_mm256_add_pd(_mm256_mul_pd(ubx, c), _mm256_mul_pd(uby, ns)));
  const __m256d qy = toFloat(_mm256_sub_pd(_mm256_mul_pd(uby, c), _mm256_mul_pd(ubx, ns)));

  const __m256d pdx = _mm256_sub_pd(px, uax), pdy = _mm256_sub_pd(py, uay);
  const __m256d qdx = _mm256_sub_pd(qx, uax), qdy = _mm256_sub_pd(qy, uay);
  const __m256d squaresP = _mm256_add_pd(_mm256_mul_pd(pdx, pdx), _mm256_mul_pd(pdy, pdy));
  const __m256d squaresQ = _mm256_add_pd(_mm256_mul_pd(qdx, qdx), _mm256_mul_pd(qdy, qdy));
  const __m256d candidate = _mm256_cmp_pd(squaresP, squaresQ, _CMP_GT_OQ);
  const __m256d certain =
      _mm256_and_pd(_mm256_cmp_pd(squaresP, _mm256_mul_pd(squaresQ, _mm256_set1_pd(1 + 0x1p-20)), _CMP_GT_OQ),
                    _mm256_cmp_pd(squaresP, _mm256_set1_pd(1e-30), _CMP_GT_OQ));
  __m256d flip = _mm256_and_pd(candidate, certain);
  const __m256d unsure = _mm256_andnot_pd(certain, candidate);
  if (_mm256_movemask_pd(unsure) != 0) {
    const __m256d farther =
        _mm256_cmp_pd(toFloat(_mm256_sqrt_pd(squaresP)), toFloat(_mm256_sqrt_pd(squaresQ)), _CMP_GT_OQ);
    flip = _mm256_or_pd(flip, _mm256_and_pd(unsure, farther));
  }
  flip = _mm256_and_pd(flip, _mm256_cmp_pd(lenA, zero, _CMP_NEQ_UQ));
  const __m128 sine = _mm256_cvtpd_ps(_mm256_xor_pd(s, _mm256_and_pd(flip, signBit)));

  alignas(16) float lengths[4], cosines[4], sines[4];
  _mm_store_ps(lengths, length);
  _mm_store_ps(cosines, cosineF);
  _mm_store_ps(sines, sine);
  for (int i = 0; i < 4; ++i) out[i] = Measure{lengths[i], cosines[i], sines[i]};
}

#else

bool HorizontalTurn::vectorUnit() { return false; }
void HorizontalTurn::measureFour(const Vector* a, Measure* out) const {
  for (int i = 0; i < 4; ++i) out[i] = measure(a[i]);
}

#endif

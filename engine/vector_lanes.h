#pragma once

// The few vector operations the pass kernels' steps are written in
// (engine/pass_steps.h), over AVX2 and FMA (four visits a register) and over
// WebAssembly SIMD (two). D holds doubles, one a visit; F holds floats, one a
// visit in its first lanes; Units holds the targets' unit vectors, x and y.
// Each operation is one instruction, or the few that make it: the steps above
// them keep the plain steps' order and roundings.

#include "engine/pass_kernels.h"

#if defined(ZORVATIKA_AVX2_KERNELS)

#include <immintrin.h>

#include <cmath>

#define ZV_LANES __attribute__((target("avx2,fma"), always_inline)) inline

struct Avx2Lanes {
  static constexpr int kCount = 4;
  using D = __m256d;
  using F = __m128;
  using Units = __m256;  // the x of the four, then their y

  static ZV_LANES D constant(double v) { return _mm256_set1_pd(v); }
  // The float constants of the steps, as operands the instructions read from memory.
  struct FloatConstants {
    static ZV_LANES F zero() { return _mm_setzero_ps(); }
    static ZV_LANES F sure() { return _mm_set1_ps(0x1p-16f); }
    static ZV_LANES F sign() { return _mm_set1_ps(-0.0f); }
    static ZV_LANES F infinity() { return _mm_set1_ps(HUGE_VALF); }
  };

  static ZV_LANES D add(D a, D b) { return _mm256_add_pd(a, b); }
  static ZV_LANES D sub(D a, D b) { return _mm256_sub_pd(a, b); }
  static ZV_LANES D mul(D a, D b) { return _mm256_mul_pd(a, b); }
  static ZV_LANES D div(D a, D b) { return _mm256_div_pd(a, b); }
  static ZV_LANES D sqrt(D a) { return _mm256_sqrt_pd(a); }
  // a * b - c and c - a * b, each rounded once.
  static ZV_LANES D mulSub(D a, D b, D c) { return _mm256_fmsub_pd(a, b, c); }
  static ZV_LANES D subMul(D a, D b, D c) { return _mm256_fnmadd_pd(a, b, c); }
  // zero where a < 0, else a (NaN stays).
  static ZV_LANES D zeroBelow(D a, D zero) { return _mm256_blendv_pd(a, zero, _mm256_cmp_pd(a, zero, _CMP_LT_OQ)); }

  static ZV_LANES F demote(D a) { return _mm256_cvtpd_ps(a); }
  static ZV_LANES D promote(F a) { return _mm256_cvtps_pd(a); }

  static ZV_LANES F mulF(F a, F b) { return _mm_mul_ps(a, b); }
  static ZV_LANES F greater(F a, F b) { return _mm_cmpgt_ps(a, b); }
  static ZV_LANES F less(F a, F b) { return _mm_cmplt_ps(a, b); }
  static ZV_LANES F both(F a, F b) { return _mm_and_ps(a, b); }
  static ZV_LANES F either(F a, F b) { return _mm_or_ps(a, b); }
  static ZV_LANES F butNot(F a, F b) { return _mm_andnot_ps(b, a); }  // a and not b
  static ZV_LANES F flipped(F a, F b) { return _mm_xor_ps(a, b); }
  static ZV_LANES F magnitude(F a) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), a); }
  // One bit a visit, visit 0 the lowest.
  static ZV_LANES int lanes(F mask) { return _mm_movemask_ps(mask); }

  static ZV_LANES Units divideUnits(F x, F y, F length) {
    return _mm256_div_ps(_mm256_set_m128(y, x), _mm256_set_m128(length, length));
  }
  static ZV_LANES F unitX(Units u) { return _mm256_castps256_ps128(u); }
  static ZV_LANES F unitY(Units u) { return _mm256_extractf128_ps(u, 1); }
};

#elif defined(ZORVATIKA_SIMD128_KERNELS)

#include <wasm_simd128.h>

#include <cmath>

#include "engine/simd128.h"

#define ZV_LANES __attribute__((always_inline)) inline

struct Simd128Lanes {
  static constexpr int kCount = 2;
  using D = v128_t;      // f64x2
  using F = v128_t;      // f32x4, the visits in lanes 0 and 1
  using Units = v128_t;  // f32x4: x of both, then y of both

  static ZV_LANES D constant(double v) { return kept(wasm_f64x2_splat(v)); }
  // The float constants of the steps, made once a kernel call and kept.
  struct FloatConstants {
    F zero_ = kept(wasm_f32x4_splat(0.0f)), sure_ = kept(wasm_f32x4_splat(0x1p-16f));
    F sign_ = kept(wasm_f32x4_splat(-0.0f)), infinity_ = kept(wasm_f32x4_splat(HUGE_VALF));
    ZV_LANES F zero() const { return zero_; }
    ZV_LANES F sure() const { return sure_; }
    ZV_LANES F sign() const { return sign_; }
    ZV_LANES F infinity() const { return infinity_; }
  };

  static ZV_LANES D add(D a, D b) { return wasm_f64x2_add(a, b); }
  static ZV_LANES D sub(D a, D b) { return wasm_f64x2_sub(a, b); }
  static ZV_LANES D mul(D a, D b) { return wasm_f64x2_mul(a, b); }
  static ZV_LANES D div(D a, D b) { return wasm_f64x2_div(a, b); }
  static ZV_LANES D sqrt(D a) { return wasm_f64x2_sqrt(a); }
  // zero where a < 0, else a (NaN stays): pmax is b where a < b.
  static ZV_LANES D zeroBelow(D a, D zero) { return wasm_f64x2_pmax(a, zero); }

  static ZV_LANES F demote(D a) { return demoteToFloats(a); }
  static ZV_LANES D promote(F a) { return promoteToDoubles(a); }

  static ZV_LANES F mulF(F a, F b) { return wasm_f32x4_mul(a, b); }
  static ZV_LANES F greater(F a, F b) { return wasm_f32x4_gt(a, b); }
  static ZV_LANES F less(F a, F b) { return wasm_f32x4_lt(a, b); }
  static ZV_LANES F both(F a, F b) { return wasm_v128_and(a, b); }
  static ZV_LANES F either(F a, F b) { return wasm_v128_or(a, b); }
  static ZV_LANES F butNot(F a, F b) { return wasm_v128_andnot(a, b); }  // a and not b
  static ZV_LANES F flipped(F a, F b) { return wasm_v128_xor(a, b); }
  static ZV_LANES F magnitude(F a) { return wasm_f32x4_abs(a); }
  // One bit a visit, visit 0 the lowest (lanes 2 and 3 left out).
  static ZV_LANES int lanes(F mask) { return wasm_i32x4_bitmask(mask) & 3; }

  static ZV_LANES Units divideUnits(F x, F y, F length) {
    return wasm_f32x4_div(wasm_i32x4_shuffle(x, y, 0, 1, 4, 5), wasm_i32x4_shuffle(length, length, 0, 1, 0, 1));
  }
  static ZV_LANES F unitX(Units u) { return u; }
  static ZV_LANES F unitY(Units u) { return wasm_i32x4_shuffle(u, u, 2, 3, 2, 3); }
};

#endif

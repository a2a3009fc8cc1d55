#include "engine/pass_kernels.h"

// The colour steps (ColorSteps, engine/pass_kernels.h) in WebAssembly SIMD: chains 0 and 1 in one pair
// of lanes, 2 and 3 in another, each step the scalar form's operations in the
// same order. The whole part is taken with a floor (t is positive), and read
// from the low bits of floor + 2^52.

#if defined(ZORVATIKA_SIMD128_KERNELS)

#include <cstdint>

#include "engine/simd128.h"

namespace simd128_kernels {

void colorSteps(const double* sine, const double* cosine, double sinStep, double cosStep, int count,
                uint8_t* colors, uint8_t* ties) {
  v128_t s01 = wasm_v128_load(sine), s23 = wasm_v128_load(sine + 2);
  v128_t c01 = wasm_v128_load(cosine), c23 = wasm_v128_load(cosine + 2);
  const v128_t sinTurn = wasm_f64x2_splat(sinStep), cosTurn = wasm_f64x2_splat(cosStep);
  const v128_t magnitude = kept(wasm_i64x2_splat(INT64_MAX));
  const v128_t fourteen = kept(wasm_f64x2_splat(14)), oneAndHalf = kept(wasm_f64x2_splat(1.5));
  const v128_t half = kept(wasm_f64x2_splat(0.5)), margin = kept(wasm_f64x2_splat(0.5 - 1e-7));
  const v128_t shift = kept(wasm_f64x2_splat(0x1p52)), one = kept(wasm_i32x4_splat(1));
  for (int at = 0; at < count; at += 4) {
    const v128_t t01 = wasm_f64x2_add(wasm_f64x2_mul(wasm_v128_and(s01, magnitude), fourteen), oneAndHalf);
    const v128_t t23 = wasm_f64x2_add(wasm_f64x2_mul(wasm_v128_and(s23, magnitude), fourteen), oneAndHalf);
    const v128_t w01 = wasm_f64x2_floor(t01), w23 = wasm_f64x2_floor(t23);
    const v128_t f01 = wasm_f64x2_sub(wasm_f64x2_sub(t01, w01), half);
    const v128_t f23 = wasm_f64x2_sub(wasm_f64x2_sub(t23, w23), half);
    const v128_t tie01 = wasm_f64x2_gt(wasm_v128_and(f01, magnitude), margin);
    const v128_t tie23 = wasm_f64x2_gt(wasm_v128_and(f23, magnitude), margin);
    // The low 32 bits of each lane: the whole parts, then the ties as 1 or 0.
    const v128_t whole = wasm_i32x4_shuffle(wasm_f64x2_add(w01, shift), wasm_f64x2_add(w23, shift), 0, 2, 4, 6);
    const v128_t tie = wasm_v128_and(wasm_i32x4_shuffle(tie01, tie23, 0, 2, 4, 6), one);
    const v128_t bytes = wasm_u8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(whole, tie), wasm_i16x8_splat(0));
    wasm_v128_store32_lane(colors + at, bytes, 0);
    wasm_v128_store32_lane(ties + at, bytes, 1);
    const v128_t next01 = wasm_f64x2_add(wasm_f64x2_mul(s01, cosTurn), wasm_f64x2_mul(c01, sinTurn));
    const v128_t next23 = wasm_f64x2_add(wasm_f64x2_mul(s23, cosTurn), wasm_f64x2_mul(c23, sinTurn));
    c01 = wasm_f64x2_sub(wasm_f64x2_mul(c01, cosTurn), wasm_f64x2_mul(s01, sinTurn));
    c23 = wasm_f64x2_sub(wasm_f64x2_mul(c23, cosTurn), wasm_f64x2_mul(s23, sinTurn));
    s01 = next01;
    s23 = next23;
  }
}

}  // namespace simd128_kernels

#endif

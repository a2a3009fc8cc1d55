#pragma once

// Small helpers for the engine's WebAssembly SIMD kernels.

#if defined(__wasm_simd128__)

#include <wasm_simd128.h>

// A vector constant read once from memory, so that it stays in a register:
// written out, the compiler repeats the constant at each use, and the engine
// that runs the page builds it anew each time (several instructions).
inline v128_t kept(v128_t value) {
  volatile v128_t copy = value;
  return copy;
}

// Two doubles to floats in lanes 0 and 1 (lanes 2 and 3 zero), and the floats
// of lanes 0 and 1 to doubles, written as the instructions themselves: in the
// generic form the compiler splits a conversion whose lanes 2 and 3 go unused
// into one scalar conversion a lane, with the lane moves around them. The
// instruction's name is the one this compiler's assembler knows.
#if defined(__clang_major__) && __clang_major__ < 16
#define ZV_DEMOTE_INSTRUCTION "f32x4.demote_zero_f64x2"
#else
#define ZV_DEMOTE_INSTRUCTION "f32x4.demote_f64x2_zero"
#endif

inline v128_t demoteToFloats(v128_t doubles) {
  v128_t floats;
  __asm__("local.get %1\n" ZV_DEMOTE_INSTRUCTION "\nlocal.set %0" : "=r"(floats) : "r"(doubles));
  return floats;
}

inline v128_t promoteToDoubles(v128_t floats) {
  v128_t doubles;
  __asm__("local.get %1\nf64x2.promote_low_f32x4\nlocal.set %0" : "=r"(doubles) : "r"(floats));
  return doubles;
}

#endif

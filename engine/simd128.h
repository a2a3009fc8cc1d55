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

#endif

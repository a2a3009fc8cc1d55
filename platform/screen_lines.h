#pragma once

// Screen::finiteLines: many lines at once, the short ones written directly.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/screen.h"
#include "platform/screen_rounding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <class Segment>
void Screen::finiteLines(const Segment* segments, const uint8_t* colors, int count) {
#if defined(__SSE2__)
  const Segment* lastDrawn = nullptr;
  // All four ends at once: rounded (the conversion rounds to nearest, halves to
  // even, and gives INT_MIN to NaN and to what is out of range), checked to lie
  // on the screen at most one pixel apart, and turned into two pixel offsets.
  const __m128i limits = _mm_setr_epi32(kWidth, kWidth, kHeight, kHeight);
  const __m128i minusOne = _mm_set1_epi32(-1), two = _mm_set1_epi32(2), minusTwo = _mm_set1_epi32(-2);
  __m128i rowsLow = _mm_set1_epi32(kHeight), rowsHigh = minusOne;  // 16-bit halves; rows fit in the low ones
  for (int i = 0; i < count; ++i) {
    const Segment& s = segments[i];
    const __m128i e = _mm_cvtps_epi32(_mm_setr_ps(s.x1, s.x2, s.y1, s.y2));  // x1, x2, y1, y2
    const __m128i d = _mm_sub_epi32(e, _mm_shuffle_epi32(e, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m128i onScreen = _mm_and_si128(_mm_cmpgt_epi32(limits, e), _mm_cmpgt_epi32(e, minusOne));
    const __m128i near = _mm_and_si128(_mm_cmpgt_epi32(two, d), _mm_cmpgt_epi32(d, minusTwo));
    if (_mm_movemask_epi8(_mm_and_si128(onScreen, near)) == 0xFFFF) [[likely]] {
      const __m128i rows = _mm_shuffle_epi32(e, _MM_SHUFFLE(3, 2, 3, 2));  // y1, y2, y1, y2
      const __m128i at = _mm_add_epi32(e, _mm_add_epi32(_mm_slli_epi32(rows, 9), _mm_slli_epi32(rows, 7)));
      const uint8_t color = colors[i] & 15;
      pixels_[static_cast<uint32_t>(_mm_cvtsi128_si32(at))] = color;
      pixels_[static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(at, 1)))] = color;
      rowsLow = _mm_min_epi16(rowsLow, rows);
      rowsHigh = _mm_max_epi16(rowsHigh, rows);
      lastDrawn = &s;
      continue;
    }
    if (plainSegment(s, colors[i] & 15)) lastDrawn = &s;
  }
  alignas(16) int32_t low[4], high[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(low), rowsLow);
  _mm_store_si128(reinterpret_cast<__m128i*>(high), rowsHigh);
  endLines(std::min(low[0], low[1]), std::max(high[0], high[1]), lastDrawn);
#elif defined(__wasm_simd128__)
  const Segment* lastDrawn = nullptr;
  ShortLineBatch batch;
  int i = 0;
  while (i < count) {
    const int from = i;
    i = shortLines(segments, colors, from, count, batch);
    if (i > from) lastDrawn = &segments[i - 1];
    if (i == count) break;
    // Not a short line on the screen.
    const Segment& s = segments[i];
    if (plainSegment(s, colors[i] & 15)) lastDrawn = &s;
    ++i;
  }
  const v128_t low = wasm_i32x4_trunc_sat_f32x4(batch.rowsLow), high = wasm_i32x4_trunc_sat_f32x4(batch.rowsHigh);
  endLines(std::min(wasm_i32x4_extract_lane(low, 0), wasm_i32x4_extract_lane(low, 1)),
           std::max(wasm_i32x4_extract_lane(high, 0), wasm_i32x4_extract_lane(high, 1)), lastDrawn);
#else
  finiteLinesPortable(segments, colors, count);
#endif
}

#if defined(__wasm_simd128__)
// Draws segments first, first + 1, ... while each is a short line on the screen
// and returns the index of the first that is not (count when all are). Kept out
// of line and free of calls, so that its values stay in registers.
template <class Segment>
__attribute__((noinline)) int Screen::shortLines(const Segment* segments, const uint8_t* colors, int first,
                                                 int count, ShortLineBatch& batch) {
  // All four ends at once: rounded to whole numbers (halves to even) and checked
  // as floats to lie on the screen (NaN fails every test) at most one pixel
  // apart; the differences come both ways round, so "below 2" bounds their size.
  // Then each end plus 2^23 holds the whole number in its low bits, and x + 640 y
  // is worked out on those bits (what the shifts add above bit 19 is masked off).
  const v128_t limits = batch.limits, zero = batch.zero, two = batch.two, shift = batch.shift;
  v128_t low = batch.rowsLow, high = batch.rowsHigh;
  int i = first;
  for (; i < count; ++i) {
    const Segment& s = segments[i];
    const v128_t e = wasm_f32x4_nearest(wasm_f32x4_make(s.x1, s.x2, s.y1, s.y2));  // x1, x2, y1, y2
    const v128_t d = wasm_f32x4_sub(e, wasm_i32x4_shuffle(e, e, 1, 0, 3, 2));
    const v128_t onScreen = wasm_v128_and(wasm_f32x4_ge(e, zero), wasm_f32x4_lt(e, limits));
    if (wasm_i32x4_bitmask(wasm_v128_and(onScreen, wasm_f32x4_lt(d, two))) != 0xF) break;
    const v128_t y = wasm_i32x4_shuffle(e, e, 2, 3, 2, 3);  // y1, y2, y1, y2
    const v128_t bits = wasm_f32x4_add(e, shift);
    const v128_t rowBits = wasm_i32x4_shuffle(bits, bits, 2, 3, 2, 3);
    const v128_t at = wasm_i32x4_add(bits, wasm_i32x4_add(wasm_i32x4_shl(rowBits, 9), wasm_i32x4_shl(rowBits, 7)));
    const uint8_t color = colors[i] & 15;
    pixels_[wasm_u32x4_extract_lane(at, 0) & 0x7FFFF] = color;
    pixels_[wasm_u32x4_extract_lane(at, 1) & 0x7FFFF] = color;
    low = wasm_f32x4_pmin(low, y);
    high = wasm_f32x4_pmax(high, y);
  }
  batch.rowsLow = low;
  batch.rowsHigh = high;
  return i;
}
#endif

template <class Segment>
void Screen::finiteLinesPortable(const Segment* segments, const uint8_t* colors, int count) {
  const Segment* lastDrawn = nullptr;
  int firstRow = kHeight, lastRow = -1;
  for (int i = 0; i < count; ++i) {
    const Segment& s = segments[i];
    const uint8_t color = colors[i] & 15;
    int32_t e[4];
    if (screen_rounding::roundFour(s.x1, s.x2, s.y1, s.y2, e)) {
      // As unsigned numbers, negative ends are off the screen too.
      const uint32_t x1 = static_cast<uint32_t>(e[0]), x2 = static_cast<uint32_t>(e[1]);
      const uint32_t y1 = static_cast<uint32_t>(e[2]), y2 = static_cast<uint32_t>(e[3]);
      if (x1 < kWidth && x2 < kWidth && y1 < kHeight && y2 < kHeight && x1 - x2 + 1 <= 2 && y1 - y2 + 1 <= 2) {
        pixels_[y1 * kWidth + x1] = color;
        pixels_[y2 * kWidth + x2] = color;
        firstRow = std::min(firstRow, static_cast<int>(std::min(y1, y2)));
        lastRow = std::max(lastRow, static_cast<int>(std::max(y1, y2)));
        lastDrawn = &s;
        continue;
      }
    }
    if (plainSegment(s, color)) lastDrawn = &s;
  }
  endLines(firstRow, lastRow, lastDrawn);
}

template <class Segment>
bool Screen::plainSegment(const Segment& s, uint8_t color) {
  if (!(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2))) return false;
  line(s.x1, s.y1, s.x2, s.y2, color);
  return true;
}

template <class Segment>
void Screen::endLines(int firstRow, int lastRow, const Segment* lastDrawn) {
  if (lastRow >= firstRow) touchRows(firstRow, lastRow);
  if (lastDrawn) {
    currentX_ = lastDrawn->x2;
    currentY_ = lastDrawn->y2;
  }
}

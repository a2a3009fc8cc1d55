#pragma once

#include <cstdint>

// 8 x 16 glyphs: rows top to bottom, the most significant bit is the leftmost
// pixel. Entries 0 to 94 are the characters 32 to 126; the last entry is shown
// for every other code.
constexpr int kFontGlyphs = 96;
extern const uint8_t kFont8x16[kFontGlyphs][16];

inline const uint8_t* fontGlyph(unsigned char code) {
  return kFont8x16[code >= 32 && code <= 126 ? code - 32 : kFontGlyphs - 1];
}

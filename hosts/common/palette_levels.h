#pragma once

#include <cstdint>

// The VGA DAC's 6-bit levels on the 8-bit scale (21 -> 85, 42 -> 170, 63 -> 255),
// as every host shows them and every screenshot stores them.
inline uint8_t paletteTo8Bit(int level) { return static_cast<uint8_t>(((level & 63) * 255 + 31) / 63); }

#pragma once

#include <array>
#include <cstdint>

class Screen;

using Rgb = std::array<uint8_t, 3>;

// The screen's sixteen colours as its palette shows them now, 8 bits a
// component: what every picture of the screen stores.
std::array<Rgb, 16> paletteRgb(const Screen& screen);

// The whole screen in those colours, row by row from the top: 3 bytes a pixel,
// or 4 with an opaque alpha after them. `out` holds 640 x 480 such pixels.
void screenToRgb(const Screen& screen, uint8_t* out, int bytesPerPixel);

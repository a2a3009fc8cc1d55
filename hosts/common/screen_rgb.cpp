#include "hosts/common/screen_rgb.h"

#include "hosts/common/palette_levels.h"
#include "platform/screen.h"

std::array<Rgb, 16> paletteRgb(const Screen& screen) {
  std::array<Rgb, 16> rgb{};
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    const auto& c = screen.palette()[i];
    rgb[i] = {paletteTo8Bit(c.r), paletteTo8Bit(c.g), paletteTo8Bit(c.b)};
  }
  return rgb;
}

void screenToRgb(const Screen& screen, uint8_t* out, int bytesPerPixel) {
  const std::array<Rgb, 16> rgb = paletteRgb(screen);
  for (int y = 0; y < Screen::kHeight; ++y) {
    const uint8_t* row = screen.row(y);
    for (int x = 0; x < Screen::kWidth; ++x, out += bytesPerPixel) {
      const Rgb& c = rgb[row[x] & 15];
      out[0] = c[0];
      out[1] = c[1];
      out[2] = c[2];
      if (bytesPerPixel == 4) out[3] = 255;
    }
  }
}

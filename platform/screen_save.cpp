#include <algorithm>
#include <cmath>

#include "platform/screen.h"
#include "platform/screen_rounding.h"

// The planar save format: width and height in pixels (little-endian 16-bit),
// then per row the four bit planes (plane 0 first, bit 0 of the colour index),
// each ceil(width / 8) bytes with the leftmost pixel in the top bit.

namespace {

std::size_t planeBytes(int width) { return static_cast<std::size_t>((width + 7) / 8); }

void putWord(std::byte* at, int value) {
  at[0] = static_cast<std::byte>(value & 0xff);
  at[1] = static_cast<std::byte>((value >> 8) & 0xff);
}

int getWord(const std::byte* at) {
  // The cast to int16_t makes a word with its top bit set negative: bytes ff ff give -1, which put
  // then refuses as a size below 1.
  return static_cast<int16_t>(static_cast<uint16_t>(std::to_integer<unsigned>(at[0]) |
                                                    std::to_integer<unsigned>(at[1]) << 8));
}

}  // namespace

std::size_t Screen::saveSize(int width, int height) {
  if (width < 1 || height < 1) return 4;
  // A 9 x 2 picture needs 2 bytes per plane row, so 4 + 2 * 4 * 2 = 20 bytes.
  return 4 + static_cast<std::size_t>(height) * 4 * planeBytes(width);
}

bool Screen::save(float x1, float y1, float x2, float y2, std::span<std::byte> buffer) const {
  int64_t k[4];
  if (!screen_rounding::wholeCorners(x1, y1, x2, y2, kFar, k)) return false;
  auto [ax, ay, bx, by] = k;
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  if (ax < 0 || ay < 0 || bx >= kWidth || by >= kHeight) return false;
  const int left = static_cast<int>(ax), top = static_cast<int>(ay);
  // Both corners belong to the rectangle, so x from 5 to 5 is one pixel wide.
  const int width = static_cast<int>(bx - ax) + 1, height = static_cast<int>(by - ay) + 1;
  if (buffer.size() < saveSize(width, height)) return false;

  const std::size_t bytes = planeBytes(width);
  putWord(&buffer[0], width);
  putWord(&buffer[2], height);
  std::byte* out = buffer.data() + 4;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = row(top + y) + left;
    for (int plane = 0; plane < 4; ++plane, out += bytes) {
      // Bits are only ORed in below, so old buffer contents must be cleared first; this also
      // leaves the padding bits zero.
      std::fill(out, out + bytes, std::byte{0});
      for (int x = 0; x < width; ++x)
        if (src[x] >> plane & 1) out[x >> 3] |= static_cast<std::byte>(0x80 >> (x & 7));
    }
  }
  return true;
}

bool Screen::put(float x, float y, std::span<const std::byte> buffer, PutMode mode) {
  int64_t left, top;
  if (!screen_rounding::wholePixel(x, kFar, left) || !screen_rounding::wholePixel(y, kFar, top)) return false;
  if (buffer.size() < 4) return false;
  const int width = getWord(&buffer[0]), height = getWord(&buffer[2]);
  if (width < 1 || height < 1 || width > kWidth || height > kHeight) return false;
  if (buffer.size() < saveSize(width, height)) return false;

  const std::size_t bytes = planeBytes(width);
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + width, kWidth);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + height, kHeight);
  if (mode == PutMode::Copy && x0 < x1 && y0 < y1) coverText(x0, y0, x1 - 1, y1 - 1);
  for (int64_t sy = y0; sy < y1; ++sy) {
    const std::byte* planes = buffer.data() + 4 + static_cast<std::size_t>(sy - top) * 4 * bytes;
    uint8_t* dst = &pixels_[static_cast<std::size_t>(sy) * kWidth];
    for (int64_t sx = x0; sx < x1; ++sx) {
      const int i = static_cast<int>(sx - left);
      uint8_t color = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (std::to_integer<unsigned>(planes[plane * bytes + (i >> 3)]) & (0x80u >> (i & 7)))
          color |= static_cast<uint8_t>(1 << plane);
      uint8_t& px = dst[sx];
      px = mode == PutMode::Copy ? color : mode == PutMode::And ? (px & color) : (px | color);
    }
  }
  if (y0 < y1 && x0 < x1) touchRows(static_cast<int>(y0), static_cast<int>(y1 - 1));
  if (mode != PutMode::Copy && x0 < x1 && y0 < y1) uncoverText(x0, y0, x1 - 1, y1 - 1);
  return true;
}

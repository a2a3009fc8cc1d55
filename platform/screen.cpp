#include "platform/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/screen_rounding.h"

using screen_rounding::colorIndex;
using screen_rounding::wholeCorners;
using screen_rounding::wholePixel;

Screen::Screen() { resetPalette(); }

void Screen::clear() {
  pixels_.fill(0);
  text_.fill(0);
  covered_.fill(0);
  ++textVersion_;
  row_ = column_ = 1;
  pendingWrap_ = false;
  touchRows(0, kHeight - 1);
}

// Does no bounds check: the caller must pass a place on the screen, as setPixel does after its own
// test.
void Screen::plot(int x, int y, uint8_t color) {
  pixels_[static_cast<std::size_t>(y) * kWidth + x] = color;
  touchRows(y, y);
}

void Screen::setPixel(float x, float y, float color) {
  int64_t ix, iy;
  uint8_t c;
  if (!colorIndex(color, c) || !wholePixel(x, kFar, ix) || !wholePixel(y, kFar, iy)) return;
  if (ix < 0 || iy < 0 || ix >= kWidth || iy >= kHeight) return;
  plot(static_cast<int>(ix), static_cast<int>(iy), c);
}

int Screen::pixel(float x, float y) const {
  int64_t ix, iy;
  if (!wholePixel(x, kFar, ix) || !wholePixel(y, kFar, iy)) return -1;
  if (ix < 0 || iy < 0 || ix >= kWidth || iy >= kHeight) return -1;
  return at(static_cast<int>(ix), static_cast<int>(iy));
}

void Screen::fillRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t color) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max<int64_t>(x0, 0);
  y0 = std::max<int64_t>(y0, 0);
  x1 = std::min<int64_t>(x1, kWidth - 1);
  y1 = std::min<int64_t>(y1, kHeight - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int64_t y = y0; y <= y1; ++y)
    std::memset(&pixels_[static_cast<std::size_t>(y * kWidth + x0)], color, static_cast<std::size_t>(x1 - x0 + 1));
  touchRows(static_cast<int>(y0), static_cast<int>(y1));
  coverText(x0, y0, x1, y1);
}

void Screen::box(float x1, float y1, float x2, float y2, float color) {
  // The current point moves to the second corner even when the box is then refused.
  currentX_ = x2;
  currentY_ = y2;
  int64_t k[4];
  uint8_t c;
  if (!colorIndex(color, c) || !wholeCorners(x1, y1, x2, y2, kFar, k)) return;
  const auto [ax, ay, bx, by] = k;
  // Each edge is clipped on its own, so a box partly off the screen gets no false edge along the
  // border.
  fillRect(ax, ay, bx, ay, c);
  fillRect(ax, by, bx, by, c);
  fillRect(ax, ay, ax, by, c);
  fillRect(bx, ay, bx, by, c);
}

void Screen::filledBox(float x1, float y1, float x2, float y2, float color) {
  currentX_ = x2;
  currentY_ = y2;
  int64_t k[4];
  uint8_t c;
  if (!colorIndex(color, c) || !wholeCorners(x1, y1, x2, y2, kFar, k)) return;
  fillRect(k[0], k[1], k[2], k[3], c);
}

void Screen::setPalette(int index, long color) {
  if (index < 0 || index > 15) return;
  // Red is in the lowest byte, green in the next and blue above it, six bits each: 0x3F00 is full
  // green.
  palette_[index] = Rgb{static_cast<uint8_t>(color & 63), static_cast<uint8_t>((color >> 8) & 63),
                        static_cast<uint8_t>((color >> 16) & 63)};
  damage_.palette = true;
}

const std::array<Screen::Rgb, 16>& Screen::defaultPalette() {
  // The 16 colours of VGA mode 12h, in 6-bit components.
  static const std::array<Rgb, 16> kDefault = {{{0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42},
                                                {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
                                                {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                                {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
  return kDefault;
}

void Screen::resetPalette() {
  palette_ = defaultPalette();
  damage_.palette = true;
}

void Screen::touchRows(int first, int last) {
  // One span covers all changes: rows 10 and 400 give 10 to 400.
  if (first < damage_.firstRow) damage_.firstRow = first;
  if (last > damage_.lastRow) damage_.lastRow = last;
}

Screen::Damage Screen::takeDamage() const {
  Damage d = damage_;
  damage_ = Damage{};
  return d;
}

#include "platform/screen.h"

#include <cmath>

// PLACEHOLDER: a minimal screen so that everything links; to be implemented fully.

namespace {
int roundCoord(float v) {
  if (!(v > -1e6f && v < 1e6f)) return -100000;
  return static_cast<int>(std::nearbyint(v));
}
uint8_t roundColor(float c) {
  if (!(c > -1e6f && c < 1e6f)) return 0;
  return static_cast<uint8_t>(static_cast<int>(std::nearbyint(c)) & 15);
}
}  // namespace

Screen::Screen() { resetPalette(); }

void Screen::clear() {
  pixels_.fill(0);
  row_ = column_ = 1;
  touchRows(0, kHeight - 1);
}
void Screen::locate(int row, int column) {
  row_ = row < 1 ? 1 : row > kRows ? kRows : row;
  column_ = column < 1 ? 1 : column > kColumns ? kColumns : column;
}
void Screen::setTextColor(int color) { textColor_ = color & 15; }
void Screen::print(std::string_view text, bool lineEnd) {
  column_ += static_cast<int>(text.size());
  if (lineEnd) newLine();
}
void Screen::newLine() {
  column_ = 1;
  if (row_ < 29) ++row_;
}
void Screen::printNumber(double, bool lineEnd) { print("  ", lineEnd); }
std::string_view::size_type Screen::formatNumber(double, char*, std::size_t) { return 0; }
void Screen::plot(int x, int y, uint8_t color) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  pixels_[static_cast<std::size_t>(y) * kWidth + x] = color;
  touchRows(y, y);
}
void Screen::setPixel(float x, float y, float color) { plot(roundCoord(x), roundCoord(y), roundColor(color)); }
int Screen::pixel(float x, float y) const {
  int ix = roundCoord(x), iy = roundCoord(y);
  if (ix < 0 || iy < 0 || ix >= kWidth || iy >= kHeight) return -1;
  return at(ix, iy);
}
void Screen::line(float x1, float y1, float x2, float y2, float color) {
  int ax = roundCoord(x1), ay = roundCoord(y1), bx = roundCoord(x2), by = roundCoord(y2);
  int n = std::max(std::abs(bx - ax), std::abs(by - ay));
  for (int i = 0; i <= n && n < 4000; ++i)
    plot(ax + (n ? (bx - ax) * i / n : 0), ay + (n ? (by - ay) * i / n : 0), roundColor(color));
  currentX_ = x2;
  currentY_ = y2;
}
void Screen::lineFromCurrent(float x2, float y2, float color) { line(currentX_, currentY_, x2, y2, color); }
void Screen::box(float x1, float y1, float x2, float y2, float color) {
  line(x1, y1, x2, y1, color);
  line(x2, y1, x2, y2, color);
  line(x2, y2, x1, y2, color);
  line(x1, y2, x1, y1, color);
  currentX_ = x2;
  currentY_ = y2;
}
void Screen::filledBox(float x1, float y1, float x2, float y2, float color) {
  int ax = roundCoord(x1), ay = roundCoord(y1), bx = roundCoord(x2), by = roundCoord(y2);
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  for (int y = std::max(ay, 0); y <= std::min(by, kHeight - 1); ++y)
    for (int x = std::max(ax, 0); x <= std::min(bx, kWidth - 1); ++x) plot(x, y, roundColor(color));
  currentX_ = x2;
  currentY_ = y2;
}
void Screen::circle(float x, float y, float, float) { currentX_ = x; currentY_ = y; }
void Screen::arc(float x, float y, float, float, float, float) { currentX_ = x; currentY_ = y; }
void Screen::ellipse(float x, float y, float, float, float) { currentX_ = x; currentY_ = y; }
std::size_t Screen::saveSize(int width, int height) {
  return 4 + static_cast<std::size_t>(height) * 4 * static_cast<std::size_t>((width + 7) / 8);
}
bool Screen::save(float, float, float, float, std::span<std::byte>) const { return false; }
bool Screen::put(float, float, std::span<const std::byte>, PutMode) { return false; }
void Screen::setPalette(int index, long color) {
  if (index < 0 || index > 15) return;
  palette_[index] = Rgb{static_cast<uint8_t>(color & 63), static_cast<uint8_t>((color >> 8) & 63),
                        static_cast<uint8_t>((color >> 16) & 63)};
  damage_.palette = true;
}
const std::array<Screen::Rgb, 16>& Screen::defaultPalette() {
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
  if (first < damage_.firstRow) damage_.firstRow = first;
  if (last > damage_.lastRow) damage_.lastRow = last;
}
Screen::Damage Screen::takeDamage() {
  Damage d = damage_;
  damage_ = Damage{};
  return d;
}

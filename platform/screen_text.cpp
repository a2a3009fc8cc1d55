#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/font8x16.h"
#include "platform/screen.h"

// The text layer: 80 x 30 cells of 8 x 16 pixels over the graphics.

void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  pendingWrap_ = false;
}

void Screen::setTextColor(int color) { textColor_ = color & 15; }

void Screen::drawCell(unsigned char code) {
  const uint8_t* glyph = fontGlyph(code);
  const int top = (row_ - 1) * kCellHeight, left = (column_ - 1) * kCellWidth;
  const uint8_t ink = static_cast<uint8_t>(textColor_);
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t* px = &pixels_[static_cast<std::size_t>(top + y) * kWidth + left];
    for (int x = 0; x < kCellWidth; ++x) px[x] = (glyph[y] & (0x80 >> x)) ? ink : 0;
  }
  touchRows(top, top + kCellHeight - 1);
  const std::size_t cell = static_cast<std::size_t>((row_ - 1) * kColumns + column_ - 1);
  text_[cell] = code > ' ' && code < 0x7f ? static_cast<char>(code) : '\0';
  covered_[cell] = 0;
  ++textVersion_;
}

// Rows and columns from 0. No colour of the glyph's pixels is a colour of the
// cell's other pixels.
bool Screen::cellShows(int row, int column, unsigned char code) const {
  const uint8_t* glyph = fontGlyph(code);
  const int top = row * kCellHeight, left = column * kCellWidth;
  unsigned inks = 0, papers = 0;
  for (int y = 0; y < kCellHeight; ++y) {
    const uint8_t* px = &pixels_[static_cast<std::size_t>(top + y) * kWidth + left];
    for (int x = 0; x < kCellWidth; ++x) ((glyph[y] & (0x80 >> x)) ? inks : papers) |= 1u << px[x];
  }
  return inks && papers && !(inks & papers);
}

template <class Each>
void Screen::eachCellWithin(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Each&& each) {
  const int64_t firstColumn = (x0 + kCellWidth - 1) / kCellWidth, lastColumn = (x1 + 1) / kCellWidth - 1;
  const int64_t firstRow = (y0 + kCellHeight - 1) / kCellHeight, lastRow = (y1 + 1) / kCellHeight - 1;
  for (int64_t r = firstRow; r <= lastRow; ++r)
    for (int64_t c = firstColumn; c <= lastColumn; ++c) each(static_cast<int>(r), static_cast<int>(c));
}

void Screen::coverText(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  eachCellWithin(x0, y0, x1, y1, [this](int r, int c) {
    const std::size_t i = static_cast<std::size_t>(r * kColumns + c);
    if (!text_[i]) return;
    covered_[i] = text_[i];
    text_[i] = 0;
    ++textVersion_;
  });
}

void Screen::uncoverText(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  eachCellWithin(x0, y0, x1, y1, [this](int r, int c) {
    const std::size_t i = static_cast<std::size_t>(r * kColumns + c);
    if (!covered_[i] || !cellShows(r, c, static_cast<unsigned char>(covered_[i]))) return;
    text_[i] = covered_[i];
    covered_[i] = 0;
    ++textVersion_;
  });
}

std::string Screen::textLines() const {
  std::string lines;
  for (int r = 0; r < kRows; ++r) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) {
      const char cell = text_[static_cast<std::size_t>(r * kColumns + c)];
      line += cell ? cell : ' ';
    }
    const std::size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    const std::size_t start = line.find_first_not_of(' ');
    if (!lines.empty()) lines += '\n';
    lines += line.substr(start, end - start + 1);
  }
  return lines;
}

// Rows 1 to 29 move up one text row; the new row 29 is blank, row 30 stays.
void Screen::scrollText() {
  constexpr int kScrolled = (kRows - 1) * kCellHeight;  // pixel rows 0 to 463
  std::memmove(pixels_.data(), pixels_.data() + kCellHeight * kWidth,
               static_cast<std::size_t>(kScrolled - kCellHeight) * kWidth);
  std::memset(pixels_.data() + static_cast<std::size_t>(kScrolled - kCellHeight) * kWidth, 0,
              static_cast<std::size_t>(kCellHeight) * kWidth);
  for (auto* layer : {&text_, &covered_}) {
    std::memmove(layer->data(), layer->data() + kColumns, static_cast<std::size_t>(kRows - 2) * kColumns);
    std::fill_n(layer->data() + static_cast<std::size_t>(kRows - 2) * kColumns, kColumns, '\0');
  }
  ++textVersion_;
  touchRows(0, kScrolled - 1);
}

void Screen::newLine() {
  pendingWrap_ = false;
  column_ = 1;
  if (row_ >= kRows - 1)
    scrollText(), row_ = kRows - 1;
  else
    ++row_;
}

// A character printed in column 80 leaves the position there; the next
// character first moves to the next row. A line end right after it is that
// same move, not an extra empty row.
void Screen::print(std::string_view text, bool lineEnd) {
  for (char ch : text) {
    if (ch == '\n') {
      newLine();
      continue;
    }
    if (pendingWrap_) newLine();
    drawCell(static_cast<unsigned char>(ch));
    if (column_ == kColumns)
      pendingWrap_ = true;
    else
      ++column_;
  }
  if (lineEnd) newLine();
}

void Screen::printNumber(double value, bool lineEnd) {
  char text[32];
  auto n = formatNumber(value, text, sizeof text);
  print(std::string_view(text, n), lineEnd);
}

namespace {

// The digits of a positive finite value at 7 significant digits, trailing zeros
// dropped, and its decimal exponent: value = d.ddd × 10^exponent.
void significantDigits(double value, std::string& digits, int& exponent) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.6e", value);
  const char* e = std::strchr(buffer, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* c = buffer; c < e; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string_view::size_type Screen::formatNumber(double value, char* out, std::size_t size) {
  std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    text = " NaN";
  } else if (std::isinf(value)) {
    text += "Inf";
  } else if (magnitude == 0) {
    text += '0';
  } else {
    std::string digits;
    int exponent;
    significantDigits(magnitude, digits, exponent);
    const int count = static_cast<int>(digits.size());
    const int decimals = count - 1 - exponent;  // digits after the point in plain notation
    if (exponent >= 7 || decimals > 7) {
      text += digits[0];
      if (count > 1) text += '.' + digits.substr(1);
      char e[16];
      std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
      text += e;
    } else if (exponent >= 0) {
      text += digits.substr(0, std::min(count, exponent + 1));
      if (count <= exponent) text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
      if (decimals > 0) text += '.' + digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    }
  }
  text += ' ';
  const std::size_t n = std::min(size, text.size());
  std::memcpy(out, text.data(), n);
  return n;
}

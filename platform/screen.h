#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen_rounding.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// The 640 x 480 screen of 16 colour indexes with its palette, its 80 x 30 text
// layer and its current graphics point. Every coordinate is clipped: huge,
// infinite and NaN values draw nothing or only their visible part.
class Screen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kRows = 30;
  static constexpr int kColumns = 80;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;

  struct Rgb {
    uint8_t r = 0, g = 0, b = 0;  // 6-bit components, 0 to 63
    bool operator==(const Rgb&) const = default;
  };

  enum class PutMode { Copy, And, Or };

  Screen();

  // All pixels 0, text position row 1, column 1.
  void clear();

  // Text layer. Rows 1-30, columns 1-80; out-of-range values are clamped.
  void locate(int row, int column);
  void setTextColor(int color);
  int textRow() const { return row_; }
  int textColumn() const { return column_; }
  int textColor() const { return textColor_; }
  // Prints the characters at the text position; '\n' or lineEnd gives a line end
  // (column 1 of the next row; at row 29 or 30 rows 1-29 scroll up instead).
  void print(std::string_view text, bool lineEnd = false);
  // Number format: a blank or "-", the digits, one trailing blank. Up to 7
  // significant digits as single precision prints them: no decimal point for
  // whole values, no leading 0 before the point (" .5 "), E notation for very
  // large or small values (" 1E+07 ", "-1.5E-09 ").
  void printNumber(double value, bool lineEnd = false);
  // Writes the formatted number into out (at most size characters, no trailing
  // zero byte) and returns how many were written; 16 characters always suffice.
  static std::string_view::size_type formatNumber(double value, char* out, std::size_t size);

  // Graphics. Coordinates are rounded to the nearest pixel, halves to even; colours
  // are rounded the same way and taken modulo 16 (a NaN or infinite colour draws
  // nothing). An infinite line end acts as a point farther than any float.
  void setPixel(float x, float y, float color);
  int pixel(float x, float y) const;  // 0-15, or -1 off the screen
  void line(float x1, float y1, float x2, float y2, float color);
  void lineFromCurrent(float x2, float y2, float color);
  // Many lines at once, each segment (any record with fields x1, y1, x2, y2)
  // drawn exactly as line(x1, y1, x2, y2, colors[i]) draws it, the colours being
  // indexes (taken modulo 16). A segment with a coordinate that is not finite is
  // skipped and changes nothing, the current point included. Lines whose ends lie
  // on the screen at most one pixel apart on each axis (Bresenham gives them
  // their end pixels and nothing else) are written directly, their four ends
  // rounded together. Defined in platform/screen_lines.h.
  template <class Segment>
  void finiteLines(const Segment* segments, const uint8_t* colors, int count);
  // The same without a vector unit: what builds without SSE2 or WebAssembly SIMD run.
  template <class Segment>
  void finiteLinesPortable(const Segment* segments, const uint8_t* colors, int count);
  void box(float x1, float y1, float x2, float y2, float color);
  void filledBox(float x1, float y1, float x2, float y2, float color);
  float currentX() const { return currentX_; }
  float currentY() const { return currentY_; }
  // Circle outline, or an arc counter-clockwise from start to end (radians 0 to 2π,
  // 0 to the right, counter-clockwise on the screen; start > end passes through 0;
  // a negative angle also draws a radius line to that end). aspect = vertical /
  // horizontal radius: below 1 the height shrinks, above 1 the width. Negative or
  // non-finite sizes draw nothing. The centre becomes the current point.
  void circle(float x, float y, float radius, float color);
  void arc(float x, float y, float radius, float color, float start, float end);
  void ellipse(float x, float y, float radius, float color, float aspect);

  // Save and put of rectangles in the planar save format:
  // 4 + rows x 4 x ceil(width / 8) bytes.
  static std::size_t saveSize(int width, int height);
  // Copies the rectangle (corners inclusive, both on the screen) into buffer.
  // Returns false and writes nothing when the rectangle is off the screen or the
  // buffer is too small.
  bool save(float x1, float y1, float x2, float y2, std::span<std::byte> buffer) const;
  // Draws a saved rectangle with its top-left at (x, y); parts off the screen are
  // clipped. Returns false and draws nothing when the buffer is malformed.
  bool put(float x, float y, std::span<const std::byte> buffer, PutMode mode);

  // Palette: entry 0-15 := red + 256 x green + 65536 x blue, each 0-63.
  void setPalette(int index, long color);
  void resetPalette();
  const std::array<Rgb, 16>& palette() const { return palette_; }
  static const std::array<Rgb, 16>& defaultPalette();

  // Raw access for hosts and tests.
  const uint8_t* row(int y) const { return &pixels_[static_cast<std::size_t>(y) * kWidth]; }
  uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }

  // The characters the text layer shows, row by row (rows with none left out,
  // each without the blanks around it): what a host says of the screen in
  // words. A filled box or a copying put over a character's whole cell takes
  // it away; a put that mixes pixels brings it back where the cell shows its
  // glyph again (a dialog's face over its tint).
  std::string textLines() const;
  // Changes whenever a character comes or goes.
  unsigned textVersion() const { return textVersion_; }

  // What changed since the last call (rows of pixels, palette); cleared by the call.
  struct Damage {
    int firstRow = kHeight;  // first changed row, kHeight when none
    int lastRow = -1;
    bool palette = false;
    bool any() const { return palette || lastRow >= firstRow; }
  };
  // Callable on a const screen: hosts see it through Display and only read pixels.
  Damage takeDamage() const;

 private:
  // Integer coordinates are kept within +-kFar (2^40): beyond that a pixel cannot
  // be placed reliably in double arithmetic, and nothing that far is visible.
  static constexpr int64_t kFar = int64_t{1} << 40;

  void plot(int x, int y, uint8_t color);  // the caller has checked that (x, y) is on the screen
  void touchRows(int first, int last);
  void newLine();
  void drawCell(unsigned char code);
  void scrollText();
  bool cellShows(int row, int column, unsigned char code) const;
  // The cells lying wholly within the rectangle (pixels, corners inclusive, on
  // the screen): their characters covered, or those covered shown again.
  void coverText(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  void uncoverText(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  template <class Each>
  void eachCellWithin(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Each&& each);
  // Bresenham line of whole-pixel endpoints (within +-kFar), clipped to the screen.
  void rasterLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t color);
  // Rectangle, corners inclusive in any order, clipped to the screen.
  void fillRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint8_t color);
  // Outline of the ellipse with radii rx, ry around the whole pixel (cx, cy);
  // with arc, only the part from angle arc[0] to arc[1] (radians, counter-clockwise,
  // arc[0] <= arc[1]).
  void outline(int64_t cx, int64_t cy, double rx, double ry, const double* arc, uint8_t color);
  void curve(float x, float y, float radius, float color, float aspect, const float* angles);
  // For finiteLines: a segment that is not written directly gets the plain line,
  // unless it is not finite (false: nothing drawn); at the end, the rows written
  // directly are marked changed and the current point is the end of the last
  // segment drawn.
  template <class Segment>
  bool plainSegment(const Segment& s, uint8_t color);
  template <class Segment>
  void endLines(int firstRow, int lastRow, const Segment* lastDrawn);
#if defined(__wasm_simd128__)
  // The rows that the short lines of a batch wrote (lanes 0 and 1, as floats),
  // and the constants of their loop, handed over in memory: loaded once they stay
  // in registers, where a constant written in the loop is built again each trip.
  struct ShortLineBatch {
    v128_t rowsLow = wasm_f32x4_splat(kHeight), rowsHigh = wasm_f32x4_splat(-1.0f);
    v128_t limits = wasm_f32x4_make(kWidth, kWidth, kHeight, kHeight);
    v128_t zero = wasm_f32x4_splat(0.0f), two = wasm_f32x4_splat(2.0f), shift = wasm_f32x4_splat(0x1p23f);
  };
  template <class Segment>
  int shortLines(const Segment* segments, const uint8_t* colors, int first, int count, ShortLineBatch& batch);
#endif

  std::array<uint8_t, kWidth * kHeight> pixels_{};
  std::array<Rgb, 16> palette_{};
  std::array<char, kRows * kColumns> text_{};     // 0 where no character is shown
  std::array<char, kRows * kColumns> covered_{};  // characters covered over, 0 elsewhere
  unsigned textVersion_ = 0;
  int row_ = 1, column_ = 1;
  int textColor_ = 15;
  bool pendingWrap_ = false;  // a character was printed in column 80
  float currentX_ = 0, currentY_ = 0;
  mutable Damage damage_;
};

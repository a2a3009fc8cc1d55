#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

// Reads the text layer back from the pixels. Every printable character is
// rendered once on a reference screen; a cell is recognised when its inked pixels
// (those that are neither black nor the untouched background) match one glyph.
class ScreenText {
 public:
  static constexpr char kUntouched = '\x01';  // a cell nothing was printed in
  static constexpr char kUnknown = '?';

  ScreenText() {
    Screen ref;
    ref.clear();
    for (int c = 32; c < 127; ++c) {
      int index = c - 32;
      ref.locate(index / Screen::kColumns + 1, index % Screen::kColumns + 1);
      char ch = static_cast<char>(c);
      ref.print(std::string_view(&ch, 1));
    }
    for (int c = 32; c < 127; ++c) {
      int index = c - 32;
      glyphs_.push_back({static_cast<char>(c), mask(ref, index / Screen::kColumns + 1, index % Screen::kColumns + 1, 0)});
    }
  }

  // The character in a cell, kUntouched when every pixel still has the colour
  // `untouched` (pass -1 when the screen was black before printing), kUnknown when
  // it matches no glyph or is inked in more than one colour.
  char charAt(const Screen& s, int row, int column, int untouched = -1, int* ink = nullptr) const {
    int x0 = (column - 1) * Screen::kCellWidth, y0 = (row - 1) * Screen::kCellHeight;
    bool allUntouched = untouched >= 0;
    int color = -1;
    for (int y = 0; y < Screen::kCellHeight; ++y)
      for (int x = 0; x < Screen::kCellWidth; ++x) {
        int v = s.at(x0 + x, y0 + y);
        if (v != untouched) allUntouched = false;
        if (v != 0 && v != untouched) {
          if (color >= 0 && v != color) return kUnknown;
          color = v;
        }
      }
    if (allUntouched) return kUntouched;
    if (ink) *ink = color;
    auto m = mask(s, row, column, untouched);
    for (const auto& g : glyphs_)
      if (g.bits == m) return g.ch;
    return kUnknown;
  }

  // The whole row with trailing untouched cells (or, on a black screen, trailing
  // blanks) dropped.
  std::string row(const Screen& s, int row, int untouched = -1) const {
    std::string out;
    for (int c = 1; c <= Screen::kColumns; ++c) out += charAt(s, row, c, untouched);
    char trailing = untouched >= 0 ? kUntouched : ' ';
    while (!out.empty() && out.back() == trailing) out.pop_back();
    return out;
  }

  // The text from a given column on, `length` cells.
  std::string cells(const Screen& s, int row, int column, int length, int untouched = -1) const {
    std::string out;
    for (int c = column; c < column + length && c <= Screen::kColumns; ++c) out += charAt(s, row, c, untouched);
    return out;
  }

  // Colours of the inked pixels in a row's cells: every colour found, once.
  std::vector<int> inks(const Screen& s, int row, int untouched = -1) const {
    std::vector<int> out;
    for (int c = 1; c <= Screen::kColumns; ++c) {
      int ink = -1;
      charAt(s, row, c, untouched, &ink);
      if (ink >= 0 && std::find(out.begin(), out.end(), ink) == out.end()) out.push_back(ink);
    }
    return out;
  }

  // The first row (1-based) that reads exactly `text`, 0 when none does.
  int findRow(const Screen& s, std::string_view text, int untouched = -1) const {
    for (int r = 1; r <= Screen::kRows; ++r)
      if (row(s, r, untouched) == text) return r;
    return 0;
  }

  // The glyph nearest to a cell, looking only at the pixels of colour `ink`: for
  // text that a few stray pixels may have been drawn over. kUnknown when even the
  // nearest glyph differs in more than `tolerance` pixels. With `orCombined`, a
  // pixel counts as ink when it has every bit of `ink` set: text ORed onto a picture.
  char nearestCharAt(const Screen& s, int row, int column, int ink, int tolerance, bool orCombined = false) const {
    Bits m;
    int x0 = (column - 1) * Screen::kCellWidth, y0 = (row - 1) * Screen::kCellHeight;
    for (int y = 0; y < Screen::kCellHeight; ++y)
      for (int x = 0; x < Screen::kCellWidth; ++x)
        m[static_cast<std::size_t>(y * Screen::kCellWidth + x)] =
            orCombined ? (s.at(x0 + x, y0 + y) & ink) == ink : s.at(x0 + x, y0 + y) == ink;
    char best = kUnknown;
    std::size_t bestDistance = m.size() + 1;
    for (const auto& g : glyphs_) {
      std::size_t d = (g.bits ^ m).count();
      if (d < bestDistance) {
        bestDistance = d;
        best = g.ch;
      }
    }
    return bestDistance <= static_cast<std::size_t>(tolerance) ? best : kUnknown;
  }
  std::string nearestCells(const Screen& s, int row, int column, int length, int ink, int tolerance,
                           bool orCombined = false) const {
    std::string out;
    for (int c = column; c < column + length && c <= Screen::kColumns; ++c)
      out += nearestCharAt(s, row, c, ink, tolerance, orCombined);
    return out;
  }

 private:
  using Bits = std::bitset<Screen::kCellWidth * Screen::kCellHeight>;
  struct Glyph {
    char ch;
    Bits bits;
  };

  static Bits mask(const Screen& s, int row, int column, int untouched) {
    Bits b;
    int x0 = (column - 1) * Screen::kCellWidth, y0 = (row - 1) * Screen::kCellHeight;
    for (int y = 0; y < Screen::kCellHeight; ++y)
      for (int x = 0; x < Screen::kCellWidth; ++x) {
        int v = s.at(x0 + x, y0 + y);
        b[static_cast<std::size_t>(y * Screen::kCellWidth + x)] = v != 0 && v != untouched;
      }
    return b;
  }

  std::vector<Glyph> glyphs_;
};

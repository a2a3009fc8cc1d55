#include <gtest/gtest.h>

#include <string>

#include "platform/font8x16.h"
#include "tests/platform/screen_testing.h"

using namespace screen_testing;

namespace {

// True when the cell at (row, column) shows the glyph of ch in colour ink on 0.
bool cellShows(const Screen& s, int row, int column, char ch, int ink) {
  const uint8_t* glyph = fontGlyph(static_cast<unsigned char>(ch));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      int want = (glyph[y] & (0x80 >> x)) ? ink : 0;
      if (s.at((column - 1) * 8 + x, (row - 1) * 16 + y) != want) return false;
    }
  return true;
}

// Marks every text row with its own letter in column 1, then returns the rows' pixels.
void markRows(Screen& s) {
  for (int r = 1; r <= 30; ++r) {
    s.locate(r, 1);
    s.print(std::string(1, static_cast<char>('A' + r - 1)));
  }
}

}  // namespace

TEST(ScreenFont, GlyphsLookLikeTheirCharacters) {
  // A few glyphs checked by their shape: the blank is empty, '-' is one bar,
  // '|' a vertical stroke, '"' two ticks in the upper part only.
  const uint8_t* blank = fontGlyph(' ');
  for (int y = 0; y < 16; ++y) EXPECT_EQ(blank[y], 0);
  int dashRows = 0;
  for (int y = 0; y < 16; ++y) dashRows += fontGlyph('-')[y] != 0;
  EXPECT_EQ(dashRows, 1);
  int barRows = 0;
  for (int y = 0; y < 16; ++y) barRows += fontGlyph('|')[y] != 0;
  EXPECT_GE(barRows, 10);
  for (int y = 8; y < 16; ++y) EXPECT_EQ(fontGlyph('"')[y], 0);
  // Every printable character is distinct, and control codes get the box.
  for (int a = 32; a <= 126; ++a)
    for (int b = a + 1; b <= 126; ++b)
      EXPECT_NE(std::string(reinterpret_cast<const char*>(fontGlyph(a)), 16),
                std::string(reinterpret_cast<const char*>(fontGlyph(b)), 16))
          << a << " " << b;
  EXPECT_EQ(fontGlyph(7), fontGlyph(200));
  EXPECT_NE(fontGlyph(7), fontGlyph('A'));
}

TEST(ScreenText, EachCharacterPaintsItsWholeCell) {
  Screen s;
  s.filledBox(0, 0, 639, 479, 5);
  s.setTextColor(11);
  s.locate(3, 4);
  s.print("Mg*");
  EXPECT_TRUE(cellShows(s, 3, 4, 'M', 11));
  EXPECT_TRUE(cellShows(s, 3, 5, 'g', 11));
  EXPECT_TRUE(cellShows(s, 3, 6, '*', 11));
  // Nothing outside the three cells changed: x 24..47, y 32..47.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (!(x >= 24 && x < 48 && y >= 32 && y < 48)) {
        ASSERT_EQ(s.at(x, y), 5) << x << "," << y;
      }
  EXPECT_EQ(s.textRow(), 3);
  EXPECT_EQ(s.textColumn(), 7);

  // A blank paints its cell with 0.
  s.locate(3, 4);
  s.print(" ");
  for (int y = 32; y < 48; ++y)
    for (int x = 24; x < 32; ++x) ASSERT_EQ(s.at(x, y), 0);
}

TEST(ScreenText, TextColourStartsWhiteAndIsTakenModulo16) {
  Screen s;
  EXPECT_EQ(s.textColor(), 15);
  s.print("A");
  EXPECT_TRUE(cellShows(s, 1, 1, 'A', 15));
  s.setTextColor(18);
  EXPECT_EQ(s.textColor(), 2);
  s.setTextColor(-1);
  EXPECT_EQ(s.textColor(), 15);
}

TEST(ScreenText, LocateClampsAndClearResets) {
  Screen s;
  struct Case {
    int row, column, wantRow, wantColumn;
  } cases[] = {{0, 0, 1, 1}, {-5, 100, 1, 80}, {31, 81, 30, 80}, {15, 40, 15, 40}, {30, 1, 30, 1}};
  for (auto c : cases) {
    s.locate(c.row, c.column);
    EXPECT_EQ(s.textRow(), c.wantRow);
    EXPECT_EQ(s.textColumn(), c.wantColumn);
  }
  s.print("x");
  s.clear();
  EXPECT_EQ(s.textRow(), 1);
  EXPECT_EQ(s.textColumn(), 1);
  EXPECT_TRUE(litPixels(s).empty());
}

TEST(ScreenText, LineEndGoesToColumnOneOfTheNextRow) {
  Screen s;
  s.locate(5, 10);
  s.print("ab", true);
  EXPECT_EQ(s.textRow(), 6);
  EXPECT_EQ(s.textColumn(), 1);
  s.print("one\ntwo");
  EXPECT_TRUE(cellShows(s, 6, 1, 'o', 15));
  EXPECT_TRUE(cellShows(s, 7, 1, 't', 15));
  EXPECT_EQ(s.textRow(), 7);
  EXPECT_EQ(s.textColumn(), 4);
  s.print("", true);
  EXPECT_EQ(s.textRow(), 8);
}

TEST(ScreenText, ColumnEightyWrapsToTheNextRow) {
  Screen s;
  s.locate(5, 79);
  s.print("xyz");
  EXPECT_TRUE(cellShows(s, 5, 79, 'x', 15));
  EXPECT_TRUE(cellShows(s, 5, 80, 'y', 15));
  EXPECT_TRUE(cellShows(s, 6, 1, 'z', 15));
  EXPECT_EQ(s.textRow(), 6);
  EXPECT_EQ(s.textColumn(), 2);

  // A full row followed by a line end moves one row, not two.
  Screen f;
  f.locate(2, 1);
  f.print(std::string(80, 'w'), true);
  EXPECT_EQ(f.textRow(), 3);
  EXPECT_EQ(f.textColumn(), 1);
  f.print("v");
  EXPECT_TRUE(cellShows(f, 3, 1, 'v', 15));

  // Wrapping at row 29 scrolls like a line end.
  Screen w;
  markRows(w);
  w.locate(29, 80);
  w.print("pq");
  EXPECT_EQ(w.textRow(), 29);
  EXPECT_EQ(w.textColumn(), 2);
  EXPECT_TRUE(cellShows(w, 28, 80, 'p', 15));
  EXPECT_TRUE(cellShows(w, 29, 1, 'q', 15));
  EXPECT_TRUE(cellShows(w, 28, 1, 'A' + 28, 15));  // the mark of old row 29 moved up
}

TEST(ScreenText, LineEndAtRow29Or30ScrollsRowsOneTo29) {
  for (int row : {29, 30}) {
    Screen s;
    markRows(s);
    s.setPixel(5, 470, 9);  // row 30 holds a mark of its own
    auto before = copyScreen(s);
    s.locate(row, 3);
    s.print("z", true);
    EXPECT_EQ(s.textRow(), 29) << row;
    EXPECT_EQ(s.textColumn(), 1) << row;
    auto after = copyScreen(s);
    const int W = Screen::kWidth;
    if (row == 29) {
      // "z" went into row 29 before the scroll, so it is now in row 28.
      EXPECT_TRUE(cellShows(s, 28, 3, 'z', 15));
    }
    // Rows 1-28 now show what rows 2-29 showed (apart from the z).
    for (int y = 0; y < 28 * 16; ++y)
      for (int x = 0; x < W; ++x)
        if (!(row == 29 && y >= 27 * 16 && x >= 16 && x < 24)) {
          ASSERT_EQ(after[y * W + x], before[(y + 16) * W + x]) << row << ": " << x << "," << y;
        }
    // The new row 29 is blank.
    for (int y = 28 * 16; y < 29 * 16; ++y)
      for (int x = 0; x < W; ++x) ASSERT_EQ(after[y * W + x], 0) << row << ": " << x << "," << y;
    // Row 30 is untouched, apart from the z printed there.
    for (int y = 29 * 16; y < 480; ++y)
      for (int x = 0; x < W; ++x)
        if (!(row == 30 && x >= 16 && x < 24)) {
          ASSERT_EQ(after[y * W + x], before[y * W + x]) << row;
        }
    if (row == 30) {
      EXPECT_TRUE(cellShows(s, 30, 3, 'z', 15));
    }
  }
  // At row 28 a line end just moves down.
  Screen t;
  markRows(t);
  auto before = copyScreen(t);
  t.locate(28, 1);
  t.print("", true);
  EXPECT_EQ(t.textRow(), 29);
  EXPECT_EQ(copyScreen(t), before);
}

TEST(ScreenText, ManyLinesKeepScrollingAtRow29) {
  Screen s;
  for (int i = 0; i < 40; ++i) s.print("line " + std::to_string(i), true);
  EXPECT_EQ(s.textRow(), 29);
  // The last line printed sits in row 28, the one before in row 27.
  EXPECT_TRUE(cellShows(s, 28, 6, '3', 15));
  EXPECT_TRUE(cellShows(s, 28, 7, '9', 15));
  EXPECT_TRUE(cellShows(s, 27, 7, '8', 15));
  for (int y = 29 * 16; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(s.at(x, y), 0);
}

TEST(ScreenNumber, Formats) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0 "},
      {-0.0, " 0 "},
      {14500, " 14500 "},
      {-5, "-5 "},
      {1.5, " 1.5 "},
      {3, " 3 "},
      {1, " 1 "},
      {-32768, "-32768 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {123.456, " 123.456 "},
      {1234567, " 1234567 "},
      {9999999, " 9999999 "},
      {10000000, " 1E+07 "},
      {12345678, " 1.234568E+07 "},
      {1.0 / 3, " .3333333 "},
      {2.0 / 3, " .6666667 "},
      {static_cast<float>(0.1), " .1 "},
      {0.001, " .001 "},
      {1e-7, " .0000001 "},
      {1.5e-9, " 1.5E-09 "},
      {-2.5e20, "-2.5E+20 "},
      {3.4e38, " 3.4E+38 "},
      {static_cast<float>(14499.9), " 14499.9 "},
  };
  for (auto c : cases) {
    char out[32];
    auto n = Screen::formatNumber(c.value, out, sizeof out);
    EXPECT_EQ(std::string(out, n), c.text) << c.value;
  }
  char small[3];
  EXPECT_EQ(Screen::formatNumber(14500, small, sizeof small), 3u);
  EXPECT_EQ(std::string(small, 3), " 14");
}

TEST(ScreenNumber, PrintNumberPrintsTheFormatAtTheTextPosition) {
  Screen s;
  s.locate(4, 10);
  s.printNumber(-5);
  EXPECT_TRUE(cellShows(s, 4, 10, '-', 15));
  EXPECT_TRUE(cellShows(s, 4, 11, '5', 15));
  EXPECT_TRUE(cellShows(s, 4, 12, ' ', 15));
  EXPECT_EQ(s.textColumn(), 13);
  s.printNumber(7, true);
  EXPECT_TRUE(cellShows(s, 4, 14, '7', 15));
  EXPECT_EQ(s.textRow(), 5);
  EXPECT_EQ(s.textColumn(), 1);
}

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

TEST(ScreenWords, TheTextLayerSaysItsRowsInOrderWithoutBlanksAroundThem) {
  Screen s;
  EXPECT_EQ(s.textLines(), "");
  s.locate(13, 22);
  s.print("Ar tikrai norite baigti?");
  s.locate(15, 30);
  s.print("Taip   Ne");
  s.locate(2, 65);
  s.printNumber(12, false);
  EXPECT_EQ(s.textLines(), "12\nAr tikrai norite baigti?\nTaip   Ne");
  // Over a character, a blank takes it away; another character takes its place.
  const unsigned before = s.textVersion();
  s.locate(15, 30);
  s.print("    ");
  EXPECT_NE(s.textVersion(), before);
  EXPECT_EQ(s.textLines(), "12\nAr tikrai norite baigti?\nNe");
  s.clear();
  EXPECT_EQ(s.textLines(), "");
}

TEST(ScreenWords, ACharacterIsSaidWhileItsCellShowsIt) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;  // a box drawn over "ABCD" (row 2, columns 3 to 6: pixels 16-47 across, 16-31 down)
    bool filled;
    const char* left;
  };
  const Case cases[] = {
      {"a filled box over the word", 16, 16, 47, 31, true, ""},
      {"a filled box over B and C", 24, 10, 39, 40, true, "A  D"},
      {"a line through the letters, which covers no cell whole", 0, 24, 639, 24, true, "ABCD"},
      {"a frame in the cells' blank bottom row", 14, 0, 49, 31, false, "ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.locate(2, 3);
    s.print("ABCD");
    const float x1 = static_cast<float>(c.x1), y1 = static_cast<float>(c.y1);
    const float x2 = static_cast<float>(c.x2), y2 = static_cast<float>(c.y2);
    if (c.filled) s.filledBox(x1, y1, x2, y2, 3);
    else s.box(x1, y1, x2, y2, 3);
    EXPECT_EQ(s.textLines(), c.left);
  }
}

// As a dialog does it: the face saved, tinted over, and put back over the tint.
TEST(ScreenWords, WordsCoveredAndPutBackAreSaidAgainAndGoneWithThePictureBeforeThem) {
  Screen s;
  std::vector<std::byte> before(Screen::saveSize(221, 71)), face(Screen::saveSize(221, 71));
  ASSERT_TRUE(s.save(160, 180, 380, 250, before));
  s.locate(13, 22);
  s.print("Ar tikrai norite baigti?");
  ASSERT_TRUE(s.save(160, 180, 380, 250, face));
  s.filledBox(160, 180, 380, 250, 4);
  EXPECT_EQ(s.textLines(), "");
  ASSERT_TRUE(s.put(160, 180, face, Screen::PutMode::Or));
  EXPECT_EQ(s.textLines(), "Ar tikrai norite baigti?");
  ASSERT_TRUE(s.put(160, 180, before, Screen::PutMode::Copy));
  EXPECT_EQ(s.textLines(), "");
}

TEST(ScreenWords, ScrollingMovesTheWordsUpWithTheirPixels) {
  Screen s;
  s.locate(1, 1);
  s.print("first", true);
  s.locate(29, 1);
  s.print("last", true);  // row 29's line end scrolls rows 1 to 29 up
  s.locate(30, 1);
  s.print("bottom");
  EXPECT_EQ(s.textLines(), "last\nbottom");
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "core/state/frames.h"
#include "editor/grid_window.h"
#include "tests/ui/ui_fixture.h"
#include "ui/dialogs.h"

namespace {

// The element window under the dialog: scribbles in every colour.
void drawBusyWorkScreen(UiFixture& f) {
  paintBusyPicture(f.h.sv.screen());
  f.h.p.gridStep = 20;
  drawElementWindow(f.h.p);
  drawMenuBar(f.h.p);
}

// Starts the answer at 0 because a "no" does not write to it; a "yes" stores 1. How the run ended
// is passed out through `end` for callers that need it.
float ask(UiFixture& f, std::optional<ProgramEnd>* end = nullptr) {
  float result = 0;
  auto e = f.run([&] { askRestart(f.h.p, result); });
  if (end) *end = e;
  return result;
}

TEST(RaisedFrame, WhiteTopLeftDarkGreyBottomRightLightGreyInside) {
  UiFixture f;
  // The fill reaches 10 pixels past the frame, so a line drawn too far out or in shows up against
  // colour 5.
  f.h.sv.filledBox(90, 90, 210, 160, 5);
  raisedFrame(f.h.p, 100, 100, 200, 150);
  const Screen& s = f.h.sv.screen();
  EXPECT_EQ(s.at(100, 100), 15);
  EXPECT_EQ(s.at(150, 100), 15);
  EXPECT_EQ(s.at(100, 125), 15);
  EXPECT_EQ(s.at(100, 150), 15);  // outer corners (x1, y2) and (x2, y1) stay white
  EXPECT_EQ(s.at(200, 100), 15);
  EXPECT_EQ(s.at(101, 150), 8);
  EXPECT_EQ(s.at(150, 150), 8);
  EXPECT_EQ(s.at(200, 150), 8);
  EXPECT_EQ(s.at(200, 101), 8);
  EXPECT_EQ(s.at(200, 125), 8);
  // The light grey line runs one pixel inside the outer one, and all four of its corners are grey.
  EXPECT_EQ(s.at(101, 101), 7);
  EXPECT_EQ(s.at(150, 101), 7);
  EXPECT_EQ(s.at(199, 149), 7);
  EXPECT_EQ(s.at(101, 149), 7);
  // Only the frame lines are drawn.
  EXPECT_TRUE(allColor(s, 102, 102, 198, 148, 5));
  EXPECT_EQ(s.at(99, 99), 5);
  EXPECT_EQ(s.at(201, 151), 5);
}

TEST(DropShadow, BlackBelowAndRightFromTheRectanglesOwnLines) {
  UiFixture f;
  f.h.sv.filledBox(90, 90, 220, 170, 5);
  raisedFrame(f.h.p, 100, 100, 200, 150);
  // Has to follow raisedFrame: the shadow starts on the frame's own bottom and right lines and
  // paints over them. It is shifted by 5 pixels, so for (100, 100)-(200, 150) it covers x 105-205
  // below and y 105-155 at the right.
  dropShadow(f.h.p, 100, 100, 200, 150);
  const Screen& s = f.h.sv.screen();
  EXPECT_TRUE(allColor(s, 105, 150, 205, 155, 0));
  EXPECT_TRUE(allColor(s, 200, 105, 205, 150, 0));
  // Dark grey is left only for 4 pixels beside the corners (x1, y2) and (x2, y1).
  for (int x = 101; x <= 104; ++x) EXPECT_EQ(s.at(x, 150), 8) << x;
  for (int y = 101; y <= 104; ++y) EXPECT_EQ(s.at(200, y), 8) << y;
  // One pixel before the shadow begins, in the margin left of it; the next check is the same spot
  // above the right-hand strip.
  EXPECT_EQ(s.at(104, 155), 5);
  EXPECT_EQ(s.at(205, 104), 5);
  EXPECT_EQ(s.at(206, 130), 5);
  EXPECT_EQ(s.at(150, 156), 5);
}

TEST(AskRestart, OnlyTTypedOrAClickStrictlyInsideTaipMeansYes) {
  struct Case {
    const char* input;
    bool yes;
  };
  // The Taip box is (230, 220)-(270, 238) and its edges do not count: 231, 221 is a yes, 230, 229
  // is a no. "type m" and the click at 540, 55 match the menu button's entry in the same table of
  // hot areas, and must still be taken as a no.
  const Case cases[] = {
      {"type t", true},          {"type T", true},          {"type n", false},
      {"type N", false},         {"type \\e", false},       {"type \\r", false},
      {"type m", false},         {"type x", false},         {"key f1", false},
      {"click 250 229", true},   {"click 231 221 right", true}, {"click 269 237 both", true},
      {"click 230 229", false},  {"click 270 229", false},  {"click 250 220", false},
      {"click 250 238", false},  {"click 295 231", false},  {"click 540 55", false},
      {"click 10 10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    UiFixture f(c.input);
    std::optional<ProgramEnd> end;
    EXPECT_EQ(ask(f, &end), c.yes ? 1.0f : 0.0f);
    // Even a yes returns normally here; the restart is only reported through the result.
    EXPECT_FALSE(end.has_value());
  }
}

TEST(AskRestart, LeavesTheResultAloneOnNo) {
  UiFixture f("type n");
  // 7 is neither answer, so a 0 written on "no" would be noticed.
  float result = 7;
  f.run([&] { askRestart(f.h.p, result); });
  EXPECT_EQ(result, 7);
}

// After the answer the whole rectangle, the shadow's margin included, is as before;
// so is the rest of the screen.
TEST(AskRestart, PutsTheBusyPictureBackPixelForPixel) {
  // One answer by key, one by a click right of the Taip box, whose edge is at x = 270, and one
  // yes: the picture must return in all three cases.
  for (const char* answer : {"type n", "click 300 230", "type t"}) {
    SCOPED_TRACE(answer);
    UiFixture f(answer);
    drawBusyWorkScreen(f);
    Screen before = f.h.sv.screen();
    ask(f);
    // The frame ends at (380, 250), and the shadow adds 5 pixels each way, which gives 385 and
    // 255.
    EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 160, 180, 385, 255));
    EXPECT_EQ(differencesOutside(f.h.sv.screen(), before, 160, 180, 385, 255), 0);
    EXPECT_FALSE(f.h.sv.mouseDriver().cursorVisible());
  }
}

// The face: question and answer words on black, initials in yellow, frame and shadow.
TEST(AskQuestions, ShowTheirWordsInLightCyanWithYellowInitials) {
  struct Case {
    bool quit;
    const char* question;
    int column;
  };
  for (const Case& c : {Case{false, "Ar tikrai norite is naujo?", 22}, Case{true, "Ar tikrai norite baigti?", 23}}) {
    SCOPED_TRACE(c.question);
    // The wait gives the dialog time to be drawn before the capture. The final "n" closes it, and
    // for the quit question it also keeps the program from ending.
    UiFixture f("wait 0.05\nshot open.png\ntype n");
    if (c.quit) f.run([&] { askQuit(f.h.p); });
    else ask(f);
    ASSERT_TRUE(f.shot("open"));
    const Screen& s = f.seen("open").screen;
    const int length = static_cast<int>(std::string(c.question).size());
    EXPECT_EQ(f.text.cells(s, 13, c.column, length), c.question);
    EXPECT_EQ(f.text.cells(s, 15, 30, 9), "Taip   Ne");
    for (int col = 30; col <= 38; ++col) {
      int ink = -1;
      char ch = f.text.charAt(s, 15, col, -1, &ink);
      if (ch == ' ') continue;
      // Column 30 holds the T and column 37 the N; the other letters are light cyan. Blanks have
      // no ink to compare and are skipped above.
      EXPECT_EQ(ink, col == 30 || col == 37 ? 14 : 11) << col;
    }
    int ink = -1;
    f.text.charAt(s, 13, c.column + 1, -1, &ink);
    EXPECT_EQ(ink, 11);
    EXPECT_EQ(s.at(160, 180), 15);
    EXPECT_EQ(s.at(161, 181), 7);
    EXPECT_EQ(s.at(162, 250), 8);
    EXPECT_TRUE(allColor(s, 165, 250, 385, 255, 0));
    EXPECT_TRUE(allColor(s, 380, 185, 385, 250, 0));
  }
}

// Inside the dialog the picture shows through in the tint colour where its colour
// index has the tint's bit, black elsewhere; the margin beside the shadow keeps it.
TEST(AskQuestions, TintThePictureBeneathBlueOrRed) {
  struct Case {
    bool quit;
    int tint;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 4}}) {
    SCOPED_TRACE(c.tint);
    UiFixture f("wait 0.05\nshot open.png\ntype n");
    paintBusyPicture(f.h.sv.screen());
    Screen before = f.h.sv.screen();
    if (c.quit) f.run([&] { askQuit(f.h.p); });
    else ask(f);
    ASSERT_TRUE(f.shot("open"));
    const Screen& s = f.seen("open").screen;
    int checked = 0, wrong = 0;
    // Starts inside both frame lines, which take rows 180, 181, 249 and 250. Text rows 13 and 15
    // are left out because letters change the colours there.
    for (int y = 182; y <= 248; ++y) {
      if (y >= 192 && y < 208) continue;  // question row
      if (y >= 224 && y < 240) continue;  // answer row
      for (int x = 162; x <= 378; ++x) {
        int old = before.at(x, y);
        // With tint 4, colour 5 becomes 4 and colour 2 becomes 0; with tint 1, colour 5 becomes 1.
        int expected = (old & c.tint) ? c.tint : 0;
        ++checked;
        if (s.at(x, y) != expected) ++wrong;
      }
    }
    // 35 rows of 217 columns make 7595 pixels, so the bound shows that the loop really compared
    // the area.
    EXPECT_GT(checked, 7000);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(sameRect(s, before, 381, 180, 385, 184));
    EXPECT_TRUE(sameRect(s, before, 160, 251, 164, 255));
    // The letters are ORed onto the tinted picture.
    int x0 = (30 - 1) * 8, y0 = (15 - 1) * 16;
    // Text cells are 8 by 16 pixels and counted from 1, so the T of Taip occupies x 232-239 and y
    // 224-239.
    bool letterPixel = false;
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = x0; x < x0 + 8; ++x) {
        int tinted = (before.at(x, y) & c.tint) ? c.tint : 0;
        // Yellow is 14. ORed onto blue it gives 15, onto red or black it stays 14, so both the
        // bare tint and the combined colour are legal here.
        EXPECT_TRUE(s.at(x, y) == tinted || s.at(x, y) == (tinted | 14)) << x << "," << y;
        letterPixel = letterPixel || s.at(x, y) == (tinted | 14);
      }
    EXPECT_TRUE(letterPixel);
  }
}

TEST(AskQuit, NoReturnsWithTheScreenAsBefore) {
  UiFixture f("type N");
  drawBusyWorkScreen(f);
  Screen before = f.h.sv.screen();
  auto end = f.run([&] { askQuit(f.h.p); });
  EXPECT_FALSE(end.has_value());
  // Compares the full screen, not just the dialog's rectangle.
  EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
}

TEST(AskQuit, YesRunsTheExitSequenceAndEndsWithCodeZero) {
  for (const char* answer : {"type t", "click 250 229"}) {
    SCOPED_TRACE(answer);
    UiFixture f(answer);
    drawBusyWorkScreen(f);
    auto end = f.run([&] { askQuit(f.h.p); });
    // Unlike a no, a yes never comes back to the caller: the run must report a ProgramEnd. The
    // scriptRanOut check rules out that it stopped merely because the input was used up.
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->exitCode, 0);
    EXPECT_FALSE(end->scriptRanOut);
    // The closing animation has wiped its area.
    EXPECT_TRUE(allColor(f.h.sv.screen(), 0, 0, 630, 470, 0));
  }
}

}  // namespace

/*
 * Calls dispatchCommand and redrawWorkScreen directly, with no main loop around them, and checks
 * what they leave behind in the program's state, palette and pixels. The fixture takes a script of
 * keys, clicks, waits and shots that answers a command while it waits, and the tests fill the
 * element table by hand. A shot keeps the state in the middle of a command; one that was never
 * taken shows that the command had already returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/dispatch.h"
#include "tests/scenarios/scenario.h"
#include "tests/ui/ui_fixture.h"

namespace {

struct DispatchTest : UiFixture {
  explicit DispatchTest(std::string_view script = {}) : UiFixture(script) {
    h.p.gridStep = 20;
    h.p.iterationCount = 3;
    h.p.contourCount = 1;
    // The fields are x1, x2, y1, y2, so this line runs from (80, 440) to (580, 50), the same
    // contour that startUp sets.
    h.p.contourVectors[1] = Vector{80, 580, 440, 50};
  }
  // Takes the two end points in drawing order and regroups them as x1, x2, y1, y2. The count goes
  // up before it is used as the index, so the first vector lands in entry 1. Nothing is drawn.
  void addVector(float x1, float y1, float x2, float y2) {
    h.p.elementVectors[static_cast<std::size_t>(++h.p.elementCount)] = Vector{x1, x2, y1, y2};
  }
};

// Codes are compared exactly: case, length and blanks count.
TEST(DispatchCommand, CodesOutsideTheSevenDoNothing) {
  // "meniu" and "t    " are the command texts of hot areas 1 and 6, yet they do nothing here.
  for (const char* code : {"meniu", "t    ", "", "ATGAL", "Atgal", "atgal ", " atgal", "atga", "vykdk\n", "baigti"}) {
    SCOPED_TRACE(std::string("'") + code + "'");
    DispatchTest f("wait 0.05\nshot any.png");
    f.addVector(50, 50, 130, 50);
    // A copy, not a reference: screen() hands out the live screen, which would always equal
    // itself.
    Screen before = f.h.sv.screen();
    auto end = f.run([&] { dispatchCommand(f.h.p, code); });
    EXPECT_FALSE(end.has_value());
    // No polling pass means that no code opened a dialog or waited for the mouse.
    EXPECT_EQ(f.h.host.pollPasses(), 0u);
    EXPECT_EQ(f.h.p.elementCount, 1);
    EXPECT_EQ(f.h.p.restartFlag, 0);
    EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
  }
}

TEST(DispatchCommand, AtgalDropsTheLastVectorButNeverGoesBelowZero) {
  DispatchTest f;
  f.addVector(50, 50, 130, 50);
  f.addVector(50, 90, 130, 90);
  dispatchCommand(f.h.p, "atgal");
  EXPECT_EQ(f.h.p.elementCount, 1);
  // addVector only fills the table, so this shaft shows that the command itself redraws.
  EXPECT_TRUE(blueShaft(f.h.sv.screen(), 50, 130, 50));
  EXPECT_FALSE(blueShaft(f.h.sv.screen(), 50, 130, 90));
  // The count goes from 1 to 0 and the second call has to leave it there.
  dispatchCommand(f.h.p, "atgal");
  dispatchCommand(f.h.p, "atgal");
  EXPECT_EQ(f.h.p.elementCount, 0);
  EXPECT_TRUE(f.text.cells(f.h.sv.screen(), 4, 65, 5) == "Meniu");
  EXPECT_FALSE(blueShaft(f.h.sv.screen(), 50, 130, 50));
}

TEST(DispatchCommand, IsnauSetsTheRestartFlagOnlyOnYes) {
  for (bool yes : {false, true}) {
    DispatchTest f(yes ? "type t" : "type n");
    f.addVector(50, 50, 130, 50);
    Screen before = f.h.sv.screen();
    dispatchCommand(f.h.p, "isnau");
    EXPECT_EQ(f.h.p.restartFlag, yes ? 1 : 0);
    // Nothing is redrawn here: the dialog put the screen back.
    EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
    // Even on yes the element survives: the command only raises the flag and clears nothing
    // itself.
    EXPECT_EQ(f.h.p.elementCount, 1);
  }
}

TEST(DispatchCommand, BaigtDeclinedLeavesTheScreenAndConfirmedEndsTheProgram) {
  DispatchTest no("type x");
  Screen before = no.h.sv.screen();
  EXPECT_FALSE(no.run([&] { dispatchCommand(no.h.p, "baigt"); }).has_value());
  EXPECT_TRUE(sameRect(no.h.sv.screen(), before, 0, 0, 639, 479));

  DispatchTest yes("type t");
  auto end = yes.run([&] { dispatchCommand(yes.h.p, "baigt"); });
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->exitCode, 0);
  // Tells an end chosen by the user from one forced because the script had no more steps.
  EXPECT_FALSE(end->scriptRanOut);
}

TEST(DispatchCommand, ApiepPutsTheScreenBackWithoutARedraw) {
  DispatchTest f("type x");
  f.addVector(50, 50, 130, 50);
  redrawWorkScreen(f.h.p);
  Screen before = f.h.sv.screen();
  dispatchCommand(f.h.p, "apiep");
  // A redraw would scribble the element window differently, so an exact match over all pixels
  // rules one out.
  EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
}

TEST(DispatchCommand, TaisyAndDefaiEndOnARedrawnWorkScreen) {
  for (const char* code : {"taisy", "defai"}) {
    SCOPED_TRACE(code);
    DispatchTest f("type n");
    f.addVector(50, 50, 130, 50);
    redrawWorkScreen(f.h.p);
    Screen before = f.h.sv.screen();
    dispatchCommand(f.h.p, code);
    const Screen& s = f.h.sv.screen();
    EXPECT_EQ(f.text.cells(s, 4, 65, 5), "Meniu");
    EXPECT_TRUE(blueShaft(s, 50, 130, 50));
    EXPECT_EQ(f.h.p.gridStep, 20);
    // New scribbles: the element window is drawn afresh.
    EXPECT_FALSE(sameRect(s, before, 10, 10, 450, 450));
  }
}

TEST(DispatchCommand, VykdkWithoutAnElementWaitsForOneClick) {
  // If the command wanted a second click, it would still be waiting when the script reaches the
  // extra shot.
  DispatchTest f("wait 0.05\nshot message.png\nclick 600 420\nwait 0.05\nshot extra.png");
  dispatchCommand(f.h.p, "vykdk");
  ASSERT_TRUE(f.shot("message"));
  EXPECT_EQ(f.text.row(f.seen("message").screen, 1), "Reikia nusipiesti fraktalo elementa.");
  EXPECT_FALSE(f.shot("extra"));  // returned after the one click
  EXPECT_EQ(f.text.cells(f.h.sv.screen(), 4, 65, 5), "Meniu");
}

TEST(DispatchCommand, VykdkWithAnElementWaitsForTwoClicks) {
  // The first key ends the still picture and the second ends the shimmer, which shows as a palette
  // differing from the default. The extra shot would catch a third wait.
  DispatchTest f("wait 0.05\nshot still.png\ntype x\nwait 0.05\nshot shimmer.png\ntype x\nwait 0.05\nshot extra.png");
  f.addVector(50, 130, 130, 50);
  f.addVector(130, 50, 210, 130);
  dispatchCommand(f.h.p, "vykdk");
  ASSERT_TRUE(f.shot("still"));
  ASSERT_TRUE(f.shot("shimmer"));
  EXPECT_EQ(f.seen("still").screen.palette(), Screen::defaultPalette());
  EXPECT_NE(f.seen("shimmer").screen.palette(), Screen::defaultPalette());
  EXPECT_FALSE(f.shot("extra"));
  EXPECT_EQ(f.h.sv.screen().palette(), Screen::defaultPalette());
  EXPECT_EQ(f.text.cells(f.h.sv.screen(), 4, 65, 5), "Meniu");
  EXPECT_EQ(f.h.p.elementVectors[1], (Vector{50, 130, 130, 50}));  // moved back after the build
  EXPECT_EQ(f.h.p.usageMark, 8);
}

TEST(RedrawWorkScreen, ClearsAndDrawsButtonWindowAndArrowsButNotTheContour) {
  DispatchTest f;
  f.h.sv.filledBox(0, 0, 639, 479, 13);
  // Emptied first, so the command texts checked below can come only from the redraw.
  f.h.p.hotAreas = {};
  f.addVector(50, 50, 130, 50);
  f.addVector(50, 90, 130, 90);
  f.h.p.elementVectors[3] = Vector{50, 130, 130, 130};  // above the count: not drawn
  // Placed at y 400 from x 460 to 620, inside the area checked for colour 0 below, so a drawn
  // contour would fail the test.
  f.h.p.contourVectors[1] = Vector{460, 620, 400, 400};
  redrawWorkScreen(f.h.p);
  const Screen& s = f.h.sv.screen();
  EXPECT_EQ(f.text.cells(s, 4, 65, 5), "Meniu");
  EXPECT_EQ(f.h.p.hotAreas[1].commandText(), "meniu");
  EXPECT_EQ(f.h.p.hotAreas[6].commandText(), "t    ");
  EXPECT_EQ(s.at(10, 10), 15);
  EXPECT_TRUE(blueShaft(s, 50, 130, 50));
  EXPECT_TRUE(blueShaft(s, 50, 130, 90));
  EXPECT_FALSE(blueShaft(s, 50, 130, 130));
  // Cleared: outside the window and the button nothing is left.
  EXPECT_TRUE(allColor(s, 460, 300, 639, 479, 0));
  EXPECT_TRUE(allColor(s, 0, 460, 639, 479, 0));
  EXPECT_FALSE(f.h.sv.mouseDriver().cursorVisible());
}

}  // namespace

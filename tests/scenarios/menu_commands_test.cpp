/*
 * Runs the whole program from scripts of drags, clicks and keys, and checks what each menu command
 * does to its state and its picture. A "shot" line in a script stores a snapshot under its name,
 * and after run has played the script to the end the tests look these snapshots up and compare
 * them. Many commands are reached both by letters and by clicks, so the two routes to the same
 * action are covered. Waits before the shots give the program passes in which to finish reacting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/scenarios/scenario.h"

namespace {

// Five horizontal vectors, one below the other.
std::string fiveVectors() {
  // The rows are 40 apart, at y = 50, 90, 130, 170 and 210, so the arrows' shafts can be told
  // apart.
  std::string s;
  for (int i = 0; i < 5; ++i) s += drag(50, 50 + 40 * i, 130, 50 + 40 * i);
  return s;
}

TEST(Scenario, FirstScreenIsTheEmptyWorkScreenWithTheDefaults) {
  Scenario sc("wait 0.2\nshot first.png\n");
  ProgramEnd end = sc.run();
  EXPECT_TRUE(end.scriptRanOut);
  const Snapshot& s = sc.at("first");
  EXPECT_TRUE(sc.workScreen(s.screen));
  EXPECT_EQ(s.screen.at(10, 10), 15);  // the element window's frame
  EXPECT_EQ(s.elementCount, 0);
  EXPECT_EQ(s.iterationCount, 3);
  EXPECT_EQ(s.gridStep, 20);
  EXPECT_EQ(s.contourCount, 1);
  // A Vector lists x1, x2, y1, y2, so this is the diagonal from (80, 440) to (580, 50). The stored
  // vectors count from index 1.
  EXPECT_EQ(s.contourVectors[1], (Vector{80, 580, 440, 50}));
}

TEST(Scenario, AtgalThreeTimesAfterFiveVectorsKeepsTheFirstTwo) {
  // The command is given three times by different routes: small letters, capitals, and clicks on
  // the menu button and on the item at y = 174 to 192. Each one removes the newest vector, so 5 -
  // 3 = 2 remain.
  Scenario sc(fiveVectors() + "wait 0.1\nshot five.png\n" +
              "type m\ntype g\nwait 0.1\ntype M\ntype G\nwait 0.1\nclick 540 55\nclick 540 183\nwait 0.2\n"
              "shot two.png\n");
  sc.run();
  const Snapshot& five = sc.at("five");
  // An assertion that stops the test is used here, since the comparison with the second shot means
  // nothing unless all five vectors were stored.
  ASSERT_EQ(five.elementCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(five.elementVectors[static_cast<std::size_t>(i + 1)],
              (Vector{50, 130, static_cast<float>(50 + 40 * i), static_cast<float>(50 + 40 * i)}));
    EXPECT_TRUE(blueShaft(five.screen, 50, 130, 50 + 40 * i)) << i;
  }
  const Snapshot& two = sc.at("two");
  EXPECT_EQ(two.elementCount, 2);
  EXPECT_TRUE(sc.workScreen(two.screen));
  EXPECT_TRUE(blueShaft(two.screen, 50, 130, 50));
  EXPECT_TRUE(blueShaft(two.screen, 50, 130, 90));
  for (int y : {130, 170, 210}) EXPECT_FALSE(blueShaft(two.screen, 50, 130, y)) << y;
}

TEST(Scenario, IsNaujoAnsweredNoChangesNothing) {
  Scenario sc(drag(50, 50, 130, 50) + drag(130, 50, 130, 130) + "wait 0.1\nshot before.png\n" +
              "type m\ntype i\nwait 0.1\nshot asking.png\ntype n\nwait 0.1\nshot after.png\n");
  sc.run();
  // The question is 26 characters long and starts in column 22 of row 13; the quit question starts
  // one column further right.
  EXPECT_EQ(sc.dialogText(sc.at("asking").screen, 13, 22, 26), "Ar tikrai norite is naujo?");
  const Snapshot& after = sc.at("after");
  EXPECT_EQ(after.elementCount, 2);
  EXPECT_EQ(after.restartFlag, 0);
  // The element window and the menu are as before (the idle points and the clock
  // live outside this area).
  EXPECT_TRUE(sameRect(after.screen, sc.at("before").screen, 0, 0, 639, 300));
}

TEST(Scenario, IsNaujoAnsweredYesStartsAnEmptyElementAndKeepsTheContour) {
  // The script first changes the contour and the iteration count away from their defaults, so that
  // keeping them can be told from resetting them. The click at (250, 229) falls on the yes button,
  // which spans x 230 to 270 and y 220 to 238.
  Scenario sc("type m\ntype d\nwait 0.2\n" + std::string("drag 105 105 505 105\nwait 0.1\ntype x\nwait 0.1\n") +
              "type m\ntype y\nwait 0.1\ntype t\ntype 4\\r\nwait 0.1\n" + drag(50, 50, 130, 50) +
              "wait 0.1\nshot before.png\n" + "click 540 55\nclick 540 87\nwait 0.1\nclick 250 229\nwait 0.2\n" +
              "shot after.png\n");
  sc.run();
  const Snapshot& before = sc.at("before");
  const Snapshot& after = sc.at("after");
  // Without an element before the restart, the zero count after it would prove nothing.
  ASSERT_EQ(before.elementCount, 1);
  EXPECT_EQ(after.elementCount, 0);
  EXPECT_EQ(after.usageMark, 0);
  EXPECT_EQ(after.restartFlag, 0);
  EXPECT_EQ(after.contourCount, 1);
  EXPECT_EQ(after.contourVectors[1], (Vector{105, 505, 105, 105}));
  EXPECT_EQ(after.iterationCount, 4);
  EXPECT_TRUE(sc.workScreen(after.screen));
  EXPECT_FALSE(blueShaft(after.screen, 50, 130, 50));
  // New scribbles in the element window.
  EXPECT_FALSE(sameRect(after.screen, before.screen, 10, 10, 450, 450));
}

TEST(Scenario, VykdykWithoutAnElementNeedsOneClickBack) {
  Scenario sc("type m\ntype v\nwait 0.1\nshot message.png\nclick 600 420\nwait 0.1\nshot back.png\n");
  sc.run();
  const Snapshot& message = sc.at("message");
  EXPECT_EQ(sc.text.row(message.screen, 1), "Reikia nusipiesti fraktalo elementa.");
  // The message uses one ink, colour 4, over the whole row.
  EXPECT_EQ(sc.text.inks(message.screen, 1), std::vector<int>{4});
  EXPECT_FALSE(sc.workScreen(message.screen));
  const Snapshot& back = sc.at("back");
  EXPECT_TRUE(sc.workScreen(back.screen));
  EXPECT_EQ(back.screen.palette(), Screen::defaultPalette());
}

TEST(Scenario, VykdykWithAnElementStaysStillThenShimmersThenReturns) {
  // The first click at (600, 420) sets the colours moving and the second leaves the picture; the
  // point lies outside the hot areas, so no command is triggered.
  Scenario sc(drag(50, 130, 130, 50) + drag(130, 50, 210, 130) + "type m\ntype v\nwait 0.2\nshot still.png\n" +
              "click 600 420\nwait 0.3\nshot shimmer.png\nclick 600 420\nwait 0.1\nshot back.png\n");
  sc.run();
  const Snapshot& still = sc.at("still");
  EXPECT_FALSE(sc.workScreen(still.screen));
  EXPECT_EQ(still.screen.palette(), Screen::defaultPalette());
  EXPECT_EQ(still.usageMark, 8);  // two vectors, three passes
  const Snapshot& shimmer = sc.at("shimmer");
  EXPECT_FALSE(sc.workScreen(shimmer.screen));
  EXPECT_NE(shimmer.screen.palette(), Screen::defaultPalette());
  // Entry 0, the background, keeps its colour while others change.
  EXPECT_EQ(shimmer.screen.palette()[0], Screen::defaultPalette()[0]);
  const Snapshot& back = sc.at("back");
  EXPECT_TRUE(sc.workScreen(back.screen));
  EXPECT_EQ(back.screen.palette(), Screen::defaultPalette());
  EXPECT_EQ(back.elementCount, 2);
  EXPECT_EQ(back.elementVectors[1], (Vector{50, 130, 130, 50}));
}

TEST(Scenario, AContourDrawnInPradziaCarriesTheNextBuild) {
  // The click at y = 119 hits the item that opens the contour editor. Its nodes are 10 apart
  // starting at 15, so 105 and 505 are valid ends, and x closes it again.
  Scenario sc("click 540 55\nclick 540 119\nwait 0.2\nshot editor.png\ndrag 105 105 505 105\nwait 0.1\n"
              "type x\nwait 0.1\nshot closed.png\n" +
              drag(50, 50, 130, 50) + drag(130, 50, 210, 50) + "type m\ntype v\nwait 0.2\nshot built.png\n" +
              "type x\ntype x\nwait 0.1\n");
  sc.run();
  EXPECT_EQ(sc.at("editor").gridStep, 10);
  const Snapshot& closed = sc.at("closed");
  EXPECT_EQ(closed.gridStep, 20);
  EXPECT_TRUE(sc.workScreen(closed.screen));
  EXPECT_EQ(closed.contourCount, 1);
  EXPECT_EQ(closed.contourVectors[1], (Vector{105, 505, 105, 105}));

  const Snapshot& built = sc.at("built");
  EXPECT_EQ(built.usageMark, 8);
  // All eight pieces lie on the new contour, none on the default diagonal.
  for (int i = 1; i <= 8; ++i) {
    const Vector& v = built.fractalVectors[static_cast<std::size_t>(i)];
    EXPECT_NEAR(v.y1, 105, 1e-3) << i;
    EXPECT_NEAR(v.y2, 105, 1e-3) << i;
    // The smaller and larger ends are taken because a piece may run in either direction; the
    // tolerance allows for float rounding.
    EXPECT_GE(std::min(v.x1, v.x2), 105 - 1e-3) << i;
    EXPECT_LE(std::max(v.x1, v.x2), 505 + 1e-3) << i;
  }
  EXPECT_NE(built.screen.at(300, 105), 0);
  // This is the middle of the default diagonal, ((80 + 580) / 2, (440 + 50) / 2), and it has to
  // stay empty.
  EXPECT_EQ(built.screen.at(330, 245), 0);
}

TEST(Scenario, AnIterationCountSetInTaisyklesCarriesTheNextBuild) {
  // In the rules screen t agrees to a change, and 5 with Enter answers the prompt that follows.
  Scenario sc("type m\ntype y\nwait 0.1\nshot rules.png\ntype t\ntype 5\\r\nwait 0.1\nshot back.png\n" +
              drag(50, 50, 130, 50) + drag(130, 50, 210, 50) + "type m\ntype v\nwait 0.2\nshot built.png\n" +
              "type x\ntype x\nwait 0.1\n");
  sc.run();
  EXPECT_EQ(sc.text.row(sc.at("rules").screen, 25), "   Dabar iteracijus skaicius yra 3");
  const Snapshot& back = sc.at("back");
  EXPECT_EQ(back.iterationCount, 5);
  EXPECT_TRUE(sc.workScreen(back.screen));
  // Each pass replaces a piece by two, so five passes turn the single contour vector into 2^5 = 32
  // pieces.
  EXPECT_EQ(sc.at("built").usageMark, 32);  // two vectors, five passes
}

TEST(Scenario, ApieLeavesTheWorkScreenPixelForPixel) {
  Scenario sc(drag(50, 50, 130, 50) + "wait 0.1\nshot before.png\nclick 540 55\nclick 540 215\nwait 0.2\n"
              "shot about.png\nclick 600 420\nwait 0.1\nshot after.png\n");
  sc.run();
  EXPECT_TRUE(sc.at("about").aboutOpen);
  EXPECT_FALSE(sc.at("after").aboutOpen);
  EXPECT_TRUE(sameRect(sc.at("after").screen, sc.at("before").screen, 0, 0, 639, 300));
  // This proves that the box was drawn; the comparison above would also hold if nothing had
  // opened.
  EXPECT_FALSE(sameRect(sc.at("about").screen, sc.at("before").screen, 215, 129, 406, 266));
}

TEST(Scenario, BaigtiDeclinedThenConfirmedFromTheMenu) {
  // The click at x = 295 lies to the right of the yes button, which ends at 270, and declines. The
  // second attempt goes by keys and confirms with a capital T.
  Scenario sc(drag(50, 50, 130, 50) + "wait 0.1\nshot before.png\nclick 540 55\nclick 540 279\nwait 0.1\n"
              "shot asking.png\nclick 295 231\nwait 0.1\nshot after.png\ntype m\ntype b\ntype T\n");
  ProgramEnd end = sc.run();
  EXPECT_EQ(end.exitCode, 0);
  // A false flag shows that the program ended by its own command, before the wait at the script's
  // end was used up.
  EXPECT_FALSE(end.scriptRanOut);
  EXPECT_EQ(sc.dialogText(sc.at("asking").screen, 13, 23, 24), "Ar tikrai norite baigti?");
  EXPECT_TRUE(sameRect(sc.at("after").screen, sc.at("before").screen, 0, 0, 639, 300));
}

TEST(Scenario, EscNoThenEscYesEndsWithExitCodeZero) {
  // The script's \e is the Esc key. It is pressed on the work screen, without opening the menu,
  // and leads to the same question as the menu item.
  Scenario sc(drag(50, 50, 130, 50) + "wait 0.1\nshot before.png\ntype \\e\nwait 0.1\nshot asking.png\ntype n\n" +
              "wait 0.1\nshot after.png\ntype \\e\nwait 0.1\ntype t\n");
  ProgramEnd end = sc.run();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_FALSE(end.scriptRanOut);
  EXPECT_EQ(sc.dialogText(sc.at("asking").screen, 13, 23, 24), "Ar tikrai norite baigti?");
  const Snapshot& after = sc.at("after");
  EXPECT_EQ(after.elementCount, 1);
  EXPECT_TRUE(sameRect(after.screen, sc.at("before").screen, 0, 0, 639, 300));
  // The closing animation has wiped its area.
  const Screen& last = sc.h.sv.screen();
  for (int y = 0; y <= 470; y += 7)
    for (int x = 0; x <= 630; x += 7) ASSERT_EQ(last.at(x, y), 0) << x << "," << y;
}

}  // namespace

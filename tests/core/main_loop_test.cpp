#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/scenario.h"

namespace {

TEST(MainLoop, TheFiftyFirstVectorReplacesTheFiftieth) {
  std::string script;
  for (int i = 0; i < 51; ++i) {
    int y = 30 + 20 * (i % 21), x = 30 + 40 * (i / 21);
    script += drag(x, y, x + 20, y);
  }
  script += "wait 0.1\nshot full.png\n";
  Scenario sc(script);
  sc.run();
  const Snapshot& full = sc.at("full");
  EXPECT_EQ(full.elementCount, 50);
  EXPECT_EQ(full.elementVectors[49], (Vector{110, 130, 150, 150}));  // vector 49
  EXPECT_EQ(full.elementVectors[50], (Vector{110, 130, 190, 190}));  // vector 51, not 50 (at y 170)
}

TEST(MainLoop, AClickWithoutDraggingStoresNothing) {
  Scenario sc("click 50 50\nclick 90 90\nwait 0.1\nshot after.png\n");
  sc.run();
  EXPECT_EQ(sc.at("after").elementCount, 0);
  // The last drag, of length zero, is still in the loop's variables.
  EXPECT_EQ(sc.h.p.x1, 90);
  EXPECT_EQ(sc.h.p.y1, 90);
  EXPECT_EQ(sc.h.p.x2, 90);
}

// Clicks that start no vector go to the menu: a right click on the button opens it.
TEST(MainLoop, ClicksThatStartNoVectorGoToTheMenu) {
  Scenario opened(drag(50, 50, 130, 50) + "click 540 55 right\ntype g\nwait 0.1\nshot after.png\n");
  opened.run();
  EXPECT_EQ(opened.at("after").elementCount, 0);

  Scenario closed(drag(50, 50, 130, 50) + "click 200 200 right\nclick 600 420\ntype g\nwait 0.1\nshot after.png\n");
  closed.run();
  EXPECT_EQ(closed.at("after").elementCount, 1);
}

TEST(MainLoop, EscAnsweredNoGoesBackToTheElement) {
  Scenario sc(drag(50, 50, 130, 50) + "type \\e\ntype n\n" + drag(130, 50, 130, 130) + "wait 0.1\nshot after.png\n");
  ProgramEnd end = sc.run();
  EXPECT_TRUE(end.scriptRanOut);
  EXPECT_EQ(sc.at("after").elementCount, 2);
  EXPECT_EQ(sc.at("after").elementVectors[2], (Vector{130, 130, 50, 130}));
}

// The seven variables live for the whole run: a new element starts with the last
// drag's values still in place, and the count and usage are cleared.
TEST(MainLoop, ARestartClearsTheElementButNotTheLoopVariables) {
  Scenario sc(drag(50, 50, 130, 50) + drag(130, 50, 210, 130) + "type m\ntype v\nwait 0.1\ntype x\ntype x\n" +
              "wait 0.1\nshot built.png\ntype m\ntype i\ntype t\nwait 0.1\nshot fresh.png\n" + drag(70, 70, 90, 70) +
              "wait 0.1\nshot again.png\n");
  sc.run();
  EXPECT_EQ(sc.at("built").usageMark, 8);
  const Snapshot& fresh = sc.at("fresh");
  EXPECT_EQ(fresh.elementCount, 0);
  EXPECT_EQ(fresh.usageMark, 0);
  EXPECT_EQ(fresh.restartFlag, 0);
  EXPECT_EQ(fresh.gridStep, 20);
  EXPECT_TRUE(sc.workScreen(fresh.screen));
  const Snapshot& again = sc.at("again");
  EXPECT_EQ(again.elementCount, 1);
  EXPECT_EQ(again.elementVectors[1], (Vector{70, 90, 70, 70}));
  EXPECT_EQ(again.elementVectors[2], (Vector{130, 210, 50, 130}));  // old entries stay in the array
  EXPECT_EQ(sc.h.p.x1, 70);
  EXPECT_EQ(sc.h.p.y2, 70);
}

TEST(MainLoop, CtrlBreakEndsTheProgramFromTheWorkScreen) {
  Scenario sc(drag(50, 50, 130, 50) + "key ctrl-break\nwait 0.1\ntype x\n");
  ProgramEnd end = sc.run();
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_FALSE(end.scriptRanOut);
}

}  // namespace

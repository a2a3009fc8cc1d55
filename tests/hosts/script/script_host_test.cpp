#include <gtest/gtest.h>

#include <vector>

#include "platform/program_end.h"
#include "platform/screen.h"
#include "hosts/script/script_host.h"

namespace {

struct ScriptHostTest : ::testing::Test {
  Screen screen;
  Display display{screen, false};
  ScriptHost host;

  void pass() { host.pollPass(display); }
  // Poll passes until the script runs out; returns how many went before.
  int passesUntilEnd() {
    for (int n = 0; n < 1000000; ++n) {
      try {
        pass();
      } catch (const ProgramEnd& end) {
        EXPECT_TRUE(end.scriptRanOut);
        EXPECT_EQ(end.exitCode, 0);
        return n;
      }
    }
    ADD_FAILURE() << "the script never ran out";
    return -1;
  }
};

TEST_F(ScriptHostTest, EachPassAppliesOneMouseState) {
  host.load("click 100 200 right\nmove 5 6\n");
  pass();
  EXPECT_EQ(host.mouse().x, 100);
  EXPECT_EQ(host.mouse().y, 200);
  EXPECT_EQ(host.mouse().buttons, 0);
  pass();
  EXPECT_EQ(host.mouse().buttons, 2);
  pass();
  EXPECT_EQ(host.mouse().buttons, 0);
  EXPECT_EQ(host.mouse().x, 100);
  pass();
  EXPECT_EQ(host.mouse().x, 5);
  EXPECT_EQ(host.mouse().y, 6);
  // The last state stays for one more pass; the next one ends the program.
  EXPECT_THROW(pass(), ProgramEnd);
}

TEST_F(ScriptHostTest, MoveKeepsTheButtonsHeld) {
  host.load("press left\nmove 30 40\nrelease\n");
  pass();
  pass();
  EXPECT_EQ(host.mouse().buttons, 1);
  EXPECT_EQ(host.mouse().x, 30);
  pass();
  EXPECT_EQ(host.mouse().buttons, 0);
}

TEST_F(ScriptHostTest, KeysArriveOnePerPassAndQueueUntilTaken) {
  host.load("type ab\nkey f1\n");
  EXPECT_FALSE(host.takeKey());
  pass();
  pass();
  EXPECT_EQ(host.keysWaiting(), 2u);
  EXPECT_EQ(host.takeKey().value(), "a");
  pass();
  EXPECT_EQ(host.takeKey().value(), "b");
  EXPECT_EQ(host.takeKey().value(), std::string("\0;", 2));
  EXPECT_FALSE(host.takeKey());
  host.pushKey("x");
  host.flushKeys();
  EXPECT_FALSE(host.takeKey());
}

TEST_F(ScriptHostTest, ClockAdvancesFiveMillisecondsPerPass) {
  host.setClock(100.0);
  host.load("wait 1\n");
  pass();
  EXPECT_NEAR(host.clockSeconds(), 100.005, 1e-9);
  EXPECT_NEAR(host.elapsed(), 0.005, 1e-9);
}

TEST_F(ScriptHostTest, WaitLastsItsVirtualTime) {
  host.load("wait 0.5\nmove 1 1\n");
  int passes = 0;
  while (host.mouse().x != 1) {
    pass();
    ++passes;
  }
  // 0.5 s at 5 ms a pass: the wait starts at the first pass and the move comes
  // with the pass at which 0.5 s have gone by.
  EXPECT_EQ(passes, 101);
}

// However much the clock moves in between (timer reads while the program waits
// on it), a wait in passes ends at the pass it counts to.
TEST_F(ScriptHostTest, AWaitInPassesEndsAtItsPassWhateverTheClockDid) {
  host.load("wait 40 passes\nmove 1 1\nwait 0 passes\nmove 2 2\n");
  int passes = 0;
  while (host.mouse().x != 1) {
    pass();
    ++passes;
    for (int r = 0; r < passes % 7 * 20; ++r) host.timerRead(display);
  }
  // Read at the first pass, 40 passes later the move.
  EXPECT_EQ(passes, 41);
  EXPECT_GT(host.elapsed(), 41 * 0.005 + 0.5);
  pass();
  EXPECT_EQ(host.mouse().x, 2);
}

TEST_F(ScriptHostTest, TimerReadsWithoutPassesLetTimeCreepOn) {
  host.setClock(10.0);
  host.timerRead(display);
  host.timerRead(display);
  EXPECT_EQ(host.clockSeconds(), 10.0);  // a couple of reads cost nothing
  for (int i = 0; i < 100; ++i) host.timerRead(display);
  EXPECT_GT(host.clockSeconds(), 10.05);
  EXPECT_LT(host.clockSeconds(), 10.2);
}

TEST_F(ScriptHostTest, ClockWrapsAtMidnight) {
  host.setClock(86399.998);
  host.animationStep(display, 0.004);
  EXPECT_NEAR(host.clockSeconds(), 0.002, 1e-6);
  host.setClock(86400.0 + 5);
  EXPECT_NEAR(host.clockSeconds(), 5.0, 1e-9);
}

TEST_F(ScriptHostTest, EmptyScriptEndsAtTheFirstPass) { EXPECT_EQ(passesUntilEnd(), 0); }

TEST_F(ScriptHostTest, OutputCommandsRunAtThePassThatReachesThem) {
  std::vector<std::string> events;
  host.onShot = [&](const std::string& f) { events.push_back("shot " + f); };
  host.onDump = [&](const std::string& f) { events.push_back("dump " + f); };
  host.onExpectExit = [&](int line, bool ended) {
    events.push_back("expect " + std::to_string(line) + (ended ? " ended" : " running"));
  };
  host.load("shot a.png\nmove 1 2\ndump b.json\nexpect-exit\nmove 3 4\nshot c.png\nmove 9 9\n");
  pass();
  EXPECT_EQ(events, (std::vector<std::string>{"shot a.png"}));
  pass();
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], "expect 4 running");
  host.programEnded(display, 0);
  host.finish();  // skips the input, keeps the outputs
  EXPECT_EQ(events.back(), "shot c.png");
  EXPECT_EQ(events.size(), 4u);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_TRUE(host.programHasEnded());
}

TEST_F(ScriptHostTest, BreakIsOneInputStepLikeAKey) {
  host.load("key ctrl-break\ntype x\n");
  pass();
  EXPECT_TRUE(host.takeBreak());
  EXPECT_FALSE(host.takeBreak());  // taking it clears it
  EXPECT_EQ(host.keysWaiting(), 0u);
  pass();  // the key typed after the break comes with the next pass
  EXPECT_EQ(host.takeKey().value(), "x");
}

// A drag is made a step a pass as it is replayed: at most 4 pixels a move.
TEST_F(ScriptHostTest, ADragMovesAStepAPass) {
  host.load("drag -500 10 639 10\nmove 1 1\n");
  pass();
  EXPECT_EQ(host.mouse().x, 0);
  pass();
  EXPECT_EQ(host.mouse().buttons, 1);
  int x = 0, moves = 0;
  while (host.mouse().buttons == 1) {
    pass();
    if (host.mouse().buttons == 0) break;
    EXPECT_LE(host.mouse().x - x, 4);
    EXPECT_EQ(host.mouse().y, 10);
    x = host.mouse().x;
    ++moves;
  }
  EXPECT_EQ(x, 639);
  EXPECT_EQ(moves, 160);
  pass();
  EXPECT_EQ(host.mouse().x, 1);
}

// "shot F pass N" is taken as pass N of a build starts; what follows waits for it.
TEST_F(ScriptHostTest, AShotNamingABuildPassIsTakenAsThatPassStarts) {
  std::vector<std::string> shots;
  host.onShot = [&](const std::string& f) { shots.push_back(f); };
  host.load("type v\nshot a.png pass 3\nshot b.png pass 3\nmove 5 5\n");
  pass();
  EXPECT_TRUE(shots.empty());
  host.buildProgress(1, 9);
  host.buildProgress(2, 9);
  EXPECT_TRUE(shots.empty());
  host.buildProgress(3, 9);
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
  host.buildProgress(0, 9);
  pass();
  EXPECT_EQ(host.mouse().x, 5);

  // Met at a pass without a build after it: held for one pass, then taken late.
  shots.clear();
  host.load("shot c.png pass 2\nmove 7 7\n");
  pass();
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(host.mouse().x, 5);
  pass();
  EXPECT_EQ(shots, (std::vector<std::string>{"c.png"}));
  EXPECT_EQ(host.mouse().x, 7);
}

TEST_F(ScriptHostTest, MalformedScriptLoadsNothing) {
  EXPECT_THROW(host.load("move 1 2\nfly\n"), ScriptError);
  EXPECT_TRUE(host.scriptDone());
  EXPECT_EQ(passesUntilEnd(), 0);
}

}  // namespace

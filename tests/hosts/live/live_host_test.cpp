#include "hosts/live/live_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/live/live_pacing.h"
#include "platform/pacing.h"
#include "platform/program_end.h"
#include "platform/screen.h"

namespace {

// A live host on a clock that moves only when it sleeps or when the test says,
// with events the test injects at the next pump.
class FakeLiveHost : public LiveHost {
 public:
  FakeLiveHost() = default;
  explicit FakeLiveHost(Bunching bunching) : LiveHost(bunching) {}
  int sleeps = 0;
  double clock = 0;
  int pumps = 0;
  int presents = 0;
  std::function<void(FakeLiveHost&)> onPump;
  std::vector<std::pair<int, int>> progress;  // what showBuildProgress was given
  using LiveHost::showProgressFromFirstPass;

  void programEnded(const Display&, int) override {}

  using LiveHost::buttonChanged;
  using LiveHost::closeRequested;
  using LiveHost::keyPressed;
  using LiveHost::pointerMoved;
  using LiveHost::textTyped;

 protected:
  double now() const override { return clock; }
  void sleepUntil(double when) override {
    ++sleeps;
    if (when > clock) clock = when;
  }
  void pumpEvents() override {
    ++pumps;
    if (onPump) {
      auto f = std::move(onPump);
      onPump = nullptr;
      f(*this);
    }
  }
  void showBuildProgress(int pass, int passCount) override { progress.emplace_back(pass, passCount); }
  bool present(const Display& display) override {
    if (!display.screen.takeDamage().any()) return false;
    ++presents;
    return true;
  }
};

class LiveHostTest : public ::testing::Test {
 protected:
  Screen screen;
  FakeLiveHost host;
  Display display{screen, true};
};

TEST_F(LiveHostTest, PollPassesKeepTheirSlotAndPresentsKeepSixtyASecond) {
  for (int i = 0; i < 200; ++i) {
    screen.setPixel(static_cast<float>(i), 0, static_cast<float>(1 + i % 2));
    host.pollPass(display);
  }
  EXPECT_NEAR(host.clock, 200 * live_pacing::kPollSlotSeconds, 1e-9);
  // One second of passes that each change the screen: 60 presents, not 200.
  EXPECT_GE(host.presents, 59);
  EXPECT_LE(host.presents, 61);
}

// Passes a second and wake-ups a second over one second of polling.
std::pair<double, int> bunchedSecond(FakeLiveHost& host, bool active) {
  Screen screen;
  Display display{screen, true};
  const double start = host.clock;
  const int sleepsBefore = host.sleeps;
  for (int i = 0; i < 200; ++i) {
    if (active) host.onPump = [](FakeLiveHost& h) { h.pointerMoved(100, 100); };
    host.pollPass(display);
    // Never more than the allowance ahead of the schedule.
    EXPECT_LE(start + (i + 1) * live_pacing::kPollSlotSeconds - host.clock,
              live_pacing::kBunchedWakeIdleSeconds + 1e-9);
  }
  return {host.clock - start, host.sleeps - sleepsBefore};
}

TEST(LiveHostBunched, PassesRunAFewAheadThenSleepTheSameTimeAway) {
  FakeLiveHost host({live_pacing::kBunchedWakeActiveSeconds, live_pacing::kBunchedWakeIdleSeconds});
  // Left alone: about 30 wake-ups for the second's 200 passes.
  auto [idleTime, idleSleeps] = bunchedSecond(host, false);
  EXPECT_NEAR(idleTime, 1.0, live_pacing::kBunchedWakeIdleSeconds);
  EXPECT_GE(idleSleeps, 25);
  EXPECT_LE(idleSleeps, 35);
  // With the mouse moving: about 60.
  auto [activeTime, activeSleeps] = bunchedSecond(host, true);
  EXPECT_NEAR(activeTime, 1.0, live_pacing::kBunchedWakeIdleSeconds);
  EXPECT_GE(activeSleeps, 45);
  EXPECT_LE(activeSleeps, 70);
}

TEST_F(LiveHostTest, AnAnimationLastsTheSumOfItsStepsEvenWhenStepsAreSlow) {
  const int steps = 1875;
  for (int i = 0; i < steps; ++i) {
    if (i % 100 == 0) host.clock += 0.01;  // a slow step now and then is made up later
    host.animationStep(display, pacing::kExitStepSeconds);
  }
  EXPECT_NEAR(host.clock, steps * pacing::kExitStepSeconds, 0.02);
}

TEST_F(LiveHostTest, KeepAliveHandlesEventsAtMostEveryTenMillisecondsAndNeverSleeps) {
  for (int i = 0; i < 1000; ++i) {
    host.keepAlive(display);
    host.clock += 0.0001;
  }
  // 0.1 s of computing: about 10 pumps, and the clock moved only by the work itself.
  EXPECT_GE(host.pumps, 9);
  EXPECT_LE(host.pumps, 11);
  EXPECT_NEAR(host.clock, 0.1, 1e-9);
}

TEST_F(LiveHostTest, InputFromEventsReachesTheProgramsReads) {
  host.onPump = [](FakeLiveHost& h) {
    h.pointerMoved(700, -5);  // clamped to the screen
    h.keyPressed({HostKey::F1});
    h.textTyped("mv");
    h.keyPressed({HostKey::Pause, true});
  };
  host.pollPass(display);
  EXPECT_EQ(host.mouse().x, 639);
  EXPECT_EQ(host.mouse().y, 0);
  // One input a pass, as a replay gives them: the keys wait for the next pass.
  EXPECT_EQ(host.takeKey(), std::nullopt);
  host.pollPass(display);
  EXPECT_EQ(host.takeKey(), std::string({'\0', char(59)}));
  EXPECT_EQ(host.takeKey(), std::nullopt);
  host.pollPass(display);
  EXPECT_EQ(host.takeKey(), "m");
  EXPECT_TRUE(host.takeBreak());
  EXPECT_FALSE(host.takeBreak());
  host.flushKeys();
  EXPECT_EQ(host.takeKey(), std::nullopt);
}

// Sees what the program takes, in order, as one line each.
struct TakenLog : InputObserver {
  std::vector<std::string> seen;
  void pollPassed(const RawMouse& m) override {
    seen.push_back("pass " + std::to_string(m.buttons) + " " + std::to_string(m.x) + " " + std::to_string(m.y));
  }
  void timerRead() override { seen.push_back("timer"); }
  void animationStepped(double seconds) override { seen.push_back("step " + std::to_string(seconds)); }
  void keyTaken(const std::string& key) override { seen.push_back("key " + key); }
  void breakTaken() override { seen.push_back("break"); }
};

TEST_F(LiveHostTest, AnObserverSeesWhatTheProgramTakesAndNothingElse) {
  TakenLog log;
  host.setInputObserver(&log);
  host.onPump = [](FakeLiveHost& h) {
    h.buttonChanged(1, true, 30, 40);
    h.textTyped("ab");
    h.keyPressed({HostKey::Pause, true});
    h.keyPressed({HostKey::Enter, false, true});  // Alt+Enter: the window's, not the program's
  };
  host.pollPass(display);  // the move to the press
  host.pollPass(display);  // the press
  EXPECT_EQ(host.takeKey(), std::nullopt);
  host.pollPass(display);
  EXPECT_EQ(host.takeKey(), "a");
  host.timerRead(display);
  EXPECT_TRUE(host.takeBreak());
  EXPECT_FALSE(host.takeBreak());
  host.animationStep(display, 0.25);
  host.flushKeys();  // "b" is never taken
  EXPECT_EQ(host.takeKey(), std::nullopt);
  host.setInputObserver(nullptr);
  host.pollPass(display);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"pass 0 30 40", "pass 1 30 40", "pass 1 30 40", "key a", "timer",
                                                "break", "step 0.250000"}));
}

// A click somewhere else: the move, then the press, then the release, a pass each.
TEST_F(LiveHostTest, AQuickClickIsSeenPressedThenReleased) {
  host.onPump = [](FakeLiveHost& h) {
    h.buttonChanged(1, true, 40, 50);
    h.buttonChanged(1, false, 40, 50);
  };
  const std::vector<std::vector<int>> expected = {{0, 40, 50}, {1, 40, 50}, {0, 40, 50}};
  for (const std::vector<int>& seen : expected) {
    host.pollPass(display);
    EXPECT_EQ((std::vector<int>{host.mouse().buttons, host.mouse().x, host.mouse().y}), seen);
  }
}

// A move that comes with a button change and a key that comes with either
// reach the program a pass later, as a replay of its recording gives them.
TEST_F(LiveHostTest, OneInputAPassAsAReplayGivesThem) {
  host.onPump = [](FakeLiveHost& h) {
    h.pointerMoved(10, 10);
  };
  host.pollPass(display);
  host.onPump = [](FakeLiveHost& h) {
    h.buttonChanged(1, true, 12, 10);  // moved on and pressed at once
    h.textTyped("k");
  };
  host.pollPass(display);
  EXPECT_EQ(host.mouse().buttons, 0);
  EXPECT_EQ(host.mouse().x, 12);
  EXPECT_EQ(host.takeKey(), std::nullopt);
  host.pollPass(display);
  EXPECT_EQ(host.mouse().buttons, 1);
  EXPECT_EQ(host.takeKey(), std::nullopt);
  host.pollPass(display);
  EXPECT_EQ(host.takeKey(), "k");
  // A press where the pointer is comes in its own pass, as a key in a pass without input does.
  host.onPump = [](FakeLiveHost& h) { h.buttonChanged(1, false, 12, 10); };
  host.pollPass(display);
  EXPECT_EQ(host.mouse().buttons, 0);
  host.onPump = [](FakeLiveHost& h) { h.textTyped("z"); };
  host.pollPass(display);
  EXPECT_EQ(host.takeKey(), "z");
  // A loop that reads only the keyboard is paced as passes go: a held key comes.
  host.onPump = [](FakeLiveHost& h) {
    h.pointerMoved(20, 20);
    h.textTyped("w");
  };
  host.pollPass(display);
  std::optional<std::string> key;
  for (int i = 0; i <= live_pacing::kKeyReadsBeforeWait && !key; ++i) key = host.takeKey();
  EXPECT_EQ(key, "w");
}

TEST_F(LiveHostTest, AKeyOnlyWaitIsPacedLikeAPollPass) {
  for (int i = 0; i < 100; ++i) EXPECT_EQ(host.takeKey(), std::nullopt);
  EXPECT_GT(host.clock, 0.4);
  EXPECT_GT(host.pumps, 90);
}

TEST_F(LiveHostTest, ClosingEndsTheProgramAtTheNextCall) {
  host.onPump = [](FakeLiveHost& h) { h.closeRequested(); };
  try {
    host.pollPass(display);
    FAIL() << "the pass went on after the close";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_THROW(host.takeKey(), ProgramEnd);
}

TEST_F(LiveHostTest, AGivenStartClockRunsOnAndWrapsAtMidnight) {
  host.setStartClock(86399.5);
  EXPECT_DOUBLE_EQ(host.clockSeconds(), 86399.5);
  host.clock = 1.0;
  EXPECT_NEAR(host.clockSeconds(), 0.5, 1e-9);
}

TEST_F(LiveHostTest, AShortBuildShowsNoProgress) {
  for (int pass = 1; pass <= 7; ++pass) {
    host.buildProgress(pass, 7);
    host.clock += 0.001;
  }
  host.buildProgress(0, 7);
  EXPECT_TRUE(host.progress.empty());
}

// The page's help line speaks of the build from its first pass, still at most
// ten times a second.
TEST_F(LiveHostTest, AHostThatAsksSeesTheFirstPassAtOnce) {
  host.showProgressFromFirstPass();
  for (int pass = 1; pass <= 300; ++pass) {
    host.buildProgress(pass, 300);
    host.clock += 0.001;
  }
  host.buildProgress(0, 300);
  ASSERT_GE(host.progress.size(), 3u);
  EXPECT_EQ(host.progress.front(), std::make_pair(1, 300));
  EXPECT_LE(host.progress.size(), 5u);  // passes 1, 101 and 201, and the end
  EXPECT_EQ(host.progress.back(), std::make_pair(0, 300));
  // A short build's first pass too, each build afresh.
  host.progress.clear();
  host.buildProgress(1, 2);
  host.buildProgress(2, 2);
  host.buildProgress(0, 2);
  host.buildProgress(1, 2);
  EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{1, 2}, {0, 2}, {1, 2}}));
}

TEST_F(LiveHostTest, ALongBuildShowsItsPassAfterHalfASecondAFewTimesASecondThenTakesItDown) {
  const int passes = 3000;
  for (int pass = 1; pass <= passes; ++pass) {
    host.buildProgress(pass, passes);
    host.clock += 0.001;  // 3 s in all
  }
  host.buildProgress(0, passes);
  ASSERT_GE(host.progress.size(), 3u);
  EXPECT_GE(host.progress.front().first, 500);  // not before half a second
  EXPECT_LE(host.progress.front().first, 502);
  EXPECT_EQ(host.progress.front().second, passes);
  EXPECT_LE(host.progress.size(), 27u);  // 2.5 s at most ten a second, and the end
  EXPECT_EQ(host.progress.back(), std::make_pair(0, passes));
  // The next build starts its half second afresh.
  host.progress.clear();
  host.buildProgress(1, 5);
  host.clock += 0.6;
  host.buildProgress(0, 5);
  EXPECT_TRUE(host.progress.empty());
}

// The keyboard pointer through the host: the program reads a mouse and no keys.
TEST_F(LiveHostTest, TheKeyboardPointersKeysReachTheProgramAsAMouseAndItsSpaceIsNoText) {
  auto press = [](HostKey key, bool shift = false) {
    KeyPress p{key};
    p.shift = shift;
    return p;
  };
  host.screenChanged(ScreenKind::Work, {});
  host.onPump = [&](FakeLiveHost& h) {
    h.pointerMoved(70, 250);
    h.keyPressed(press(HostKey::F2));
    h.keyPressed(press(HostKey::Space));
    h.textTyped(" ");
    h.keyPressed(press(HostKey::Right));
    h.keyPressed(press(HostKey::Right));
  };
  // The program gets one change of the mouse a pass: what it sees, pass by
  // pass, is a press where the pointer was, then the drag along the grid.
  std::vector<std::pair<int, int>> seen;  // x and buttons, each change once
  for (int pass = 0; pass < 6; ++pass) {
    host.pollPass(display);
    const std::pair<int, int> now{host.mouse().x, host.mouse().buttons};
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  const std::vector<std::pair<int, int>> drawn = {{70, 0}, {70, 1}, {90, 1}, {110, 1}};
  const std::vector<std::pair<int, int>> drawnAtOnce = {{70, 0}, {70, 1}, {110, 1}};
  EXPECT_TRUE(seen == drawn || seen == drawnAtOnce);
  EXPECT_EQ(host.mouse().y, 250);
  EXPECT_EQ(host.takeKey(), std::nullopt);
  // Space again lets go; F2 ends it, and then a space and the arrows are the program's keys.
  host.onPump = [&](FakeLiveHost& h) {
    h.keyPressed(press(HostKey::Space));
    h.keyPressed(press(HostKey::F2));
    h.keyPressed(press(HostKey::Space));
    h.textTyped(" ");
    h.keyPressed(press(HostKey::Left));
  };
  std::vector<std::string> keys;  // the keys the program reads, a pass at a time
  for (int pass = 0; pass < 6; ++pass) {
    host.pollPass(display);
    while (std::optional<std::string> key = host.takeKey()) keys.push_back(*key);
  }
  EXPECT_EQ(host.mouse().buttons, 0);
  EXPECT_EQ(host.mouse().x, 110);
  EXPECT_EQ(keys, (std::vector<std::string>{" ", std::string({'\0', char(75)})}));
}

}  // namespace

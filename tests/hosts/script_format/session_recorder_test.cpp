#include "hosts/script_format/session_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hosts/live/host_keys.h"
#include "hosts/script/script_host.h"
#include "hosts/script_format/script_parser.h"
#include "platform/program_end.h"
#include "platform/screen.h"

namespace {

// One polling pass of a live session, as the program took it.
struct Pass {
  RawMouse mouse;
  bool shot = false;          // saved while presenting, just before the pass is told
  int timerReads = 0;         // after the pass
  double animationSeconds = 0;
  std::optional<std::string> key;  // taken after the pass
};

struct Recorded {
  std::vector<std::string> lines;
  std::string script() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }
};

Recorded record(const std::vector<Pass>& passes) {
  Recorded out;
  SessionRecorder recorder([&out](const std::string& line) { out.lines.push_back(line); }, 77, 12 * 3600.0);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const Pass& p = passes[i];
    if (p.shot) recorder.shotTaken("pass" + std::to_string(i + 1) + ".png");
    recorder.pollPassed(p.mouse);
    for (int r = 0; r < p.timerReads; ++r) recorder.timerRead();
    if (p.animationSeconds > 0) recorder.animationStepped(p.animationSeconds);
    if (p.key) recorder.keyTaken(*p.key);
  }
  recorder.finish(false);
  return out;
}

// What a replay of the script gives, pass by pass, when the program takes the
// same road (the same timer reads and animation steps after each pass).
struct Replayed {
  std::vector<RawMouse> mouse;
  std::vector<std::optional<std::string>> keys;
  std::vector<std::string> shots;  // "file@pass"
};

Replayed replay(const std::string& script, const std::vector<Pass>& passes) {
  ScriptHost host;
  host.load(script);
  Screen screen;
  Display display{screen, true};
  Replayed out;
  std::size_t pass = 0;
  host.onShot = [&](const std::string& file) { out.shots.push_back(file + "@" + std::to_string(pass)); };
  for (const Pass& p : passes) {
    ++pass;
    host.pollPass(display);
    out.mouse.push_back(host.mouse());
    for (int r = 0; r < p.timerReads; ++r) host.timerRead(display);
    if (p.animationSeconds > 0) host.animationStep(display, p.animationSeconds);
    out.keys.push_back(host.takeKey());
  }
  return out;
}

bool sameMouse(const RawMouse& a, const RawMouse& b) { return a.buttons == b.buttons && a.x == b.x && a.y == b.y; }

// A long session of one change at a time: moves, presses and releases, keys on
// passes without a change, passes that read the timer often (a wait on the
// clock), animation steps, screenshots. Changes come from one pass to twenty apart.
std::vector<Pass> mixedSession() {
  std::mt19937 random(12);
  std::vector<Pass> passes(3000);
  RawMouse mouse;
  int next = 1;
  const char* const keys[] = {"m", " ", "#", "\\", "7", "\r", "\x1b", "\b", "\t"};
  for (std::size_t i = 0; i < passes.size(); ++i) {
    Pass& p = passes[i];
    if (static_cast<int>(i) == next) {
      switch (random() % 4) {
        case 0: mouse.x = static_cast<int>(random() % 640); break;
        case 1: mouse.y = static_cast<int>(random() % 480); break;
        case 2: mouse.buttons = mouse.buttons ? 0 : 1 + static_cast<int>(random() % 3); break;
        default: p.key = keys[random() % std::size(keys)]; break;
      }
      next += 1 + static_cast<int>(random() % 20);
    }
    p.mouse = mouse;
    if (i % 97 < 30) p.timerReads = static_cast<int>(random() % 60);
    if (i % 211 < 10) p.animationSeconds = 0.0137;
    p.shot = i % 500 == 499;
  }
  return passes;
}

TEST(SessionRecorder, AReplayMeetsEveryInputAtThePassTheProgramTookIt) {
  const std::vector<Pass> passes = mixedSession();
  const Recorded recorded = record(passes);
  const Replayed replayed = replay(recorded.script(), passes);
  ASSERT_EQ(replayed.mouse.size(), passes.size());
  for (std::size_t i = 0; i < passes.size(); ++i) {
    ASSERT_TRUE(sameMouse(replayed.mouse[i], passes[i].mouse)) << "pass " << i + 1;
    ASSERT_EQ(replayed.keys[i], passes[i].key) << "pass " << i + 1;
  }
  std::vector<std::string> shots;
  for (std::size_t i = 0; i < passes.size(); ++i)
    if (passes[i].shot) shots.push_back("pass" + std::to_string(i + 1) + ".png@" + std::to_string(i + 1));
  EXPECT_EQ(replayed.shots, shots);
}

TEST(SessionRecorder, AMoveAndAPressInOnePassComeOnePassApartAndTheNextInputIsOnTime) {
  std::vector<Pass> passes(30);
  for (std::size_t i = 9; i < passes.size(); ++i) passes[i].mouse = RawMouse{1, 100, 50};
  for (std::size_t i = 19; i < passes.size(); ++i) passes[i].mouse = RawMouse{0, 100, 50};
  const Replayed replayed = replay(record(passes).script(), passes);
  EXPECT_TRUE(sameMouse(replayed.mouse[9], RawMouse{0, 100, 50}));
  EXPECT_TRUE(sameMouse(replayed.mouse[10], RawMouse{1, 100, 50}));
  EXPECT_TRUE(sameMouse(replayed.mouse[18], RawMouse{1, 100, 50}));
  EXPECT_TRUE(sameMouse(replayed.mouse[19], RawMouse{0, 100, 50}));
}

TEST(SessionRecorder, TheFirstLineNamesTheSeedAndTheClockAndTheEndSaysHowItEnded) {
  for (bool ended : {true, false}) {
    std::vector<std::string> lines;
    SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 5060712,
                             14 * 3600.0 + 3 * 60 + 27.45);
    // To the hundredth: the replayed clock turns its seconds where the window's did.
    EXPECT_EQ(lines.at(0), "# zorvatika-replay --seed 5060712 --clock 14:03:27.45");
    const ScriptStart start = parseScriptStart(Recorded{lines}.script());
    EXPECT_EQ(start.seed, 5060712u);
    EXPECT_NEAR(start.clock.value(), 14 * 3600.0 + 3 * 60 + 27.45, 1e-9);
    for (int i = 0; i < 100; ++i) recorder.pollPassed(RawMouse{});
    recorder.finish(ended);
    const std::size_t count = lines.size();
    recorder.finish(!ended);
    recorder.pollPassed(RawMouse{1, 5, 5});
    recorder.keyTaken("x");
    EXPECT_EQ(lines.size(), count) << "lines after the end";
    // 99 passes after the first one, at which the replay reads the script; then
    // a margin for the end, or one more pass to take the latest one whole.
    if (ended) {
      EXPECT_EQ(lines.at(count - 2), "wait 1.495");
      EXPECT_EQ(lines.at(count - 1), "expect-exit");
    } else {
      EXPECT_EQ(lines.at(count - 2), "wait 0.500");
      EXPECT_EQ(lines.at(count - 1).front(), '#');
    }
    EXPECT_NO_THROW(parseScript(Recorded{lines}.script()));
  }
}

// How many passes a replay of the script makes before the script runs out, with
// the same timer reads after each pass as `passes`.
std::size_t passesReplayed(const std::string& script, const std::vector<Pass>& passes) {
  ScriptHost host;
  host.load(script);
  Screen screen;
  Display display{screen, true};
  std::size_t done = 0;
  try {
    for (const Pass& p : passes) {
      host.pollPass(display);
      ++done;
      for (int r = 0; r < p.timerReads; ++r) host.timerRead(display);
    }
  } catch (const ProgramEnd&) {
  }
  return done;
}

// Inputs seconds apart, with the timer read often in between: a wait comes at
// least every second while nothing happens, so a recording cut off by a kill at
// any moment replays to within a second of the cut, and the replay still meets
// every input at its pass.
TEST(SessionRecorder, IdleTimeIsWrittenAsItPassesAndTheReplayStaysOnTime) {
  std::vector<Pass> passes(2400);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    passes[i].mouse = RawMouse{0, i < 700 ? 10 : i < 1900 ? 300 : 20, 40};
    passes[i].timerReads = i % 13 == 0 ? 25 : 0;
  }
  passes[1200].key = "v";

  std::vector<std::string> lines;
  SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 3, 0);
  std::vector<double> elapsed;     // the replay's clock at each pass
  std::vector<std::size_t> cutAt;  // the lines written by the end of each pass
  double clock = 0;
  for (const Pass& p : passes) {
    recorder.pollPassed(p.mouse);
    clock += VirtualClock::kPassSeconds;
    elapsed.push_back(clock);
    for (int r = 0; r < p.timerReads; ++r) recorder.timerRead();
    clock += std::max(0, p.timerReads - VirtualClock::kFreeTimerReads) * VirtualClock::kTimerReadSeconds;
    if (p.key) recorder.keyTaken(*p.key);
    cutAt.push_back(lines.size());
  }
  ASSERT_GT(clock, 14.0);
  for (std::size_t cut = 100; cut < passes.size(); cut += 100) {
    const std::vector<std::string> kept(lines.begin(), lines.begin() + static_cast<long>(cutAt[cut]));
    const std::size_t reached = passesReplayed(Recorded{kept}.script(), passes);
    ASSERT_GE(reached, 1u);
    EXPECT_LE(elapsed[cut] - elapsed[reached - 1], 1.0 + 0.03) << "cut after pass " << cut + 1;
  }

  recorder.finish(false);
  const Replayed replayed = replay(Recorded{lines}.script(), passes);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    ASSERT_TRUE(sameMouse(replayed.mouse[i], passes[i].mouse)) << "pass " << i + 1;
    ASSERT_EQ(replayed.keys[i], passes[i].key) << "pass " << i + 1;
  }
}

// A screenshot saved inside a build names the build's pass; the replay's host
// takes it as that pass of its build starts, not at the pass after the build.
TEST(SessionRecorder, AShotInsideABuildIsReplayedAtTheSamePassOfTheBuild) {
  std::vector<std::string> lines;
  SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 3, 0);
  for (int i = 0; i < 10; ++i) recorder.pollPassed(RawMouse{});
  recorder.keyTaken("v");
  for (int pass = 1; pass <= 40; ++pass) {
    recorder.buildPassStarted(pass);
    if (pass == 27) recorder.shotTaken("inside.png");
  }
  recorder.buildPassStarted(0);
  recorder.pollPassed(RawMouse{});
  recorder.shotTaken("after.png");
  recorder.pollPassed(RawMouse{});
  recorder.finish(false);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "shot inside.png pass 27"), lines.end());

  ScriptHost host;
  host.load(Recorded{lines}.script());
  Screen screen;
  Display display{screen, true};
  std::vector<std::string> shots;
  int buildPass = -1;
  host.onShot = [&](const std::string& file) { shots.push_back(file + "@" + std::to_string(buildPass)); };
  for (int i = 0; i < 10; ++i) host.pollPass(display);
  ASSERT_EQ(host.takeKey(), "v");
  for (buildPass = 1; buildPass <= 40; ++buildPass) host.buildProgress(buildPass, 40);
  buildPass = 0;
  host.buildProgress(0, 40);
  host.pollPass(display);
  host.pollPass(display);
  EXPECT_EQ(shots, (std::vector<std::string>{"inside.png@27", "after.png@0"}));
}

TEST(SessionRecorder, EveryKeyALiveHostGivesIsReplayedAsTheSameKey) {
  std::vector<std::string> keys;
  for (int k = static_cast<int>(HostKey::Enter); k <= static_cast<int>(HostKey::Delete); ++k) {
    KeyResult result = mapKey(KeyPress{static_cast<HostKey>(k)});
    if (result.kind == KeyResult::Key) keys.push_back(result.key);
  }
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  keysFromText(printable.c_str(), [&keys](std::string key) { keys.push_back(key); });
  ASSERT_EQ(keys.size(), 26u + 95u);  // the named keys and the printable characters

  std::vector<std::string> lines;
  SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 1, 0);
  for (const std::string& key : keys) {
    recorder.pollPassed(RawMouse{});
    recorder.keyTaken(key);
  }
  recorder.pollPassed(RawMouse{});
  recorder.breakTaken();
  std::vector<std::string> replayed;
  int breaks = 0;
  for (const ScriptCommand& c : parseScript(Recorded{lines}.script())) {
    for (std::size_t i = 0; i < c.stepCount(); ++i) {
      const ScriptCommand step = c.step(i);
      if (step.kind == ScriptCommand::Kind::Key) replayed.push_back(step.text);
      if (step.kind == ScriptCommand::Kind::Break) ++breaks;
    }
  }
  EXPECT_EQ(replayed, keys);
  EXPECT_EQ(breaks, 1);
}

}  // namespace

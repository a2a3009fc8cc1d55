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

// `replayTimerReads`: the timer reads the replayed program makes after each
// pass, where they differ from the live ones (-1: the same).
Replayed replay(const std::string& script, const std::vector<Pass>& passes, int replayTimerReads = -1) {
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
    const int reads = replayTimerReads >= 0 && p.timerReads > 0 ? replayTimerReads : p.timerReads;
    for (int r = 0; r < reads; ++r) host.timerRead(display);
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

// While the program waits on the clock between passes (the shimmer of the
// colours), the live clock and the replay's move at other rates: the live
// program reads the timer dozens of times a pass, the replayed one far fewer.
// Its waits then count passes, so shots taken there, and the inputs after
// them, land on the very pass (the same palette) in the replay.
TEST(SessionRecorder, ShotsAndInputsWhereTheProgramWaitsOnTheClockLandOnTheirPass) {
  std::mt19937 random(5);
  std::vector<Pass> passes(1400);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    Pass& p = passes[i];
    const bool waitingOnClock = i >= 100 && i < 1200;
    if (waitingOnClock) p.timerReads = 3 + static_cast<int>(random() % 60);
    p.shot = i == 350 || i == 351 || i == 777 || i == 1150;
    p.mouse = RawMouse{i >= 1199 && i < 1203 ? 1 : 0, 200, 200};
  }
  passes[99].key = "v";
  passes[1300].key = "m";
  const Recorded recorded = record(passes);
  EXPECT_NE(std::find_if(recorded.lines.begin(), recorded.lines.end(),
                         [](const std::string& l) { return l.ends_with(" passes"); }),
            recorded.lines.end());
  EXPECT_NE(std::find(recorded.lines.begin(), recorded.lines.end(), "shot pass351.png"), recorded.lines.end());
  for (int replayReads : {1, 2, 25}) {
    const Replayed replayed = replay(recorded.script(), passes, replayReads);
    ASSERT_EQ(replayed.mouse.size(), passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
      ASSERT_TRUE(sameMouse(replayed.mouse[i], passes[i].mouse)) << "pass " << i + 1 << ", " << replayReads;
      ASSERT_EQ(replayed.keys[i], passes[i].key) << "pass " << i + 1 << ", " << replayReads;
    }
    EXPECT_EQ(replayed.shots, (std::vector<std::string>{"pass351.png@351", "pass352.png@352", "pass778.png@778",
                                                        "pass1151.png@1151"}))
        << replayReads << " timer reads a pass";
  }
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

// English is named after the clock, and read back; Lithuanian, the default, goes unsaid.
TEST(SessionRecorder, TheFirstLineNamesAnEnglishProgram) {
  for (Language language : {Language::English, Language::Lithuanian}) {
    std::vector<std::string> lines;
    SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 9, 3600.0, language);
    const bool english = language == Language::English;
    EXPECT_EQ(lines.at(0), english ? "# zorvatika-replay --seed 9 --clock 01:00:00.00 --lang en"
                                   : "# zorvatika-replay --seed 9 --clock 01:00:00.00");
    const ScriptStart start = parseScriptStart(Recorded{lines}.script());
    EXPECT_EQ(start.seed, 9u);
    EXPECT_EQ(start.language, english ? std::optional<Language>(Language::English) : std::nullopt);
  }
}

TEST(SessionRecorder, TheFirstLineNamesTheSeedAndTheClockAndTheEndSaysHowItEnded) {
  for (bool ended : {true, false}) {
    std::vector<std::string> lines;
    SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 5060712,
                             14 * 3600.0 + 3 * 60 + 27.45);
    // To the hundredth: the replayed clock turns its seconds where the window's did.
    EXPECT_EQ(lines.at(0), "# zorvatika-replay --seed 5060712 --clock 14:03:27.45");
    EXPECT_EQ(lines.at(1), "# A session in the Zorvatika window, as a script for zorvatika-replay.");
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

// The program waiting on the clock alone (no polling pass) for longer than a
// script's wait may be: the time goes in several waits, and the script reads.
TEST(SessionRecorder, AWaitLongerThanALineMayBeGoesInSeveralLines) {
  std::vector<std::string> lines;
  SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 3, 0);
  recorder.pollPassed(RawMouse{});
  for (int i = 0; i < 5000; ++i) recorder.animationStepped(1.5);
  recorder.pollPassed(RawMouse{0, 10, 10});
  recorder.finish(false);
  std::vector<ScriptCommand> script;
  ASSERT_NO_THROW(script = parseScript(Recorded{lines}.script()));
  double waited = 0;
  int waits = 0;
  for (const ScriptCommand& c : script) {
    if (c.kind != ScriptCommand::Kind::Wait) continue;
    waited += c.seconds;
    ++waits;
  }
  EXPECT_GE(waits, 3);
  EXPECT_NEAR(waited, 7500.0, 0.1);
}

// Runs a command of `builds` builds of 40 passes (one for each contour vector,
// no polling pass between them) on the replay's host, after 10 polling
// passes and the key that starts them; the shots taken, as FILE@BUILD.PASS.
std::vector<std::string> replayBuilds(const std::string& script, int builds,
                                      std::vector<std::string>* unplaced = nullptr) {
  ScriptHost host;
  host.load(script);
  Screen screen;
  Display display{screen, true};
  std::vector<std::string> shots;
  std::string moment = "0";
  host.onShot = [&](const std::string& file) { shots.push_back(file + "@" + moment); };
  if (unplaced) host.onUnplacedShot = [&](const ScriptCommand& c) { unplaced->push_back(c.text); };
  for (int i = 0; i < 10; ++i) host.pollPass(display);
  EXPECT_EQ(host.takeKey(), "v");
  for (int build = 1; build <= builds; ++build) {
    for (int pass = 1; pass <= 40; ++pass) {
      moment = std::to_string(build) + "." + std::to_string(pass);
      host.buildProgress(pass, 40);
    }
    moment = "0";
    host.buildProgress(0, 40);
  }
  host.pollPass(display);
  host.pollPass(display);
  host.finish();
  return shots;
}

// A screenshot saved inside a build names the build (the contour vector's) and
// its pass; the replay's host takes it as that pass of that build starts, not
// at the same pass of the first build, nor at the pass after the builds.
TEST(SessionRecorder, AShotInsideABuildIsReplayedAtTheSamePassOfTheSameBuild) {
  std::vector<std::string> lines;
  SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 3, 0);
  for (int i = 0; i < 10; ++i) recorder.pollPassed(RawMouse{});
  recorder.keyTaken("v");
  for (int build = 1; build <= 3; ++build) {
    for (int pass = 1; pass <= 40; ++pass) {
      recorder.buildPassStarted(pass);
      if (build == 2 && pass == 27) recorder.shotTaken("second.png");
      if (build == 3 && pass == 5) recorder.shotTaken("third.png");
    }
    recorder.buildPassStarted(0);
  }
  recorder.pollPassed(RawMouse{});
  recorder.shotTaken("after.png");
  recorder.pollPassed(RawMouse{});
  recorder.finish(false);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "shot second.png build 2 pass 27"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "shot third.png build 3 pass 5"), lines.end());
  EXPECT_EQ(replayBuilds(Recorded{lines}.script(), 3),
            (std::vector<std::string>{"second.png@2.27", "third.png@3.5", "after.png@0"}));
}

// Sessions recorded before builds were named say "pass N": the first build's.
// A shot no build reaches is refused, not taken elsewhere.
TEST(SessionRecorder, OldShotLinesAreOfTheFirstBuildAndUnplacedShotsAreSaid) {
  const std::string start = "type v\n", end = "wait 1\n";
  EXPECT_EQ(replayBuilds("wait 0.045\n" + start + "shot old.png pass 27\n" + end, 3),
            (std::vector<std::string>{"old.png@1.27"}));
  for (const char* line : {"shot far.png build 4 pass 1\n", "shot deep.png build 2 pass 41\n"}) {
    std::vector<std::string> unplaced;
    replayBuilds("wait 0.045\n" + start + line + end, 3, &unplaced);
    EXPECT_EQ(unplaced.size(), 1u) << line;
  }
}

// A drawing saved (Ctrl+F6, Save drawing) is an svg line, placed as a shot's is.
TEST(SessionRecorder, ADrawingIsAnSvgLineReplayedWhereItWasSaved) {
  std::vector<std::string> lines;
  SessionRecorder recorder([&lines](const std::string& line) { lines.push_back(line); }, 3, 0);
  for (int i = 0; i < 5; ++i) recorder.pollPassed(RawMouse{});
  recorder.keyTaken("v");
  for (int pass = 1; pass <= 9; ++pass) {
    recorder.buildPassStarted(pass);
    if (pass == 4) recorder.drawingTaken("inside.svg", DrawingOptions{true, Paper::A4});
  }
  recorder.buildPassStarted(0);
  recorder.pollPassed(RawMouse{});
  recorder.drawingTaken("after.svg");
  recorder.shotTaken("after.png");
  recorder.pollPassed(RawMouse{});
  recorder.finish(false);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "svg inside.svg pens one paper a4 build 1 pass 4"), lines.end());
  const auto after = std::find(lines.begin(), lines.end(), "svg after.svg");
  ASSERT_NE(after, lines.end());
  EXPECT_EQ(*std::next(after), "shot after.png");

  ScriptHost host;
  host.load(Recorded{lines}.script());
  Screen screen;
  Display display{screen, true};
  std::vector<std::string> saved;
  int buildPass = -1;
  host.onShot = [&](const std::string& file) { saved.push_back(file + "@" + std::to_string(buildPass)); };
  host.onSvg = [&](const std::string& file, const DrawingOptions& options) {
    saved.push_back(file + "@" + std::to_string(buildPass) + (options.onePen ? " one" : "") + " " +
                    std::string(paperName(options.paper)));
  };
  for (int i = 0; i < 5; ++i) host.pollPass(display);
  ASSERT_EQ(host.takeKey(), "v");
  for (buildPass = 1; buildPass <= 9; ++buildPass) host.buildProgress(buildPass, 9);
  buildPass = 0;
  host.buildProgress(0, 9);
  host.pollPass(display);
  host.pollPass(display);
  EXPECT_EQ(saved, (std::vector<std::string>{"inside.svg@4 one a4", "after.svg@0 screen", "after.png@0"}));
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

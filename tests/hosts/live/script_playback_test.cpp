#include "hosts/live/script_playback.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/live/live_host.h"
#include "hosts/script/script_host.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/opened_file.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "tests/support/playing_host.h"
#include "tests/support/screen_checks.h"

namespace {

// The Koch curve on the start's contour with four iterations, as a drawing's recipe.
std::string kochRecipe() {
  Drawing::Figure figure;
  figure.element = {{70, 250, 150, 250}, {150, 250, 190, 190}, {190, 190, 230, 250}, {230, 250, 310, 250}};
  figure.contour = {{80, 440, 580, 50}};
  figure.iterations = 4;
  return recipeScript(figure);
}

// As the replay tool shows it.
Pixels replayedScreen(const std::string& script, uint64_t seed, double clock) {
  ScriptHost::Options options;
  options.startClock = clock;
  options.limits = ScriptCursor::replayLimits();
  ScriptHost host(options);
  host.load(script);
  Services sv(host);
  sv.fixSeed(seed);
  Program p(sv);
  runProgram(p);
  return copyScreen(sv.screen());
}

}  // namespace

TEST(ScriptPlayback, ALiveHostShowsTheScreenTheReplayShowsAndNeverSleepsWhilePlaying) {
  const std::string recipe = kochRecipe();
  OpenedFile opened;
  opened.script = recipe;
  constexpr double kClock = 9 * 3600.0;
  PlayingHost host;
  host.play(openedInput(opened), kClock);
  Services sv(host);
  sv.fixSeed(5);
  Program p(sv);
  runProgram(p);
  EXPECT_EQ(copyScreen(sv.screen()), replayedScreen(recipe, 5, kClock));
  EXPECT_EQ(host.sleepsWhilePlaying, 0);
  EXPECT_FALSE(host.playing());
  // The clock goes on from the played one, in the host's own time: no jump back to the start.
  ASSERT_FALSE(host.clockAfter.empty());
  EXPECT_GT(host.clockAfter.front(), kClock + 1.0);
  EXPECT_LT(host.clockAfter.front(), kClock + 60.0);
}

namespace {

// What a host gives the program after each polling pass.
struct Seen {
  uint64_t pass;
  int buttons, x, y;
  std::string key;
  double clock;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* out) {
  *out << "pass " << s.pass << ": buttons " << s.buttons << " at " << s.x << "," << s.y << " keys '" << s.key
       << "' clock " << s.clock;
}

// Polling passes with `timerReads` timer reads after each, as the shimmer's
// frame wait makes them, until the host ends the program or `stillGoing` says no.
std::vector<Seen> drive(Host& host, int timerReads, const std::function<bool()>& stillGoing) {
  Screen screen;
  const Display display{screen, false};
  std::vector<Seen> seen;
  try {
    for (uint64_t pass = 1; stillGoing(); ++pass) {
      host.pollPass(display);
      const RawMouse m = host.mouse();
      std::string keys;
      while (std::optional<std::string> key = host.takeKey()) keys += *key;
      seen.push_back(Seen{pass, m.buttons, m.x, m.y, keys, host.clockSeconds()});
      for (int i = 0; i < timerReads; ++i) host.timerRead(display);
    }
  } catch (const ProgramEnd&) {
  }
  return seen;
}

// Only the passes where something came, and the last one.
std::vector<Seen> changes(const std::vector<Seen>& all) {
  std::vector<Seen> kept;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool moved = i == 0 || all[i].buttons != all[i - 1].buttons || all[i].x != all[i - 1].x ||
                       all[i].y != all[i - 1].y;
    if (moved || !all[i].key.empty() || i + 1 == all.size()) kept.push_back(all[i]);
  }
  return kept;
}

}  // namespace

// The replay tool and a live host walk a script alike: each step at the same
// pass, on the same clock, whatever the program does between passes.
TEST(ScriptPlayback, ALiveHostGivesEveryStepAtTheReplaysPassAndClock) {
  const struct {
    const char* name;
    const char* script;
    int timerReads;
  } cases[] = {
      {"passes while the clock is read", "move 5 5\nwait 100 passes\nmove 6 6\nwait 7 passes\ntype ab\n", 50},
      {"seconds while the clock is read", "click 9 9\nwait 0.5\nkey esc\nwait 0.02\nmove 1 2\n", 50},
      {"a drag and waits, no clock reads", "drag 10 10 30 12\nwait 0.02\nwait 3 passes\ntype q\n", 0},
      // An hour's waits after a minute without input are skipped, in both.
      {"idle hours", "drag 1 1 9 1\nwait 3600\nwait 3600\nwait 3600\ndrag 2 2 8 2\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr double kClock = 10 * 3600.0;
    ScriptHost::Options options;
    options.startClock = kClock;
    options.limits = ScriptCursor::replayLimits();
    ScriptHost replay(options);
    replay.load(c.script);
    const std::vector<Seen> replayed = drive(replay, c.timerReads, [] { return true; });

    PlayingHost live;
    live.play(parseScript(c.script), kClock);
    // The replay ends the program at the pass after the last step, where the
    // live playback has handed the program to the person.
    std::vector<Seen> played = drive(live, c.timerReads, [&live] { return live.playing(); });
    ASSERT_FALSE(replayed.empty());
    ASSERT_EQ(played.size(), replayed.size());
    // From the hand-over on, the live clock is the person's.
    played.back().clock = replayed.back().clock;
    EXPECT_EQ(changes(played), changes(replayed));
  }
}

// Half a day of waits between two vectors: the idle points and the clock come
// out where the replay tool has them, and the menu opened after is the same.
TEST(ScriptPlayback, AfterHoursOfWaitsTheLiveScreenIsTheReplays) {
  std::string script = "wait 0.5\ndrag 73 253 153 253\n";
  for (int i = 0; i < 12; ++i) script += "wait 3600\n";
  script += "drag 153 253 193 193\nwait 0.7\ntype m\nwait 0.3\n";
  OpenedFile opened;
  opened.script = script;
  constexpr double kClock = 8 * 3600.0;
  PlayingHost host;
  host.setStartClock(kClock);
  host.play(openedInput(opened), kClock);
  Services sv(host);
  sv.fixSeed(9);
  Program p(sv);
  runProgram(p);
  EXPECT_EQ(copyScreen(sv.screen()), replayedScreen(script, 9, kClock));
}

// The example of the hours: the live host plays it in about a minute's passes, not three hours'.
TEST(ScriptPlayback, IdleHoursInAnOpenedFilePlayInAMinutesPasses) {
  PlayingHost live;
  live.play(parseScript("drag 1 1 9 1\nwait 3600\nwait 3600\nwait 3600\ndrag 2 2 8 2\n"), 0);
  const std::vector<Seen> played = drive(live, 0, [&live] { return live.playing(); });
  EXPECT_LT(played.size(), 61 / VirtualClock::kPassSeconds);
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().x, 8);
  // The program sees the hours go by all the same.
  EXPECT_GE(played.back().clock, 3 * 3600.0);
}

// A key or a click of the person stops the playing where it is and says so;
// the key or press itself is not the program's. A break still goes through.
TEST(ScriptPlayback, APersonsKeyOrClickStopsThePlayingAndIsNotTheProgramsOwn) {
  const struct {
    const char* name;
    std::function<void(PlayingHost&)> act;
    bool stops;
  } cases[] = {
      {"a typed key", [](PlayingHost& h) { h.textTyped("m"); }, true},
      {"Esc", [](PlayingHost& h) { h.keyPressed(KeyPress{HostKey::Escape}); }, true},
      {"a click", [](PlayingHost& h) { h.buttonChanged(1, true, 300, 200); }, true},
      {"a key the keyboard gives no character for", [](PlayingHost& h) { h.textTyped("\x01"); }, false},
      {"a break", [](PlayingHost& h) { h.keyPressed(KeyPress{HostKey::Pause, true}); }, false},
  };
  Screen screen;
  const Display display{screen, false};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayingHost host;
    host.play(parseScript("move 40 40\nwait 1\ntype xyz\n"), 0, "all played");
    host.pollPass(display);
    c.act(host);
    host.pollPass(display);
    EXPECT_EQ(host.playing(), !c.stops);
    EXPECT_FALSE(host.takeKey().has_value());
    EXPECT_EQ(host.mouse().buttons, 0);
    EXPECT_EQ(host.mouse().x, 40);  // the pointer stays where the playing left it
    if (c.stops) {
      ASSERT_EQ(host.told.size(), 1u);
      EXPECT_EQ(host.told[0], "Playing stopped at your key or click: the program is yours from here.");
    } else {
      EXPECT_TRUE(host.told.empty());
    }
  }
}

TEST(ScriptPlayback, APlaybackPlayedToItsEndTellsItsNoteAndAnOpenedFileEndsIt) {
  Screen screen;
  const Display display{screen, false};
  PlayingHost host;
  host.play(parseScript("move 40 40\nwait 0.02\n"), 0, "all played");
  while (host.playing()) host.pollPass(display);
  EXPECT_EQ(host.told, std::vector<std::string>{"all played"});

  OpenedFile opened;
  opened.script = kochRecipe();
  PlayingHost again;
  again.play(openedInput(opened), 0);
  again.whilePlaying = [](PlayingHost& h) { h.openRequested(LiveHost::Opened{OpenedFile{}, "next.svg"}); };
  Services sv2(again);
  Program p2(sv2);
  EXPECT_THROW(runProgram(p2), LiveHost::OpenRequest);
  const std::optional<LiveHost::Opened> next = again.takeOpen();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->name, "next.svg");
  EXPECT_FALSE(again.takeOpen().has_value());
}

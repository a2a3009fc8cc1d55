#include "hosts/live/script_playback.h"

#include <gtest/gtest.h>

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
#include "tests/support/screen_checks.h"

namespace {

// A live host whose clock moves a little at each look and as far as it
// sleeps; once the playback is over it closes at its third pump.
class PlayingHost : public LiveHost {
 public:
  mutable double clock = 100;
  int pumpsWhilePlaying = 0;
  int sleepsWhilePlaying = 0;
  int pumpsAfter = 0;
  std::vector<double> clockAfter;  // clockSeconds() at the pumps after the playback
  std::function<void(PlayingHost&)> whilePlaying;  // at the playback's 20th pump

  void programEnded(const Display&, int) override {}
  using LiveHost::closeRequested;
  using LiveHost::openRequested;
  using LiveHost::keyPressed;
  using LiveHost::textTyped;

 protected:
  double now() const override { return clock += 1e-3; }
  void sleepUntil(double when) override {
    if (playing()) ++sleepsWhilePlaying;
    if (when > clock) clock = when;
  }
  void pumpEvents() override {
    if (playing()) {
      if (++pumpsWhilePlaying == 20 && whilePlaying) whilePlaying(*this);
      return;
    }
    clockAfter.push_back(clockSeconds());
    if (++pumpsAfter >= 3) closeRequested();
  }
  bool present(const Display&) override { return true; }
};

// The Koch curve on the start's contour with four iterations, as a drawing's recipe.
std::string kochRecipe() {
  Drawing::Figure figure;
  figure.element = {{70, 250, 150, 250}, {150, 250, 190, 190}, {190, 190, 230, 250}, {230, 250, 310, 250}};
  figure.contour = {{80, 440, 580, 50}};
  figure.iterations = 4;
  return recipeScript(figure);
}

Pixels replayedScreen(const std::string& script, uint64_t seed, double clock) {
  ScriptHost::Options options;
  options.startClock = clock;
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

TEST(ScriptPlayback, WaitsRunOnTheReplaysClockAndStepsComeOneAPass) {
  ScriptPlayback playback(parseScript("drag 10 10 20 10\nwait 0.02\ntype ab\n"), 0);
  std::vector<ScriptCommand::Kind> kinds;
  int idle = 0;
  while (!playback.done()) {
    if (std::optional<ScriptCommand> step = playback.pass())
      kinds.push_back(step->kind);
    else
      ++idle;
  }
  using Kind = ScriptCommand::Kind;
  // The drag: press at the start, moves of at most 4 pixels, release at the end.
  const std::vector<Kind> expected = {Kind::Move, Kind::Press, Kind::Move, Kind::Move, Kind::Move,
                                      Kind::Release, Kind::Key, Kind::Key};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(playback.mouse().x, 20);
  EXPECT_EQ(playback.mouse().buttons, 0);
  // 20 ms at 5 ms a pass, counted from the pass after the release: that pass
  // and three more hold the keys back, as in the replay tool.
  EXPECT_EQ(idle, 4);
}

TEST(ScriptPlayback, ThePersonsTypingWaitsForTheEndAndAnOpenedFileEndsThePlayback) {
  OpenedFile opened;
  opened.script = kochRecipe();
  PlayingHost host;
  host.play(openedInput(opened), 0);
  // Typed during the playback: the menu or the quit question would show.
  host.whilePlaying = [](PlayingHost& h) {
    h.textTyped("m");
    h.keyPressed(KeyPress{HostKey::Escape});
  };
  Services sv(host);
  Program p(sv);
  runProgram(p);
  ASSERT_GE(host.pumpsWhilePlaying, 20);
  EXPECT_EQ(copyScreen(sv.screen()), replayedScreen(opened.script, 1, 0));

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

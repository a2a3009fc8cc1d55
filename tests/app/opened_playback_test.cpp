#include "app/opened_playback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"
#include "tests/support/playing_host.h"
#include "tests/support/screen_checks.h"

namespace {

constexpr double kClock = 10 * 3600.0;
const std::string kStart = "# zorvatika-replay --seed 3 --clock 10:00:00.00\n";
const std::string kDrawn = "wait 0.5\ndrag 70 250 150 250\nwait 0.3\n";

Pixels replayedScreen(const std::string& script) {
  ScriptHost::Options options;
  options.startClock = kClock;
  ScriptHost host(options);
  host.load(script);
  Services sv(host);
  sv.fixSeed(3);
  Program p(sv);
  runProgram(p);
  return copyScreen(sv.screen());
}

}  // namespace

// A session whose input ends the program plays at a live host up to the step
// that would end it, and stays there saying so; one that does not plays whole.
TEST(OpenedPlayback, ASessionThatQuitStaysAtItsQuitQuestion) {
  const struct {
    const char* name;
    std::string ending;  // after the drawing
    std::string shown;   // the replay that shows the screen the live host stays at (none: it moves on)
    bool cut;
  } cases[] = {
      {"Esc and Yes", "key esc\nwait 0.5\ntype t\nwait 3\n", "key esc\nwait 0.5\n", true},
      {"a break and a key", "key ctrl-break\nwait 0.5\ntype x\nwait 1\n", "key ctrl-break\nwait 0.5\n", true},
      {"Esc and No", "key esc\nwait 0.5\ntype n\nwait 1\n", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OpenedFile file = scriptToOpen(kStart + kDrawn + c.ending);
    ASSERT_TRUE(file.opened()) << file.refusal;
    const FreshStart start = freshStart({{}, Language::Lithuanian, &file, nullptr, false});
    EXPECT_EQ(inputUpToTheEnd(start).cut, c.cut);

    PlayingHost host;
    host.setStartClock(*start.clock);
    Services sv(host);
    sv.fixSeed(*start.seed);
    playOpened(host, start);
    Program p(sv);
    p.language = start.language;
    runProgram(p);
    EXPECT_GE(host.pumpsAfter, 3);  // the person had the program, until it closed
    if (!c.shown.empty()) {
      EXPECT_EQ(copyScreen(sv.screen()), replayedScreen(kDrawn + c.shown));
    }
    const std::vector<std::string> said =
        c.cut ? std::vector<std::string>{"Played up to where the session quit; the program stays there."}
              : std::vector<std::string>{};
    EXPECT_EQ(host.told, said);
  }
}

#include "ui/screen_help.h"

#include "ui/menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"

namespace {

// The scripted host, noting each screen the program says it has up.
class WatchingHost : public ScriptHost {
 public:
  void screenChanged(ScreenKind kind, const ScreenHelp&) override { seen.push_back(kind); }
  std::vector<ScreenKind> seen;
};

std::vector<ScreenKind> screensOf(const char* script) {
  WatchingHost host;
  host.load(script);
  Services services(host);
  services.fixSeed(1);
  Program program(services);
  runProgramToEnd(program);
  return host.seen;
}

using K = ScreenKind;

TEST(ScreenSignal, TheProgramNamesEachScreenAsItComesUpAndTheOneBeforeAsItComesBack) {
  const std::vector<ScreenKind> seen = screensOf(
      "wait 0.5\n"
      // The rules: the question, the number entry, then back through the pull-down.
      "type m\nwait 0.2\ntype y\nwait 0.3\ntype t\nwait 0.2\ntype 5\\r\nwait 0.3\n"
      // The contour editor, left with the right button.
      "type m\nwait 0.2\ntype d\nwait 0.3\nclick 300 300 right\nwait 0.3\n"
      // The about box, the quit question answered No.
      "type m\nwait 0.2\ntype a\nwait 0.3\ntype x\nwait 0.2\ntype \\e\nwait 0.2\ntype n\nwait 0.2\n");
  // The pull-down is closed before its choice runs.
  const std::vector<ScreenKind> expected = {
      K::Work, K::PullDown, K::Work, K::RulesQuestion, K::NumberEntry, K::RulesQuestion, K::Work,
      K::PullDown, K::Work, K::ContourEditor, K::Work,
      K::PullDown, K::Work, K::About, K::Work, K::YesNo, K::Work};
  EXPECT_EQ(seen, expected);
}

TEST(ScreenSignal, ABuildShowsTheFractalThenItsShimmerAndABreakIsNamed) {
  const std::vector<ScreenKind> seen = screensOf(
      "wait 0.5\ndrag 30 250 90 250\ndrag 90 250 130 190\n"
      "type m\nwait 0.2\ntype v\nwait 0.5\nclick 300 300\nwait 0.5\nclick 300 300\nwait 0.5\n"
      "key ctrl-break\nwait 0.2\n");
  const std::vector<ScreenKind> expected = {K::Work, K::PullDown, K::Work, K::Fractal, K::Shimmer, K::Fractal,
                                            K::Work, K::Break};
  EXPECT_EQ(seen, expected);
}

TEST(ScreenHelp, EveryScreenHasHelpInTheWordsOfItsDevice) {
  const ScreenHelpTable help = screenHelpTexts();
  for (ScreenKind kind : {K::Starting, K::Work, K::PullDown, K::ContourEditor, K::Fractal, K::Shimmer,
                          K::RulesQuestion, K::NumberEntry, K::YesNo, K::About, K::Closing, K::Break}) {
    const std::string mouse = help[static_cast<std::size_t>(kind)].mouse;
    const std::string touch = help[static_cast<std::size_t>(kind)].touch;
    SCOPED_TRACE(mouse);
    EXPECT_FALSE(mouse.empty());
    EXPECT_FALSE(touch.empty());
    // No keys a phone lacks, and no mouse.
    for (const char* word : {"Esc", "Ctrl", "click", "Click", "mouse", "right button"}) {
      EXPECT_EQ(touch.find(word), std::string::npos) << touch;
    }
  }
  // What each screen most needs said.
  EXPECT_NE(help[static_cast<std::size_t>(K::ContourEditor)].touch.find("two-finger tap"), std::string::npos);
  EXPECT_NE(help[static_cast<std::size_t>(K::ContourEditor)].mouse.find("right button"), std::string::npos);
  EXPECT_NE(help[static_cast<std::size_t>(K::RulesQuestion)].touch.find("t for yes"), std::string::npos);
  EXPECT_NE(help[static_cast<std::size_t>(K::YesNo)].mouse.find("\"Taip\""), std::string::npos);
  EXPECT_NE(help[static_cast<std::size_t>(K::Fractal)].touch.find("shimmer"), std::string::npos);
  EXPECT_NE(help[static_cast<std::size_t>(K::Work)].mouse.find("Ctrl+Break"), std::string::npos);
  // The menu's line names every item with what it does, from the menu's own table.
  for (const MenuItem& item : kMenuItems) {
    for (const std::string& said : {help[static_cast<std::size_t>(K::PullDown)].mouse,
                                    help[static_cast<std::size_t>(K::PullDown)].touch}) {
      EXPECT_NE(said.find(std::string(item.help)), std::string::npos) << said;
    }
  }
}

}  // namespace

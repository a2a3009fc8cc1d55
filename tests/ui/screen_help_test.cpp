#include "ui/screen_help.h"

#include "ui/languages.h"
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
      K::PullDown, K::Work, K::About, K::Work, K::QuitQuestion, K::Work};
  EXPECT_EQ(seen, expected);
}

TEST(ScreenSignal, ABuildIsNamedUntilDrawnThenTheFractalItsShimmerAndABreak) {
  const std::vector<ScreenKind> seen = screensOf(
      "wait 0.5\ndrag 30 250 90 250\ndrag 90 250 130 190\n"
      "type m\nwait 0.2\ntype v\nwait 0.5\nclick 300 300\nwait 0.5\nclick 300 300\nwait 0.5\n"
      "key ctrl-break\nwait 0.2\n");
  const std::vector<ScreenKind> expected = {K::Work, K::PullDown, K::Work, K::Building, K::Fractal, K::Shimmer,
                                            K::Fractal, K::Work, K::Break};
  EXPECT_EQ(seen, expected);
}

TEST(ScreenSignal, EachQuestionTheRulesWarningAndAnEmptyBuildHaveTheirOwnScreen) {
  // A restart asked and declined, a build without an element, then a build that
  // reaches the array's limit and the rules after it.
  const std::vector<ScreenKind> seen = screensOf(
      "wait 0.5\ntype m\nwait 0.2\ntype i\nwait 0.2\ntype n\nwait 0.2\n"
      "type m\nwait 0.2\ntype v\nwait 0.3\ntype x\nwait 0.3\n"
      "drag 30 250 90 250\ndrag 90 250 130 190\ndrag 130 190 170 250\ndrag 170 250 230 250\n"
      "type m\nwait 0.2\ntype y\nwait 0.3\ntype t\nwait 0.2\ntype 9\\r\nwait 0.3\n"
      "type m\nwait 0.2\ntype v\nwait 1\ntype x\nwait 0.3\ntype x\nwait 0.3\n"
      "type m\nwait 0.2\ntype y\nwait 0.3\ntype n\nwait 0.3\n");
  const std::vector<ScreenKind> expected = {
      K::Work, K::PullDown, K::Work, K::RestartQuestion, K::Work,
      K::PullDown, K::Work, K::Building, K::NoElement, K::Work,
      K::PullDown, K::Work, K::RulesQuestion, K::NumberEntry, K::RulesQuestion, K::Work,
      K::PullDown, K::Work, K::Building, K::Fractal, K::Shimmer, K::Fractal, K::Work,
      K::PullDown, K::Work, K::RulesLimitPassed, K::Work};
  EXPECT_EQ(seen, expected);
}

const std::string& mouseHelp(const ScreenHelpTable& help, ScreenKind kind) {
  return help[static_cast<std::size_t>(kind)].mouse;
}
const std::string& touchHelp(const ScreenHelpTable& help, ScreenKind kind) {
  return help[static_cast<std::size_t>(kind)].touch;
}
bool says(const std::string& text, std::string_view words) { return text.find(words) != std::string::npos; }

TEST(ScreenHelp, EveryScreenHasHelpInTheWordsOfItsDeviceInEveryLanguage) {
  for (const Texts* texts : kEveryLanguage) {
    SCOPED_TRACE(std::string(codeOfLanguage(texts->language)));
    const ScreenHelpTable help = screenHelpTexts(texts->language);
    for (std::size_t i = 0; i < kScreenKindCount; ++i) {
      const std::string& mouse = help[i].mouse;
      const std::string& touch = help[i].touch;
      SCOPED_TRACE(mouse);
      EXPECT_FALSE(mouse.empty());
      EXPECT_FALSE(touch.empty());
      // No keys a phone lacks, and no mouse.
      for (const char* word : {"Esc", "Ctrl", "click", "Click", "mouse", "right button"}) {
        EXPECT_FALSE(says(touch, word)) << touch;
      }
    }
    // The words and keys of the screen in its language.
    const std::string yes(texts->answers.yesWord());
    const std::string yesKey(1, texts->answers.yesKey());
    const std::string changeKey(1, texts->rules.changeKey);
    const std::string menu(texts->menuButton.text);
    EXPECT_TRUE(says(mouseHelp(help, K::Work), "\"" + menu + "\" opens the menu"));
    EXPECT_TRUE(says(touchHelp(help, K::Work), "Tap \"" + menu + "\""));
    for (K question : {K::RestartQuestion, K::QuitQuestion}) {
      EXPECT_TRUE(says(mouseHelp(help, question), "Click \"" + yes + "\" or press " + yesKey + " for yes"));
      EXPECT_TRUE(says(touchHelp(help, question), "Tap \"" + yes + "\" for yes"));
    }
    for (K rules : {K::RulesQuestion, K::RulesLimitPassed}) {
      EXPECT_TRUE(says(mouseHelp(help, rules), "Press " + changeKey + " for yes"));
      EXPECT_TRUE(says(touchHelp(help, rules), "Tap " + changeKey + " for yes"));
    }
    // What each screen most needs said.
    EXPECT_TRUE(says(mouseHelp(help, K::RestartQuestion), "Start a new element?"));
    EXPECT_TRUE(says(mouseHelp(help, K::QuitQuestion), "Quit Zorvatika?"));
    EXPECT_TRUE(says(mouseHelp(help, K::RulesQuestion), "14500 vectors"));
    EXPECT_TRUE(says(mouseHelp(help, K::RulesLimitPassed), "passed the array's limit"));
    EXPECT_TRUE(says(touchHelp(help, K::ContourEditor), "two-finger tap"));
    EXPECT_TRUE(says(mouseHelp(help, K::ContourEditor), "the right button goes back"));
    EXPECT_TRUE(says(mouseHelp(help, K::ContourEditor), "Esc first asks whether to quit"));
    EXPECT_TRUE(says(mouseHelp(help, K::Work), "Esc asks whether to quit"));
    EXPECT_TRUE(says(touchHelp(help, K::Fractal), "shimmer"));
    EXPECT_TRUE(says(mouseHelp(help, K::Work), "Ctrl+Break"));
    // A build names its pass as it goes; no other screen has a pass to name.
    for (const std::string& building : {mouseHelp(help, K::Building), touchHelp(help, K::Building)}) {
      EXPECT_TRUE(namesPass(building));
      EXPECT_TRUE(says(withPass(building, 2, 7), "Building the fractal: pass 2 of 7."));
    }
    for (std::size_t i = 0; i < kScreenKindCount; ++i) {
      if (static_cast<K>(i) == K::Building) continue;
      EXPECT_FALSE(namesPass(help[i].mouse) || namesPass(help[i].touch)) << help[i].mouse;
    }
    // The menu's line names every item with what it does, from the menu's own table.
    for (const ItemWords& item : texts->items) {
      std::string_view label = item.label.text;
      while (label.starts_with(' ')) label.remove_prefix(1);
      for (const std::string& said : {mouseHelp(help, K::PullDown), touchHelp(help, K::PullDown)}) {
        EXPECT_TRUE(says(said, std::string(label) + " " + std::string(item.does))) << said;
      }
    }
  }
}

}  // namespace

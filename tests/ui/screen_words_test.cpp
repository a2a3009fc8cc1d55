// What the program tells a host in words of each screen: the text it printed,
// the keys of its screens, and its figures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"
#include "ui/languages.h"
#include "ui/screen_help.h"

namespace {

// The scripted host, keeping every screen text and figure words a polling pass shows.
class ListeningHost : public ScriptHost {
 public:
  void pollPass(const Display& display) override {
    texts.insert(display.screen.textLines());
    if (display.notes) notes.insert(*display.notes);
    ScriptHost::pollPass(display);
  }
  std::set<std::string> texts, notes;
};

struct Heard {
  std::set<std::string> texts, notes;
  bool anyText(std::string_view words) const { return anyOf(texts, words); }
  bool anyNote(std::string_view words) const { return anyOf(notes, words); }
  static bool anyOf(const std::set<std::string>& all, std::string_view words) {
    for (const std::string& s : all)
      if (s.find(words) != std::string::npos) return true;
    return false;
  }
};

Heard heard(const char* script, Language language = Language::Lithuanian) {
  ListeningHost host;
  host.load(script);
  Services services(host);
  services.fixSeed(1);
  Program program(services);
  program.language = language;
  runProgramToEnd(program);
  return {host.texts, host.notes};
}

TEST(ScreenWords, TheMenuTheRulesAndTheAboutBoxAreSaidInTheProgramsLanguage) {
  struct Case {
    Language language;
    const char* script;
    std::vector<std::string_view> said;
  };
  const Case cases[] = {
      {Language::Lithuanian, "wait 0.2\ntype m\nwait 0.2\n", {"Atgal", "Baigti", "Is naujo", "Taisykles", "Vykdyk"}},
      {Language::English, "wait 0.2\ntype m\nwait 0.2\n", {"Undo", "Quit", "Rules", "Build"}},
      {Language::Lithuanian, "wait 0.2\ntype m\nwait 0.2\ntype a\nwait 0.2\n", {"Fraktalu", "1.2 versija"}},
      {Language::English, "wait 0.2\ntype m\nwait 0.2\ntype a\nwait 0.2\n", {"Fractal", "version 1.2"}},
      {Language::Lithuanian, "wait 0.2\ntype m\nwait 0.2\ntype y\nwait 0.2\n",
       {"Masyvo panaudojimas:", "Dabar iteracijus skaicius yra", "Ar norite ji pakeisti?(t/n)"}},
      {Language::Lithuanian, "wait 0.2\nkey esc\nwait 0.2\n", {"Ar tikrai norite baigti?", "Taip   Ne"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Heard h = heard(c.script, c.language);
    for (std::string_view words : c.said) EXPECT_TRUE(h.anyText(words)) << words;
  }
}

TEST(ScreenWords, ThePromptIsSaidWithWhatIsTypedAndItsComplaints) {
  const Heard h = heard(
      "wait 0.2\ntype m\nwait 0.2\ntype y\nwait 0.2\ntype t\nwait 0.2\n"
      "type 1x\nwait 0.1\nkey enter\nwait 0.2\ntype 99999\nwait 0.1\nkey enter\nwait 0.2\n");
  EXPECT_TRUE(h.anyText("Iveskite nauja iteraciju skaiciu:1x"));
  EXPECT_TRUE(h.anyText("Redo from start"));
  EXPECT_TRUE(h.anyText("Overflow"));
}

TEST(ScreenWords, TheElementAndTheContourAreSaidInGridStepsAndAFigureByItsVectors) {
  const Heard h = heard(
      "wait 0.2\ndrag 73 253 153 253\ndrag 153 253 193 193\nwait 0.2\n"
      "type m\nwait 0.2\ntype d\nwait 0.2\ndrag 8 473 633 8\nwait 0.2\nclick 300 300 right\nwait 0.2\n"
      "type m\nwait 0.2\ntype v\nwait 2\n");
  // The contour the program starts with, then the one drawn: its press at
  // (8, 473) lies outside the grid, which the drag enters at the next node.
  const std::string start = "Contour: 1 vector: 1 from (8, 44) to (58, 5).";
  EXPECT_TRUE(h.anyNote("Element: no vectors. " + start));
  EXPECT_TRUE(h.anyNote("Element: 1 vector: 1 from (3, 12) to (7, 12). " + start));
  EXPECT_TRUE(h.anyNote("Element: 2 vectors: 1 from (3, 12) to (7, 12); 2 from (7, 12) to (9, 9). "
                        "Contour: 1 vector: 1 from (1, 47) to (63, 0)."));
  EXPECT_TRUE(h.anyNote("The fractal: 8 vectors; passes set: 3."));
}

TEST(ScreenWords, EveryScreenWithKeysOfItsOwnNamesThemInWordsInEveryLanguage) {
  for (const Texts* texts : kEveryLanguage) {
    SCOPED_TRACE(std::string(codeOfLanguage(texts->language)));
    const ScreenHelpTable help = screenHelpTexts(texts->language);
    auto keys = [&help](ScreenKind kind) { return help[static_cast<std::size_t>(kind)].keys; };
    for (const ItemWords& item : texts->items) {
      std::string_view label = item.label.text;
      while (label.front() == ' ') label.remove_prefix(1);
      EXPECT_NE(keys(ScreenKind::PullDown).find("key " + std::string(1, item.label.key()) + " for " +
                                                std::string(label)),
                std::string::npos)
          << keys(ScreenKind::PullDown);
    }
    const std::string yes = "key " + std::string(1, texts->answers.yesKey()) + " for " +
                            std::string(texts->answers.yesWord());
    EXPECT_NE(keys(ScreenKind::QuitQuestion).find(yes), std::string::npos) << keys(ScreenKind::QuitQuestion);
    EXPECT_NE(keys(ScreenKind::RulesQuestion).find("key " + std::string(1, texts->rules.changeKey)),
              std::string::npos);
    EXPECT_NE(keys(ScreenKind::Work).find(std::string(texts->menuButton.text)), std::string::npos);
  }
}

}  // namespace

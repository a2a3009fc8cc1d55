#include "ui/screen_help.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ui/languages.h"
#include "ui/menu_items.h"

namespace {

constexpr bool everyScreenHasItsHelpOnce() {
  for (const Texts* texts : kEveryLanguage)
    for (std::size_t i = 0; i < texts->help.size(); ++i) {
      const HelpWords& help = texts->help[i];
      if (static_cast<std::size_t>(help.kind) != i || help.mouse.empty() || help.touch.empty()) return false;
    }
  return true;
}
static_assert(everyScreenHasItsHelpOnce(), "each screen has its help, for a mouse and a finger, in screen order");

// The pull-down's items from top to bottom, each with what it does.
std::string menuItemsSaid(const Texts& texts, std::string_view lead, std::string_view closing) {
  std::array<std::size_t, kMenuItems.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = i;
  std::sort(items.begin(), items.end(), [](std::size_t a, std::size_t b) { return kMenuItems[a].row < kMenuItems[b].row; });
  std::string said(lead);
  for (std::size_t n = 0; n < items.size(); ++n) {
    const ItemWords& words = texts.items[items[n]];
    std::string_view label = words.label.text;
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    said += n == 0 ? " " : ", ";
    said += label;
    said += ' ';
    said += words.does;
  }
  said += ". ";
  said += closing;
  return said;
}

// A key and the word it stands for, as a screen reader says it: "key g for Atgal".
std::string keyFor(char key, std::string_view word) {
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  return "key " + std::string(1, key) + " for " + std::string(word);
}

// The keys of each screen that has keys of its own, in words (the screens
// mark them by colour alone).
void sayKeys(const Texts& texts, ScreenHelpTable& table) {
  auto keysOf = [&table](ScreenKind kind) -> std::string& { return table[static_cast<std::size_t>(kind)].keys; };
  keysOf(ScreenKind::Work) = "Keys: " + keyFor(texts.menuButton.key(), texts.menuButton.text) + ".";
  std::string menu = "Keys:";
  for (std::size_t n = 0; n < kMenuItems.size(); ++n) {
    menu += n == 0 ? " " : ", ";
    menu += keyFor(texts.items[n].label.key(), texts.items[n].label.text);
  }
  keysOf(ScreenKind::PullDown) = menu + ".";
  const Answers& a = texts.answers;
  const std::string answers = "Keys: " + keyFor(a.yesKey(), a.yesWord()) + "; " +
                              keyFor(lowerAscii(a.letterAt(a.noColumn)), a.text.substr(a.noColumn - a.column)) +
                              " or any other.";
  keysOf(ScreenKind::RestartQuestion) = answers;
  keysOf(ScreenKind::QuitQuestion) = answers;
  const std::string rules = "Keys: " + keyFor(texts.rules.changeKey, "yes") + "; any other for no.";
  keysOf(ScreenKind::RulesQuestion) = rules;
  keysOf(ScreenKind::RulesLimitPassed) = rules;
}

}  // namespace

ScreenHelpTable screenHelpTexts(Language language) {
  const Texts& texts = textsOf(language);
  ScreenHelpTable table;
  for (const HelpWords& help : texts.help) {
    ScreenHelp& entry = table[static_cast<std::size_t>(help.kind)];
    entry.mouse = help.mouse;
    entry.touch = help.touch;
  }
  ScreenHelp& menu = table[static_cast<std::size_t>(ScreenKind::PullDown)];
  menu.mouse = menuItemsSaid(texts, menu.mouse, texts.pullDownClosingMouse);
  menu.touch = menuItemsSaid(texts, menu.touch, texts.pullDownClosingTouch);
  sayKeys(texts, table);
  return table;
}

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
  return table;
}

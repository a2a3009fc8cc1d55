#include "ui/screen_help.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ui/menu_items.h"

namespace {

struct Help {
  ScreenKind kind;
  std::string_view mouse;
  std::string_view touch;
};

// clang-format off
constexpr auto kHelp = std::to_array<Help>({
    {ScreenKind::Starting, "Zorvatika is starting.", "Zorvatika is starting."},
    {ScreenKind::Work,
     "Draw the fractal element: drag on the grid, each drag a vector. M or \"Meniu\" opens the menu, "
     "Esc quits, Ctrl+Break stops.",
     "Draw the fractal element: drag a finger on the grid, each drag a vector. Tap \"Meniu\" for the menu."},
    // The items follow from the menu's table.
    {ScreenKind::PullDown, "Click an item or press its light-blue letter:", "Tap an item:"},
    {ScreenKind::ContourEditor,
     "Draw the initial contour: drag on the grid. Any key or the right button goes back.",
     "Draw the initial contour with a finger. A two-finger tap, or any key below, goes back."},
    {ScreenKind::Fractal,
     "The fractal: a click or key makes the colours shimmer, the next one goes back.",
     "The fractal: a tap makes the colours shimmer, the next one goes back."},
    {ScreenKind::Shimmer, "A click or key goes back to the element.", "A tap goes back to the element."},
    {ScreenKind::RulesQuestion,
     "Change the number of passes? Press t for yes; n, a click or any other key is no.",
     "Change the number of passes? Tap t for yes; n or a tap on the screen is no."},
    {ScreenKind::NumberEntry,
     "Type the number of passes, a whole number, then press Enter.",
     "Tap Keyboard, type the number of passes, a whole number, then Enter."},
    {ScreenKind::YesNo,
     "Click \"Taip\" or press t for yes; \"Ne\", n or anything else is no.",
     "Tap \"Taip\" for yes; \"Ne\" or anything else is no."},
    {ScreenKind::About, "About Zorvatika: any click or key closes it.", "About Zorvatika: a tap closes it."},
    {ScreenKind::Closing, "Zorvatika is closing.", "Zorvatika is closing."},
    {ScreenKind::Break, "Stopped by Ctrl+Break: press any key to end.", "Stopped: tap any key below to end."},
});
// clang-format on

constexpr bool everyScreenHasItsHelpOnce() {
  if (kHelp.size() != kScreenKindCount) return false;
  for (std::size_t i = 0; i < kHelp.size(); ++i)
    if (static_cast<std::size_t>(kHelp[i].kind) != i || kHelp[i].mouse.empty() || kHelp[i].touch.empty())
      return false;
  return true;
}
static_assert(everyScreenHasItsHelpOnce(), "each screen has its help, for a mouse and a finger, in screen order");

// The pull-down's items from top to bottom, each with what it does.
std::string menuItemsSaid(std::string_view lead, std::string_view closing) {
  std::array<const MenuItem*, kMenuItems.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = &kMenuItems[i];
  std::sort(items.begin(), items.end(), [](const MenuItem* a, const MenuItem* b) { return a->row < b->row; });
  std::string said(lead);
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string_view label = items[i]->label;
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    said += i == 0 ? " " : ", ";
    said += label;
    said += ' ';
    said += items[i]->help;
  }
  said += ". ";
  said += closing;
  return said;
}

}  // namespace

ScreenHelpTable screenHelpTexts() {
  ScreenHelpTable table;
  for (const Help& help : kHelp) {
    ScreenHelp& entry = table[static_cast<std::size_t>(help.kind)];
    entry.mouse = help.mouse;
    entry.touch = help.touch;
  }
  ScreenHelp& menu = table[static_cast<std::size_t>(ScreenKind::PullDown)];
  menu.mouse = menuItemsSaid(menu.mouse, "Anything else closes the menu.");
  menu.touch = menuItemsSaid(menu.touch, "A tap elsewhere closes the menu.");
  return table;
}

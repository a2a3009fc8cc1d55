/*
 * Picks the help text for a screen: helpFor() gives both wordings for a ScreenKind and
 * screenHelp() returns the one for the pointing device. The functions keep no state, and the texts
 * are string literals, so the returned pointer stays valid for the whole run and the caller must
 * not free it.
 */
#include "hosts/live/screen_help.h"

namespace {

// One screen's help in both wordings; a change to what a screen accepts usually concerns the two
// of them.
struct Help {
  const char* mouse;
  const char* touch;
};

Help helpFor(ScreenKind kind) {
  // There is no default, so a compiler that checks enum switches can point out a ScreenKind
  // without a case.
  switch (kind) {
    case ScreenKind::Starting: return {"Zorvatika is starting.", "Zorvatika is starting."};
    case ScreenKind::Work:
      return {"Draw the fractal element: drag on the grid, each drag a vector. M or \"Meniu\" opens the menu, "
              "Esc quits, Ctrl+Break stops.",
              "Draw the fractal element: drag a finger on the grid, each drag a vector. Tap \"Meniu\" for the menu."};
    case ScreenKind::PullDown:
      return {"Click an item or press its light-blue letter: Vykdyk builds, Pradzia draws the contour, Taisykles "
              "sets the passes, Baigti quits. Anything else closes the menu.",
              "Tap an item: Vykdyk builds, Pradzia draws the contour, Taisykles sets the passes, Baigti quits. A tap "
              "elsewhere closes the menu."};
    case ScreenKind::ContourEditor:
      return {"Draw the initial contour: drag on the grid. Any key or the right button goes back.",
              "Draw the initial contour with a finger. A two-finger tap, or any key below, goes back."};
    case ScreenKind::Fractal:
      return {"The fractal: a click or key makes the colours shimmer, the next one goes back.",
              "The fractal: a tap makes the colours shimmer, the next one goes back."};
    case ScreenKind::Shimmer:
      return {"A click or key goes back to the element.", "A tap goes back to the element."};
    case ScreenKind::RulesQuestion:
      return {"Change the number of passes? Press t for yes; n, a click or any other key is no.",
              "Change the number of passes? Tap t for yes; n or a tap on the screen is no."};
    case ScreenKind::NumberEntry:
      return {"Type the number of passes, a whole number, then press Enter.",
              "Tap Keyboard, type the number of passes, a whole number, then Enter."};
    case ScreenKind::YesNo:
      return {"Click \"Taip\" or press t for yes; \"Ne\", n or anything else is no.",
              "Tap \"Taip\" for yes; \"Ne\" or anything else is no."};
    case ScreenKind::About: return {"About Zorvatika: any click or key closes it.", "About Zorvatika: a tap closes it."};
    case ScreenKind::Closing: return {"Zorvatika is closing.", "Zorvatika is closing."};
    case ScreenKind::Break:
      return {"Stopped by Ctrl+Break: press any key to end.", "Stopped: tap any key below to end."};
  }
  // Reached only by a value with no case above; the empty texts let callers use the result without
  // a null test.
  return {"", ""};
}

}  // namespace

const char* screenHelp(ScreenKind kind, Pointing pointing) {
  const Help help = helpFor(kind);
  // Any value but Touch gets the mouse wording.
  return pointing == Pointing::Touch ? help.touch : help.mouse;
}

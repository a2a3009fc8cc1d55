#include "core/dispatch.h"

#include <array>
#include <string_view>

#include "core/commands.h"
#include "core/state/figure_words.h"
#include "core/state/mouse.h"
#include "core/state/program.h"
#include "editor/arrows.h"
#include "editor/grid_window.h"
#include "ui/about.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

namespace {

// What each item of the pull-down runs, by its code.
struct Command {
  std::string_view code;
  void (*run)(Program&);
};

constexpr auto kCommands = std::to_array<Command>({
    {"atgal", takeBackLastVector},
    {"baigt", askQuit},
    {"isnau", askForRestart},
    {"taisy", showRulesThenRedraw},
    {"apiep", showAbout},
    {"defai", editContourThenRedraw},
    {"vykdk", buildFractal},
});

constexpr bool everyItemHasItsCommand() {
  if (kCommands.size() != kMenuItems.size()) return false;
  for (const MenuItem& item : kMenuItems) {
    bool found = false;
    for (const Command& command : kCommands) found = found || command.code == item.code;
    if (!found) return false;
  }
  return true;
}
static_assert(everyItemHasItsCommand(), "each item of the pull-down runs a command of its code");

}  // namespace

void dispatchCommand(Program& p, const std::string& code) {
  for (const Command& command : kCommands) {
    if (code == command.code) {
      command.run(p);
      return;
    }
  }
}

void redrawWorkScreen(Program& p) {
  mouseHide(p);
  p.sv.clearScreen();
  drawMenuBar(p);
  drawElementWindow(p);
  for (int i = 1; i <= p.elementCount; ++i) {
    const Vector& v = p.elementVectors[static_cast<std::size_t>(i)];
    drawArrow(p, v.x1, v.y1, v.x2, v.y2);
  }
  p.sv.setScreenNotes(figureWords(p));
}

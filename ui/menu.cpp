#include "ui/menu.h"

#include <string_view>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "platform/shown_screen.h"
#include "ui/hot_areas.h"
#include "ui/menu_items.h"
#include "ui/print_at.h"

namespace {

void drawBox(Program& p, const ScreenBox& b, int color) { p.sv.box(b.x1, b.y1, b.x2, b.y2, static_cast<float>(color)); }

void printHotLetter(Program& p, const MenuItem& item) {
  // The view given to printAt points at this local, so it must live until the call returns.
  const char letter = item.letter();
  printAt(p, item.row, item.hotColumn, std::string_view(&letter, 1));
}

}  // namespace

void drawMenuBar(Program& p) {
  p.sv.setTextColor(15);
  printAt(p, kMenuButton.row, kMenuButton.column, kMenuButton.label);
  p.sv.setTextColor(12);
  printHotLetter(p, kMenuButton);
  drawBox(p, kMenuButton.box, 11);

  for (const HotSpot& spot : hotSpots())
    setHotArea(p, spot.box.x1, spot.box.y1, spot.box.x2, spot.box.y2, spot.code, std::string_view(&spot.key, 1),
               spot.slot);
}

void drawPullDown(Program& p) {
  p.sv.setTextColor(7);
  drawBox(p, kMenuButton.box, 11);
  for (const MenuItem& item : kMenuItems) {
    printAt(p, item.row, item.column, item.label);
    drawBox(p, item.box, 11);
  }
  p.sv.setTextColor(9);
  for (const MenuItem* item : itemsByLetterTurn()) printHotLetter(p, *item);
}

void menuClick(Program& p, float& buttons, std::string& keyText, std::string& command) {
  command.clear();
  if (keyText.empty() && buttons == 0) return;

  // Act on the release, not the press.
  float x = 0, y = 0;
  do {
    mouseShow(p);
    mouseRead(p, buttons, x, y);
  } while (buttons != 0 && keyText.empty());

  hitTest(p, x, y, keyText, command);
  if (command != kMenuButton.code) {
    command.clear();
    return;
  }  // items and their keys act only while the pull-down is open

  mouseHide(p);
  drawPullDown(p);
  ShownScreen pullDown(p.sv, ScreenKind::PullDown);
  waitClick(p, buttons, x, y, keyText);
  hitTest(p, x, y, keyText, command);
  mouseHide(p);
  constexpr ScreenBox kCleared = pullDownArea();
  p.sv.filledBox(kCleared.x1, kCleared.y1, kCleared.x2, kCleared.y2, 0);
}

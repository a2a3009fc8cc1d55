#include "ui/menu.h"

#include <array>
#include <string_view>

#include "core/dispatch.h"
#include "core/program.h"
#include "ui/hot_areas.h"
#include "ui/mouse.h"
#include "ui/print_at.h"

namespace {

struct MenuItem {
  int row, column;
  std::string_view label;
  float x1, y1, x2, y2;
};

// The pull-down, top to bottom.
constexpr std::array<MenuItem, 7> kItems = {{
    {6, 64, "Is naujo", 500, 78, 580, 96},
    {8, 65, "Pradzia", 500, 110, 580, 128},
    {10, 65, "Vykdyk", 500, 142, 580, 160},
    {12, 65, " Atgal", 500, 174, 580, 192},
    {14, 65, "Apie...", 500, 206, 580, 224},
    {16, 64, "Taisykles", 500, 238, 580, 256},
    {18, 65, "Baigti", 500, 270, 580, 288},
}};

struct HotLetter {
  int row, column;
  std::string_view letter;
};

// Printed in this order over the labels.
constexpr std::array<HotLetter, 7> kHotLetters = {{
    {18, 65, "B"}, {14, 65, "A"}, {6, 64, "I"}, {10, 65, "V"}, {8, 68, "d"}, {16, 68, "y"}, {12, 68, "g"},
}};

}  // namespace

void drawMenuBar(Program& p) {
  p.sv.setTextColor(15);
  printAt(p, 4, 65, "Meniu");
  p.sv.setTextColor(12);
  printAt(p, 4, 65, "M");
  p.sv.box(500, 46, 580, 64, 11);

  setHotArea(p, 500, 174, 580, 192, "atgal", "g", 0);
  setHotArea(p, 500, 46, 500 + 80, 46 + 18, "meniu", "m", 1);
  setHotArea(p, 500, 78, 580, 96, "isnau", "i", 2);
  setHotArea(p, 500, 110, 580, 128, "defai", "d", 3);
  setHotArea(p, 500, 142, 580, 160, "vykdk", "v", 4);
  setHotArea(p, 500, 270, 580, 288, "baigt", "b", 5);
  setHotArea(p, 230, 220, 270, 238, "t", "t", 6);
  setHotArea(p, 500, 206, 580, 224, "apiep", "a", 7);
  setHotArea(p, 500, 238, 580, 256, "taisy", "y", 8);
}

void drawPullDown(Program& p) {
  p.sv.setTextColor(7);
  p.sv.box(500, 46, 580, 64, 11);
  for (const MenuItem& item : kItems) {
    printAt(p, item.row, item.column, item.label);
    p.sv.box(item.x1, item.y1, item.x2, item.y2, 11);
  }
  p.sv.setTextColor(9);
  for (const HotLetter& hot : kHotLetters) printAt(p, hot.row, hot.column, hot.letter);
}

void menuClick(Program& p, float& buttons, std::string& keyText) {
  if (keyText.empty() && buttons == 0) return;

  // Act on the release, not the press.
  float x = 0, y = 0;
  do {
    mouseShow(p);
    mouseRead(p, buttons, x, y);
  } while (buttons != 0 && keyText.empty());

  std::string command;
  hitTest(p, x, y, keyText, command);
  if (command != "meniu") return;  // items and their keys act only while the pull-down is open

  mouseHide(p);
  drawPullDown(p);
  waitClick(p, buttons, x, y, keyText);
  hitTest(p, x, y, keyText, command);
  mouseHide(p);
  p.sv.filledBox(500, 78, 580, 288, 0);
  dispatchCommand(p, command);
}

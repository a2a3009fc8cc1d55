/*
 * Runs a menu command by looking its code up in the item table, and repaints the work screen from
 * the program's state. Element vectors are numbered from 1.
 */
#include "core/dispatch.h"

#include "core/program.h"
#include "editor/arrows.h"
#include "editor/grid_window.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/mouse.h"

void dispatchCommand(Program& p, const std::string& code) {
  for (const MenuItem& item : kMenuItems) {
    if (code == item.code) {
      item.run(p);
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
}

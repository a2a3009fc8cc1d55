#include "core/dispatch.h"

#include "core/program.h"
#include "editor/arrows.h"
#include "editor/contour_editor.h"
#include "editor/grid_window.h"
#include "engine/execute.h"
#include "engine/palette_cycle.h"
#include "ui/about.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/rules.h"

namespace {

void takeBackLastVector(Program& p) {
  int count = p.elementCount - 1;
  if (count < 0) count = 0;
  p.elementCount = static_cast<int16_t>(count);
  redrawWorkScreen(p);
}

void askForRestart(Program& p) {
  float answer = 0;
  askRestart(p, answer);
  // The main loop starts the new element once the menu returns.
  if (answer == 1) p.restartFlag = 1;
}

void buildFractal(Program& p) {
  mouseHide(p);
  float built = 0;
  executeFractal(p, built);
  // The picture stays until a click or key; a finished one then shimmers.
  float buttons = 0, x = 0, y = 0;
  std::string keyText;
  waitClick(p, buttons, x, y, keyText);
  if (built == 1) cyclePalette(p);
  redrawWorkScreen(p);
}

}  // namespace

void dispatchCommand(Program& p, const std::string& code) {
  if (code == "atgal") {
    takeBackLastVector(p);
  } else if (code == "baigt") {
    askQuit(p);
  } else if (code == "isnau") {
    askForRestart(p);
  } else if (code == "taisy") {
    showRules(p);
    redrawWorkScreen(p);
  } else if (code == "apiep") {
    showAbout(p);
  } else if (code == "defai") {
    editContour(p);
  } else if (code == "vykdk") {
    buildFractal(p);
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

#include "core/commands.h"

#include <string>

#include "core/dispatch.h"
#include "core/state/figure_words.h"
#include "core/state/mouse.h"
#include "core/state/program.h"
#include "editor/contour_editor.h"
#include "engine/execute.h"
#include "engine/palette_cycle.h"
#include "platform/shown_screen.h"
#include "ui/dialogs.h"
#include "ui/languages.h"
#include "ui/rules.h"

void takeBackLastVector(Program& p) {
  // Only the count drops, the vector stays in its slot; an empty element stays at 0.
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

void showRulesThenRedraw(Program& p) {
  showRules(p);
  redrawWorkScreen(p);
}

void editContourThenRedraw(Program& p) {
  // The editor stays the screen up (for a host's help) until the work screen
  // is drawn again over it.
  ShownScreen editor(p.sv, ScreenKind::ContourEditor);
  editContour(p, askQuit);
  redrawWorkScreen(p);
}

void buildFractal(Program& p) {
  // The help speaks of the build while it runs, and of the figure once drawn.
  ShownScreen building(p.sv, ScreenKind::Building);
  mouseHide(p);
  float built = 0;
  executeFractal(p, built, textsOf(p.language).noElement);
  if (built == 1) p.sv.setScreenNotes(fractalWords(p));
  p.sv.showScreen(built == 1 ? ScreenKind::Fractal : ScreenKind::NoElement);
  float buttons = 0, x = 0, y = 0;
  std::string keyText;
  waitClick(p, buttons, x, y, keyText);
  if (built == 1) cyclePalette(p);
  redrawWorkScreen(p);
}

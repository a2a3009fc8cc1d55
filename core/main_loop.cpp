#include "core/main_loop.h"

#include <string>

#include "core/dispatch.h"
#include "core/startup.h"
#include "core/state/figure_words.h"
#include "core/state/mouse.h"
#include "core/state/program.h"
#include "editor/grid_window.h"
#include "editor/input_vector.h"
#include "platform/program_end.h"
#include "ui/dialogs.h"
#include "ui/menu.h"

namespace {

void appendElementVector(Program& p) {
  int count = p.elementCount + 1;
  // With the array full, a new vector replaces the last one.
  if (count > kElementCapacity) count = kElementCapacity;
  p.elementVectors[count] = Vector{p.x1, p.x2, p.y1, p.y2};
  p.elementCount = static_cast<int16_t>(count);
}

}  // namespace

void runMainLoop(Program& p) {
  for (;;) {
    mouseHide(p);
    p.sv.clearScreen();
    drawMenuBar(p);
    p.sv.showScreen(ScreenKind::Work);
    p.restartFlag = 0;
    p.gridStep = 20;
    drawElementWindow(p);
    p.sv.setScreenNotes(figureWords(p));
    do {
      inputVector(p, p.buttons, p.keyText, p.x1, p.y1, p.x2, p.y2, 22, 22, p.status);
      if (p.status == 1 && (p.x2 != p.x1 || p.y2 != p.y1)) {
        appendElementVector(p);
        p.sv.setScreenNotes(figureWords(p));
      }
      if (p.keyText == "\x1b") {
        mouseHide(p);
        askQuit(p);
      }
      std::string command;
      menuClick(p, p.buttons, p.keyText, command);
      dispatchCommand(p, command);
    } while (p.restartFlag != 1);
    p.elementCount = 0;
    p.usageMark = 0;
  }
}

ProgramEnd runProgramToEnd(Program& p) {
  // The main loop has no exit of its own: a thrown ProgramEnd is what leaves it, while other
  // exceptions pass to the caller.
  try {
    startUp(p);
    runMainLoop(p);
  } catch (const ProgramEnd& end) {
    return end;
  }
}

int runProgram(Program& p) { return runProgramToEnd(p).exitCode; }

#include "core/startup.h"

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "ui/screen_help.h"

void startUp(Program& p) {
  // The arrays already exist with the program object, created zero.
  p.sv.setScreenHelp(screenHelpTexts());
  p.sv.clearScreen();
  p.sv.setScreenMode();
  p.iterationCount = 3;
  initMouse(p);
  p.sv.seedRandom(p.sv.timer());
  p.contourCount = 1;
  p.contourVectors[1] = Vector{80, 580, 440, 50};
}

#include "core/state/mouse.h"

#include "core/state/mouse_routine.h"
#include "core/state/program.h"

namespace {

// A fresh register block for each call: AX the driver function, the rest 0.
MouseRegisters callDriver(Program& p, int16_t function) {
  MouseRegisters regs;
  regs.ax = function;
  runMouseRoutine(p.mouseCode, regs, [&p](int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
    p.sv.mouseInterrupt(ax, bx, cx, dx);
  });
  return regs;
}

}  // namespace

void initMouse(Program& p) {
  p.mouseCode.fill(0);
  for (std::size_t i = 0; i < kMouseRoutine.size(); ++i) setCodeByte(p.mouseCode, i, kMouseRoutine[i]);
  mouseReset(p);
  mouseHide(p);
}

void mouseReset(Program& p) { callDriver(p, 0); }
void mouseShow(Program& p) { callDriver(p, 1); }
void mouseHide(Program& p) { callDriver(p, 2); }

void mouseRead(Program& p, float& buttons, float& x, float& y) {
  MouseRegisters regs = callDriver(p, 3);
  buttons = static_cast<float>(regs.bx);
  x = static_cast<float>(regs.cx);
  y = static_cast<float>(regs.dx);
}

void waitClick(Program& p, float& buttons, float& x, float& y, std::string& keyText) {
  do {
    mouseShow(p);
    mouseRead(p, buttons, x, y);
    keyText = p.sv.keyPoll();
  } while (buttons == 0 && keyText.empty());
  const float pressed = buttons;
  // The keyboard is not polled here: after a key this loop makes one pass.
  do {
    mouseShow(p);
    mouseRead(p, buttons, x, y);
  } while (buttons != 0 && keyText.empty());
  buttons = pressed;
}

#include "engine/palette_cycle.h"

#include <cmath>
#include <string>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "platform/shown_screen.h"

namespace {

// The phases and their bound are single-precision numbers, so the bound is
// compared as one: a phase that equals it does not wrap.
constexpr float kPhaseWrap = 62.832f;
constexpr float kDriftB = 0.027f, kDriftG = 0.033f, kDriftR = 0.041f;

long level(float u, float phase) {
  return static_cast<long>(std::floor(std::fabs(std::cos(static_cast<double>(u) + phase)) * 50));
}

// Waits for the timer to move on from t0. The reading starts again from 0 at
// midnight; a smaller reading counts as time gone by, so the wait ends.
void waitFrame(Program& p, float t0) {
  for (;;) {
    const float now = static_cast<float>(p.sv.timer());
    if (now < t0 || static_cast<double>(now) - t0 > 0.001) return;
  }
}

}  // namespace

float driftPhase(float phase, float step) {
  const float next = static_cast<float>(static_cast<double>(phase) + step);
  return next > kPhaseWrap ? 0.0f : next;
}

long cycleColor(int k, float pB, float pG, float pR) {
  const float u = static_cast<float>(k / 10.0);
  return 65536 * level(u, pB) + 256 * level(u, pG) + level(u, pR);
}

void cyclePalette(Program& p) {
  ShownScreen shimmer(p.sv, ScreenKind::Shimmer);
  mouseHide(p);
  // Drawn in this order: blue, green, red.
  float pB = static_cast<float>(p.sv.rnd() * 5.0);
  float pG = static_cast<float>(p.sv.rnd() * 5.0);
  float pR = static_cast<float>(p.sv.rnd() * 5.0);
  std::string keyText;
  float buttons = 0, x = 0, y = 0;
  do {
    const float t0 = static_cast<float>(p.sv.timer());
    for (int k = 1; k <= 15; ++k) p.sv.setPalette(k, cycleColor(k, pB, pG, pR));
    pB = driftPhase(pB, kDriftB);
    pG = driftPhase(pG, kDriftG);
    pR = driftPhase(pR, kDriftR);
    keyText = p.sv.keyPoll();
    mouseRead(p, buttons, x, y);
    waitFrame(p, t0);
  } while (keyText.empty() && buttons == 0);
  p.sv.resetPalette();
}

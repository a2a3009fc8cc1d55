#include "ui/exit_sequence.h"

#include <cmath>
#include <cstdint>

#include "core/state/program.h"
#include "platform/pacing.h"

namespace {

constexpr int16_t kTrailLength = 300;

// 1 to 15, never black: r in [0, 1) gives r * 14 + 1 below 15.
float randomOutlineColor(Program& p) {
  return static_cast<float>(std::nearbyint(static_cast<double>(p.sv.rnd()) * 14.0 + 1.0));
}

void advanceSlot(int16_t& k) {
  k = static_cast<int16_t>(k + 1);
  if (k > kTrailLength) k = 1;
}

// The square recorded in slot k, and the same square mirrored into the bottom band.
void eraseRecorded(Program& p, int16_t k) {
  const float sx = p.savedX[static_cast<std::size_t>(k)];
  const float sy = p.savedY[static_cast<std::size_t>(k)];
  p.sv.filledBox(sx, sy, sx + 10, sy + 10, 0);
}
void eraseRecordedMirror(Program& p, int16_t k) {
  const float sx = p.savedX[static_cast<std::size_t>(k)];
  const float sy = p.savedY[static_cast<std::size_t>(k)];
  p.sv.filledBox(sx, 470 - sy, sx + 10, 460 - sy, 0);
}

}  // namespace

void exitSequence(Program& p) {
  p.sv.showScreen(ScreenKind::Closing);
  int16_t k = 0;
  for (float y = 0; y <= 240; y = y + 10) {
    for (float x = 0; x <= 620; x = x + 10) {
      advanceSlot(k);
      // Each band draws its new square, then erases the one drawn 300 steps ago.
      p.sv.box(x, y, x + 10, y + 10, randomOutlineColor(p));
      eraseRecorded(p, k);
      p.sv.box(x, 470 - y, x + 10, 460 - y, randomOutlineColor(p));
      eraseRecordedMirror(p, k);
      p.savedX[static_cast<std::size_t>(k)] = static_cast<int16_t>(x);
      p.savedY[static_cast<std::size_t>(k)] = static_cast<int16_t>(y);
      p.sv.animationStep(pacing::kExitStepSeconds);
    }
  }
  // The trail catches up: the squares still standing go, oldest first.
  for (int step = 0; step < kTrailLength; ++step) {
    advanceSlot(k);
    eraseRecorded(p, k);
    eraseRecordedMirror(p, k);
    p.sv.animationStep(pacing::kExitStepSeconds);
  }
  p.sv.endProgram();
}

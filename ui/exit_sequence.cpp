#include "ui/exit_sequence.h"

#include <cmath>
#include <cstdint>

#include "core/program.h"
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

// Blacks out the square recorded in slot k and its mirror image.
void eraseSlot(Program& p, int16_t k) {
  const float sx = p.savedX[static_cast<std::size_t>(k)];
  const float sy = p.savedY[static_cast<std::size_t>(k)];
  p.sv.filledBox(sx, sy, sx + 10, sy + 10, 0);
  p.sv.filledBox(sx, 470 - sy, sx + 10, 460 - sy, 0);
}

}  // namespace

void exitSequence(Program& p) {
  int16_t k = 0;
  for (float y = 0; y <= 240; y = y + 10) {
    for (float x = 0; x <= 620; x = x + 10) {
      advanceSlot(k);
      p.sv.box(x, y, x + 10, y + 10, randomOutlineColor(p));
      const float topX = p.savedX[static_cast<std::size_t>(k)];
      const float topY = p.savedY[static_cast<std::size_t>(k)];
      p.sv.filledBox(topX, topY, topX + 10, topY + 10, 0);
      p.sv.box(x, 470 - y, x + 10, 460 - y, randomOutlineColor(p));
      p.sv.filledBox(topX, 470 - topY, topX + 10, 460 - topY, 0);
      p.savedX[static_cast<std::size_t>(k)] = static_cast<int16_t>(x);
      p.savedY[static_cast<std::size_t>(k)] = static_cast<int16_t>(y);
      p.sv.animationStep(pacing::kExitStepSeconds);
    }
  }
  // The trail catches up: the squares still standing go, oldest first.
  for (int step = 0; step < kTrailLength; ++step) {
    advanceSlot(k);
    eraseSlot(p, k);
    p.sv.animationStep(pacing::kExitStepSeconds);
  }
  p.sv.endProgram();
}

#include "editor/rubber_band.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/state/program.h"

namespace {

// The positions arrays bound the number of points a band may save.
constexpr int kMaxBandPoints = 2000;

// Rounds like the screen does; what cannot be held in 16 bits is off the screen
// anyway, so clamping keeps the restore pointing off the screen as well.
int16_t savedCoordinate(float v) {
  constexpr double kLow = std::numeric_limits<int16_t>::min();
  constexpr double kHigh = std::numeric_limits<int16_t>::max();
  const double r = std::nearbyint(static_cast<double>(v));
  if (std::isnan(r) || r < kLow) return std::numeric_limits<int16_t>::min();
  if (r > kHigh) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(r);
}

}  // namespace

void drawRubberBand(Program& p, float x1, float y1, float x2, float y2, float& bandCount) {
  static_assert(kMaxBandPoints < std::tuple_size_v<decltype(p.savedX)>);
  static_assert(kMaxBandPoints < std::tuple_size_v<decltype(p.savedColor)>);
  const float dx = static_cast<float>(static_cast<double>(x2) - x1);
  const float dy = static_cast<float>(static_cast<double>(y2) - y1);
  float len = static_cast<float>(std::floor(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
  if (len < 1) len = 1;
  const float ux = static_cast<float>(static_cast<double>(dx) / len);
  const float uy = static_cast<float>(static_cast<double>(dy) / len);
  int k = 0;
  for (int t = 0; t <= len && k < kMaxBandPoints; t += 3) {
    ++k;
    const float px = static_cast<float>(static_cast<double>(x1) + t * static_cast<double>(ux));
    const float py = static_cast<float>(static_cast<double>(y1) + t * static_cast<double>(uy));
    p.savedColor[k] = static_cast<float>(p.sv.pixel(px, py));
    p.sv.setPixel(px, py, 15);
    p.savedX[k] = savedCoordinate(px);
    p.savedY[k] = savedCoordinate(py);
  }
  bandCount = static_cast<float>(k);
}

void restoreRubberBand(Program& p, float bandCount) {
  // Written as a negated test so that a NaN count does nothing as well.
  if (!(bandCount >= 1)) return;
  for (int b = 1; b <= bandCount && b <= kMaxBandPoints; ++b) {
    p.sv.setPixel(p.savedX[b], p.savedY[b], p.savedColor[b]);
  }
  p.savedX.fill(0);
  p.savedY.fill(0);
  p.savedColor.fill(0);
}

#include "hosts/live/screen_fit.h"

#include <algorithm>

namespace {

// The screen pixel under the centre of an area pixel: the one that pixel shows
// most of.
int toScreen(int position, int origin, int shown, int screen) {
  const long long offset = std::max(position - origin, 0);
  return static_cast<int>(std::min<long long>((2 * offset + 1) * screen / (2LL * shown), screen - 1));
}

}  // namespace

int ScreenFit::toScreenX(int areaX) const { return toScreen(areaX, originX, width, Screen::kWidth); }
int ScreenFit::toScreenY(int areaY) const { return toScreen(areaY, originY, height, Screen::kHeight); }

ScreenFit fitScreen(int areaWidth, int areaHeight, bool wholeOnly, int maxScale) {
  areaWidth = std::max(areaWidth, 1);
  areaHeight = std::max(areaHeight, 1);
  ScreenFit fit;
  const int whole = std::min(areaWidth / Screen::kWidth, areaHeight / Screen::kHeight);
  if (wholeOnly || whole >= maxScale) {
    fit.prescale = std::clamp(whole, 1, maxScale);
    fit.width = Screen::kWidth * fit.prescale;
    fit.height = Screen::kHeight * fit.prescale;
  } else {
    // Widths in steps of 4 keep 4:3 in whole pixels.
    const int width = std::min(areaWidth, areaHeight * 4 / 3) / 4 * 4;
    fit.width = std::max(width, 4);
    fit.height = fit.width * 3 / 4;
    fit.prescale = std::max(1, (fit.width + Screen::kWidth - 1) / Screen::kWidth);
  }
  fit.originX = (areaWidth - fit.width) / 2;
  fit.originY = (areaHeight - fit.height) / 2;
  return fit;
}

ScaleTaps scaleTaps(int screenSize, int shownSize, int prescale) {
  ScaleTaps taps;
  taps.first.resize(shownSize);
  taps.weight.resize(shownSize);
  const long long scaled = static_cast<long long>(screenSize) * prescale;
  const long long last = scaled - 1;
  for (int i = 0; i < shownSize; ++i) {
    // The centre of shown pixel i in the scaled-up picture, less half a pixel:
    // ((2i + 1) * scaled - shown) / (2 * shown), never negative as scaled >= shown.
    const long long numerator = (2LL * i + 1) * scaled - shownSize;
    const long long denominator = 2LL * shownSize;
    const long long at = std::max(0LL, numerator) / denominator;
    const long long rest = std::max(0LL, numerator) % denominator;
    const int from = static_cast<int>(std::min(at, last) / prescale);
    const int to = static_cast<int>(std::min(at + 1, last) / prescale);
    taps.first[i] = static_cast<int16_t>(from);
    taps.weight[i] = from == to ? 0 : static_cast<uint16_t>((rest * 256 + denominator / 2) / denominator);
  }
  return taps;
}

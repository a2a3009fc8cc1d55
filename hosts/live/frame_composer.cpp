#include "hosts/live/frame_composer.h"

#include <cstring>

#include "hosts/common/palette_levels.h"
#include "hosts/live/pointer_image.h"
#include "platform/screen.h"

namespace {
constexpr int kWidth = Screen::kWidth;
constexpr int kHeight = Screen::kHeight;
}  // namespace

FrameComposer::FrameComposer(MapColor mapColor)
    : shownFrame_(static_cast<std::size_t>(kWidth) * kHeight, 0), row_(kWidth) {
  setPixelFormat(std::move(mapColor));
}

void FrameComposer::setPixelFormat(MapColor mapColor) {
  mapColor_ = std::move(mapColor);
  black_ = mapColor_(0, 0, 0);
  white_ = mapColor_(255, 255, 255);
  repaintAll_ = true;
  paletteShown_ = false;  // its colours in the new format
}

bool FrameComposer::PointerPlace::covers(int row) const {
  return shown && row >= y && row < y + pointer_image::kHeight;
}

void FrameComposer::composeRow(const Display& display, int y, uint32_t* out) const {
  const uint8_t* source = display.screen.row(y);
  for (int x = 0; x < kWidth; ++x) out[x] = colors_[source[x] & 15];
  if (!drawnPointer_.covers(y)) return;
  const char* shape = pointer_image::kShape[y - drawnPointer_.y];
  for (int i = 0; i < pointer_image::kWidth; ++i) {
    int x = drawnPointer_.x + i;
    // Cuts the arrow at the right edge: at x 635 only its first 5 of 12 columns are drawn.
    if (x >= kWidth) break;
    if (shape[i] == '#') out[x] = black_;
    if (shape[i] == 'o') out[x] = white_;
  }
}

bool FrameComposer::update(const Display& display, int pointerX, int pointerY, const WriteRow& writeRow,
                           double now) {
  // The screen belongs to the services, which change it freely; the host only
  // collects what changed since the last frame.
  Screen::Damage damage = display.screen.takeDamage();
  PointerPlace pointer{display.cursorVisible, pointerX, pointerY};
  bool pointerMoved = !(pointer == drawnPointer_);
  paletteWaiting_ = paletteWaiting_ || damage.palette;
  const bool newPalette =
      !paletteShown_ || (paletteWaiting_ && (paletteSeconds_ <= 0 || now - paletteShownAt_ >= paletteSeconds_));
  bool all = repaintAll_ || newPalette;
  if (!all && damage.lastRow < damage.firstRow && !pointerMoved) return false;
  const PointerPlace previous = drawnPointer_;
  drawnPointer_ = pointer;
  if (newPalette) {
    paletteShown_ = true;
    paletteWaiting_ = false;
    paletteShownAt_ = now;
    const auto& palette = display.screen.palette();
    for (int i = 0; i < 16; ++i) {
      colors_[i] = mapColor_(paletteTo8Bit(palette[i].r), paletteTo8Bit(palette[i].g), paletteTo8Bit(palette[i].b));
    }
  }
  repaintAll_ = false;
  bool wrote = false;
  for (int y = 0; y < kHeight; ++y) {
    bool pointerRow = pointerMoved && (previous.covers(y) || pointer.covers(y));
    bool damaged = all || pointerRow || (y >= damage.firstRow && y <= damage.lastRow);
    if (!damaged) continue;
    const uint8_t* source = display.screen.row(y);
    uint8_t* shown = &shownFrame_[static_cast<std::size_t>(y) * kWidth];
    if (!all && !pointerRow && std::memcmp(source, shown, kWidth) == 0) continue;
    std::memcpy(shown, source, kWidth);
    composeRow(display, y, row_.data());
    writeRow(y, row_.data());
    wrote = true;
  }
  return wrote;
}

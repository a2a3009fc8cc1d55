/*
 * Hands pictures and session scripts to the page's script. A picture takes two steps: a request
 * sets a flag, and the next present turns the screen's palette indexes into RGBA bytes, names the
 * result and passes it on. A session goes out at once, as text.
 */
#include "hosts/web/page_saving.h"

#include <emscripten.h>

#include "hosts/common/palette_levels.h"
#include "platform/screen.h"

// clang-format off
EM_JS(void, zorvatika_save_picture, (const uint8_t* pixels, const char* name), {
  Module.zorvatika.savePicture(HEAPU8, pixels, UTF8ToString(name));
});
EM_JS(void, zorvatika_save_session, (const char* text, int length, int ended), {
  Module.zorvatika.saveSession(UTF8ToString(text, length), ended !== 0);
});
// clang-format on

void PageSaving::present(const Screen& screen) {
  if (!pictureWanted_) return;
  // Cleared before the work, so that one request gives one picture; several requests before the
  // same present also give just one.
  pictureWanted_ = false;
  uint8_t colors[16][3];
  for (int i = 0; i < 16; ++i) {
    const auto& c = screen.palette()[i];
    colors[i][0] = paletteTo8Bit(c.r);
    colors[i][1] = paletteTo8Bit(c.g);
    colors[i][2] = paletteTo8Bit(c.b);
  }
  picture_.resize(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 4);
  uint8_t* out = picture_.data();
  for (int y = 0; y < Screen::kHeight; ++y) {
    const uint8_t* row = screen.row(y);
    for (int x = 0; x < Screen::kWidth; ++x, out += 4) {
      const uint8_t* c = colors[row[x] & 15];
      // The mask keeps the index inside the 16 converted colours.
      out[0] = c[0];
      out[1] = c[1];
      out[2] = c[2];
      out[3] = 255;
    }
  }
  const std::string name = nameAt(std::time(nullptr));
  zorvatika_save_picture(picture_.data(), name.c_str());
  if (onPicture) onPicture(name);
}

// As the window names its screenshots; a second picture in the same second
// gets -2, a third -3, so that a replay of the session keeps them apart too.
std::string PageSaving::nameAt(std::time_t when) {
  inSameSecond_ = when == lastSecond_ ? inSameSecond_ + 1 : 1;
  lastSecond_ = when;
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "zorvatika-%Y%m%d-%H%M%S", &local);
  return stamp + (inSameSecond_ > 1 ? "-" + std::to_string(inSameSecond_) : std::string()) + ".png";
}

// The last argument, 0, tells the page that the session has not ended, where keepSession passes 1.
// Without a sessionSoFar callback nothing is offered.
void PageSaving::offerSession() const {
  if (!sessionSoFar) return;
  const std::string script = sessionSoFar();
  zorvatika_save_session(script.data(), static_cast<int>(script.size()), 0);
}

void PageSaving::keepSession(const std::string& script) const {
  zorvatika_save_session(script.data(), static_cast<int>(script.size()), 1);
}

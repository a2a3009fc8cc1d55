#include "hosts/web/page_saving.h"

#include <emscripten.h>

#include "hosts/common/screen_rgb.h"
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
  pictureWanted_ = false;
  picture_.resize(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 4);
  screenToRgb(screen, picture_.data(), 4);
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

void PageSaving::offerSession() const {
  if (!sessionSoFar) return;
  const std::string script = sessionSoFar();
  zorvatika_save_session(script.data(), static_cast<int>(script.size()), 0);
}

void PageSaving::keepSession(const std::string& script) const {
  zorvatika_save_session(script.data(), static_cast<int>(script.size()), 1);
}

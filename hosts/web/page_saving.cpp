#include "hosts/web/page_saving.h"

#include <emscripten.h>

#include "hosts/common/screen_rgb.h"
#include "hosts/common/stamped_name.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/figure_link.h"
#include "platform/drawing.h"
#include "platform/screen.h"

// clang-format off
EM_JS(void, zorvatika_save_picture, (const uint8_t* pixels, const char* name), {
  Module.zorvatika.savePicture(HEAPU8, pixels, UTF8ToString(name));
});
EM_JS(void, zorvatika_save_drawing, (const char* text, int length, const char* name), {
  Module.zorvatika.saveDrawing(UTF8ToString(text, length), UTF8ToString(name));
});
EM_JS(void, zorvatika_drawing_ready, (int ready, const char* link), {
  Module.zorvatika.drawingReady(ready !== 0, UTF8ToString(link));
});
// For the page to keep in the browser's storage, for Resume: the session's
// bytes from `from` on, and the lines that end it now; or that it has grown
// past what the page keeps.
EM_JS(void, zorvatika_keep_session, (int from, const char* added, int addedLength, const char* ending,
                                    int endingLength, int ended), {
  Module.zorvatika.keepSession(from, UTF8ToString(added, addedLength), UTF8ToString(ending, endingLength), ended !== 0);
});
EM_JS(void, zorvatika_keeping_stopped, (), { Module.zorvatika.keepingStopped(); });
EM_JS(void, zorvatika_save_session, (const char* text, int length, int ended, const char* name), {
  Module.zorvatika.saveSession(UTF8ToString(text, length), ended !== 0, UTF8ToString(name));
});
// clang-format on

void PageSaving::present(const Display& display) {
  const bool drawn = display.drawing && !display.drawing->empty();
  if (drawn != drawingOffered_) {
    drawingOffered_ = drawn;
    const std::string link = drawn ? figureLink(display.drawing->figure()) : std::string();
    zorvatika_drawing_ready(drawn, link.c_str());
  }
  const double now = emscripten_get_now() / 1000.0;
  if (keeping_ && sessionInputLines && sessionSince && now >= nextKeep_) {
    nextKeep_ = now + 1.0;
    if (const std::size_t lines = sessionInputLines(); lines != keptLines_) {
      keptLines_ = lines;
      keep(sessionSince(handed_), false);
    }
  }
  if (drawingWanted_) {
    drawingWanted_ = false;
    // The button is off while there is nothing to save; a click that comes
    // just as a new build starts, before it has drawn a line, saves nothing.
    if (drawn) {
      const std::string text = drawingFile(*display.drawing, drawingOptions_);
      const std::string name = drawingNames_.at(std::time(nullptr), ".svg");
      zorvatika_save_drawing(text.data(), static_cast<int>(text.size()), name.c_str());
      if (onDrawing) onDrawing(name, drawingOptions_);
    }
  }
  if (pictureWanted_) {
    pictureWanted_ = false;
    savePicture(display.screen);
  }
}

void PageSaving::savePicture(const Screen& screen) {
  picture_.resize(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 4);
  screenToRgb(screen, picture_.data(), 4);
  const std::string name = pictureNames_.at(std::time(nullptr), ".png");
  zorvatika_save_picture(picture_.data(), name.c_str());
  if (onPicture) onPicture(name);
}

std::string PageSaving::Names::at(std::time_t when, std::string_view extension) {
  inSameSecond = when == lastSecond ? inSameSecond + 1 : 1;
  lastSecond = when;
  return stampedName(when, inSameSecond, extension);
}

void PageSaving::offerSession() const {
  if (!sessionSoFar) return;
  const std::string script = sessionSoFar();
  zorvatika_save_session(script.data(), static_cast<int>(script.size()), 0, sessionName().c_str());
}

// Past what the page keeps nothing more is handed over: the kept session
// stays as it was last written.
void PageSaving::keep(const SessionPart& part, bool ended) {
  if (handed_ + part.added.size() + part.ending.size() > kMostKeptBytes) {
    keeping_ = false;
    zorvatika_keeping_stopped();
    return;
  }
  zorvatika_keep_session(static_cast<int>(handed_), part.added.data(), static_cast<int>(part.added.size()),
                         part.ending.data(), static_cast<int>(part.ending.size()), ended);
  handed_ += part.added.size();
}

void PageSaving::sessionStarted() {
  keptLines_ = 0;
  handed_ = 0;
  keeping_ = true;
}

// A session that has ended is downloaded later, by the page alone, under the
// name of the moment it ended.
void PageSaving::sessionEnded(const std::string& script) {
  zorvatika_save_session(script.data(), static_cast<int>(script.size()), 1, sessionName().c_str());
  if (keeping_) keep(SessionPart{handed_ < script.size() ? script.substr(handed_) : std::string(), {}}, true);
}

std::string PageSaving::sessionName() { return stampedName(std::time(nullptr), 1, ".txt", "session"); }

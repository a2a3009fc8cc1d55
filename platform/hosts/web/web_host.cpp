#include "platform/hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/hosts/web/browser_keys.h"
#include "platform/screen.h"

namespace {

constexpr int kWidth = Screen::kWidth;
constexpr int kHeight = Screen::kHeight;
// A long computation yields to the browser at least this often, so that the
// page stays responsive and a Ctrl+Break gets through.
constexpr double kMaxSecondsWithoutYield = 0.010;

// The kinds of events page.js queues; the values follow each kind.
enum EventType { kNone = 0, kMove = 1, kButton = 2, kKey = 3, kText = 4 };
constexpr int kEventTextSize = 32;

}  // namespace

// The page's side of the host lives in page.js, as Module.zorvatika.
// clang-format off
EM_JS(int, zorvatika_next_event, (int* values, char* text, int textSize), {
  const e = Module.zorvatika.nextEvent();
  if (!e) return 0;
  for (let i = 0; i < 4; ++i) HEAP32[(values >> 2) + i] = (e.values[i] | 0);
  stringToUTF8(e.text || "", text, textSize);
  return e.type;
});
EM_JS(void, zorvatika_show, (const void* pixels, int firstRow, int lastRow), {
  Module.zorvatika.show(HEAPU8, pixels, firstRow, lastRow);
});
EM_JS(void, zorvatika_progress, (int pass, int passCount), {
  Module.zorvatika.progress(pass, passCount);
});
EM_JS(void, zorvatika_ended, (int exitCode), {
  Module.zorvatika.ended(exitCode);
});
// Cheaper than a timer (which the browser holds to 4 ms at least): a message to
// ourselves comes back after the browser has handled what waits.
EM_ASYNC_JS(void, zorvatika_yield, (), {
  await new Promise(resolve => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { channel.port1.close(); resolve(); };
    channel.port2.postMessage(0);
  });
});
// clang-format on

WebHost::WebHost()
    : start_(emscripten_get_now()),
      // The canvas takes bytes red, green, blue, alpha: on little-endian wasm that is 0xAABBGGRR.
      composer_([](uint8_t r, uint8_t g, uint8_t b) {
        return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16) | 0xff000000u;
      }),
      frame_(static_cast<std::size_t>(kWidth) * kHeight, 0xff000000u) {}

double WebHost::now() const { return (emscripten_get_now() - start_) / 1000.0; }

void WebHost::sleepUntil(double when) {
  double wait = when - now();
  // Whole milliseconds: a timer cannot do better, and 0 still gives the browser its turn.
  emscripten_sleep(static_cast<unsigned>(std::max(0.0, wait) * 1000.0));
  lastYield_ = now();
}

void WebHost::pumpEvents() {
  // Events reach the page only while the program gives the browser its turn;
  // a polling pass does that when it sleeps, a long build here.
  if (now() - lastYield_ >= kMaxSecondsWithoutYield) {
    zorvatika_yield();
    lastYield_ = now();
  }
  int values[4];
  char text[kEventTextSize];
  while (int type = zorvatika_next_event(values, text, kEventTextSize)) handleEvent(type, values, text);
}

void WebHost::handleEvent(int type, const int* v, const char* text) {
  switch (type) {
    case kMove: pointerMoved(v[0], v[1]); break;
    case kButton: buttonChanged(v[0], v[1] != 0, v[2], v[3]); break;
    case kKey: {
      KeyPress press;
      press.key = hostKeyFromBrowser(text);
      press.ctrl = (v[0] & 1) != 0;
      press.alt = (v[0] & 2) != 0;
      press.repeat = (v[0] & 4) != 0;
      keyPressed(press);
      break;
    }
    case kText: textTyped(text); break;
    default: break;
  }
}

bool WebHost::present(const Display& display) {
  int first = kHeight, last = -1;
  bool wrote = composer_.update(display, latestMouse().x, latestMouse().y, [&](int y, const uint32_t* row) {
    std::memcpy(&frame_[static_cast<std::size_t>(y) * kWidth], row, sizeof(uint32_t) * kWidth);
    first = std::min(first, y);
    last = std::max(last, y);
  });
  if (!wrote) return false;
  zorvatika_show(frame_.data(), first, last);
  return true;
}

void WebHost::showBuildProgress(int pass, int passCount) { zorvatika_progress(pass, passCount); }

void WebHost::programEnded(const Display& display, int exitCode) {
  present(display);
  zorvatika_ended(exitCode);
}

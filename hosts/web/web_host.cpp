#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "hosts/live/live_pacing.h"
#include "hosts/live/screen_fit.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/web/browser_keys.h"
#include "platform/screen.h"

namespace {

constexpr int kWidth = Screen::kWidth;
constexpr int kHeight = Screen::kHeight;
// A long computation yields to the browser at least this often, so that the
// page stays responsive and a Ctrl+Break gets through.
constexpr double kMaxSecondsWithoutYield = 0.010;
// Changed rows closer than this are shown in one rectangle.
constexpr int kRowGapToSplit = 8;

// The kinds of events the page's scripts queue, handed to them at start (one
// list, here); the values follow each kind.
enum EventType {
  kNone = 0, kMove = 1, kButton = 2, kKey = 3, kText = 4, kSavePicture = 5, kSaveSession = 6, kSaveDrawing = 7,
  kPointerShown = 8, kOpen = 9, kCalm = 10
};
constexpr int kEventTextSize = 32;
constexpr int kNameSize = 256;
// Whole factors past this are more than any display needs.
constexpr int kMaxScale = 16;

}  // namespace

// The page's side of the host lives in page.js, as Module.zorvatika.
// clang-format off
EM_JS(void, zorvatika_start, (int move, int button, int key, int text, int savePicture, int saveSession,
                              int saveDrawing, int pointerShown, int open, int calm), {
  Module.zorvatika.start({ move: move, button: button, key: key, text: text, savePicture: savePicture,
                           saveSession: saveSession, saveDrawing: saveDrawing,
                           pointerShown: pointerShown, open: open, calm: calm });
});
EM_JS(void, zorvatika_help_texts, (const char* joined), {
  Module.zorvatika.helpTexts(UTF8ToString(joined).split('\n'));
});
// The file the page's open event is for: its bytes (as many as the event
// said) and its name.
EM_JS(void, zorvatika_take_opened, (char* bytes, int size, char* name, int nameSize), {
  const opened = Module.zorvatika.takeOpened();
  HEAPU8.set(opened.bytes.subarray(0, size), bytes);
  stringToUTF8(opened.name, name, nameSize);
});
// The page's finger targets: the reach, then the areas, four numbers each.
EM_JS(void, zorvatika_finger_targets, (const int* values, int count), {
  Module.zorvatika.fingerTargets(Array.from(HEAP32.subarray(values >> 2, (values >> 2) + count)));
});
EM_JS(void, zorvatika_note, (const char* text), {
  Module.zorvatika.note(UTF8ToString(text));
});
EM_JS(void, zorvatika_help, (const char* mouse, const char* touch, const char* keys), {
  Module.zorvatika.help(UTF8ToString(mouse), UTF8ToString(touch), UTF8ToString(keys));
});
// What the screen says in words: its text, line by line, and its figures.
EM_JS(void, zorvatika_screen_text, (const char* lines, const char* notes), {
  Module.zorvatika.screenText(UTF8ToString(lines).split('\n').filter((line) => line), UTF8ToString(notes));
});
EM_JS(void, zorvatika_keyboard_pointer, (int on), {
  Module.zorvatika.keyboardPointer(on !== 0);
});
EM_JS(void, zorvatika_language, (const char* code), {
  Module.zorvatika.languageShown(UTF8ToString(code));
});
EM_JS(void, zorvatika_refused, (const char* name), {
  Module.zorvatika.refused(UTF8ToString(name));
});
EM_JS(int, zorvatika_next_event, (int* values, char* text, int textSize), {
  const e = Module.zorvatika.nextEvent();
  if (!e) return 0;
  for (let i = 0; i < 4; ++i) HEAP32[(values >> 2) + i] = (e.values[i] | 0);
  stringToUTF8(e.text || "", text, textSize);
  return e.type;
});
EM_JS(void, zorvatika_show, (const void* pixels, int x, int y, int width, int height), {
  Module.zorvatika.show(HEAPU8, pixels, x, y, width, height);
});
EM_JS(void, zorvatika_measures, (const char* json), {
  if (Module.zorvatika.measures) Module.zorvatika.measures(UTF8ToString(json));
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

// The page fits its canvas by the live hosts' rule: the shown width and the
// whole factor before the smooth step, for an area in device pixels (the
// height is always three quarters of the width).
extern "C" EMSCRIPTEN_KEEPALIVE int zorvatika_fit_width(int width, int height, int wholeOnly) {
  return fitScreen(width, height, wholeOnly != 0, kMaxScale).width;
}
extern "C" EMSCRIPTEN_KEEPALIVE int zorvatika_fit_prescale(int width, int height, int wholeOnly) {
  return fitScreen(width, height, wholeOnly != 0, kMaxScale).prescale;
}

WebHost::WebHost()
    : LiveHost({live_pacing::kBunchedWakeActiveSeconds, live_pacing::kBunchedWakeIdleSeconds}),
      start_(emscripten_get_now()),
      // The canvas takes bytes red, green, blue, alpha: on little-endian wasm that is 0xAABBGGRR.
      composer_([](uint8_t r, uint8_t g, uint8_t b) {
        return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16) | 0xff000000u;
      }),
      frame_(static_cast<std::size_t>(kWidth) * kHeight, 0xff000000u) {
  zorvatika_start(kMove, kButton, kKey, kText, kSavePicture, kSaveSession, kSaveDrawing, kPointerShown, kOpen, kCalm);
  showProgressFromFirstPass();
}

// One line each (the texts hold no line breaks): the page reserves the height of
// the longest, so that the screen never moves when the help changes.
void WebHost::screenHelpGiven(const ScreenHelpTable& table) {
  std::string joined;
  for (const ScreenHelp& help : table) {
    for (const std::string* text : {&help.mouse, &help.touch}) {
      if (!joined.empty()) joined += '\n';
      for (char c : *text) joined += c == '\n' ? ' ' : c;
    }
  }
  zorvatika_help_texts(joined.c_str());
}

void WebHost::screenChanged(ScreenKind kind, const ScreenHelp& help) {
  LiveHost::screenChanged(kind, help);
  if (targetsShown_ != kind) {
    targetsShown_ = kind;
    const std::vector<int>& targets = fingerTargets_[static_cast<std::size_t>(kind)];
    zorvatika_finger_targets(targets.data(), static_cast<int>(targets.size()));
  }
  help_ = help;
  kind_ = kind;
  // A build's help waits for its first pass, which comes before the browser
  // has its turn again.
  if (namesPass(help.mouse) || namesPass(help.touch)) return;
  zorvatika_help(help.mouse.c_str(), help.touch.c_str(), help.keys.c_str());
}


void WebHost::keyboardPointerTurned(bool on) { zorvatika_keyboard_pointer(on ? 1 : 0); }

void WebHost::startOptionRefused(const char* name) { zorvatika_refused(name); }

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
      press.shift = (v[0] & 8) != 0;
      keyPressed(press);
      break;
    }
    case kText: textTyped(text); break;
    case kSavePicture: saving.pictureWanted(); break;
    case kSaveSession: saving.offerSession(); break;
    // One pen (0 or 1) and the paper (0 the default, 1 A4, 2 A3, 3 Letter).
    case kSaveDrawing:
      saving.drawingWanted(DrawingOptions{v[0] != 0, v[1] >= 1 && v[1] <= 3 ? static_cast<Paper>(v[1]) : Paper::Screen});
      break;
    case kPointerShown: pointerShown_ = v[0] != 0; break;
    case kOpen: openFromPage(v[0]); break;
    case kCalm: composer_.setPaletteSeconds(v[0] != 0 ? live_pacing::kCalmPaletteSeconds : 0); break;
    default: break;
  }
}

void WebHost::takePictures(const Display& display) { saving.present(display); }

// The page has read a file (at most one byte past the largest it opens):
// played from a fresh start when it is a session or a drawing, else one line
// and the session goes on.
void WebHost::openFromPage(int size) {
  if (size < 0) return;
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(size), kMostOpenedBytes + 1), '\0');
  char name[kNameSize];
  zorvatika_take_opened(bytes.data(), static_cast<int>(bytes.size()), name, kNameSize);
  Opened opened;
  opened.name = name;
  opened.file = scriptToOpen(bytes);
  if (!opened.file.opened()) {
    say("Cannot open " + opened.name + ": " + opened.file.refusal + ".");
    return;
  }
  openRequested(std::move(opened));
}

void WebHost::say(const std::string& text) { zorvatika_note(text.c_str()); }

void WebHost::languageShown(Language language) { zorvatika_language(std::string(codeOfLanguage(language)).c_str()); }

bool WebHost::present(const Display& display) {
  // The canvas gets a rectangle around each band of changed rows (rows this
  // close go together): idle points far apart make a few small rectangles, not
  // one large one to copy and scale.
  int top = kHeight, bottom = -1, left = kWidth, right = -1;
  bool shownAny = false;
  auto send = [&] {
    if (bottom < 0) return;
    zorvatika_show(frame_.data(), left, top, right - left + 1, bottom - top + 1);
    shownAny = true;
    top = kHeight, bottom = -1, left = kWidth, right = -1;
  };
  // A touch screen shows no arrow until a mouse moves; the keyboard pointer always shows.
  const Display shown{display.screen, (display.cursorVisible && pointerShown_) || keyboardPointerOn()};
  composer_.update(shown, latestMouse().x, latestMouse().y, [&](int y, const uint32_t* row) {
    uint32_t* shown = &frame_[static_cast<std::size_t>(y) * kWidth];
    int from = 0, to = kWidth - 1;
    while (from <= to && shown[from] == row[from]) ++from;
    if (from > to) return;
    while (shown[to] == row[to]) --to;
    std::memcpy(shown + from, row + from, sizeof(uint32_t) * static_cast<std::size_t>(to - from + 1));
    if (bottom >= 0 && y - bottom > kRowGapToSplit) send();
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    left = std::min(left, from);
    right = std::max(right, to);
  }, now());
  send();
  sayScreen(display);
  sendMeasures();
  return shownAny;
}

void WebHost::sendMeasures() {
  // A build's lines are measured once it has drawn them all.
  if (!measures || kind_ == ScreenKind::Building) return;
  std::string json = measures();
  if (json == measuresSent_) return;
  measuresSent_ = std::move(json);
  zorvatika_measures(measuresSent_.c_str());
}

// The screen's words go with its picture, whenever they change.
void WebHost::sayScreen(const Display& display) {
  static const std::string kNone;
  const std::string& notes = display.notes ? *display.notes : kNone;
  if (display.screen.textVersion() == saidVersion_ && notes == saidNotes_) return;
  const std::string lines = display.screen.textLines();
  saidVersion_ = display.screen.textVersion();
  if (lines == saidLines_ && notes == saidNotes_) return;
  saidLines_ = lines;
  saidNotes_ = notes;
  zorvatika_screen_text(lines.c_str(), notes.c_str());
}

void WebHost::showBuildProgress(int pass, int passCount) {
  // Its last pass stays said until the screen after the build says otherwise.
  if (pass <= 0 || !namesPass(help_.mouse)) return;
  zorvatika_help(withPass(help_.mouse, pass, passCount).c_str(), withPass(help_.touch, pass, passCount).c_str(),
                 help_.keys.c_str());
}

void WebHost::programEnded(const Display& display, int exitCode) {
  present(display);
  zorvatika_ended(exitCode);
}

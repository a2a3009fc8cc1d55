#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "hosts/sdl/display_probe.h"
#include "hosts/sdl/screenshot_file.h"
#include "hosts/sdl/x11_window_size.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/script_format/script_parser.h"
#include "platform/drawing.h"
#include "platform/screen.h"

namespace {

constexpr int kWidth = Screen::kWidth;
constexpr int kHeight = Screen::kHeight;
// Changed rows closer than this are sent to the window in one rectangle.
constexpr int kRowGapToSplit = 8;
const char* const kNoDisplay = "cannot open a display: no X11 or Wayland display found (is DISPLAY set?)";
// After a change of the window, how long the layout keeps checking the size the
// window really has (a window manager may take a moment to apply it).
constexpr double kLayoutCheckSeconds = 2.0;
// How long the title names a file just saved.
constexpr double kSavedNoteSeconds = 4;
// How long the first size waits for the window manager to tell the frame.
constexpr int kFrameWaits = 50;
constexpr Uint32 kFrameWaitMilliseconds = 10;

// The key as the live hosts name it. With Num Lock off the keypad is the cursor
// block; with it on, its digits come as text.
HostKey hostKey(SDL_Keycode sym, Uint16 mod) {
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return static_cast<HostKey>(static_cast<int>(HostKey::F1) + static_cast<int>(sym - SDLK_F1));
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return HostKey::Enter;
    case SDLK_ESCAPE: return HostKey::Escape;
    case SDLK_BACKSPACE: return HostKey::Backspace;
    case SDLK_TAB: return HostKey::Tab;
    case SDLK_UP: return HostKey::Up;
    case SDLK_DOWN: return HostKey::Down;
    case SDLK_LEFT: return HostKey::Left;
    case SDLK_RIGHT: return HostKey::Right;
    case SDLK_HOME: return HostKey::Home;
    case SDLK_END: return HostKey::End;
    case SDLK_PAGEUP: return HostKey::PageUp;
    case SDLK_PAGEDOWN: return HostKey::PageDown;
    case SDLK_INSERT: return HostKey::Insert;
    case SDLK_DELETE: return HostKey::Delete;
    case SDLK_PAUSE: return HostKey::Pause;
    case SDLK_c: return HostKey::C;
    case SDLK_SPACE: return HostKey::Space;
    default: break;
  }
  if (mod & KMOD_NUM) return HostKey::Other;
  switch (sym) {
    case SDLK_KP_8: return HostKey::Up;
    case SDLK_KP_2: return HostKey::Down;
    case SDLK_KP_4: return HostKey::Left;
    case SDLK_KP_6: return HostKey::Right;
    case SDLK_KP_7: return HostKey::Home;
    case SDLK_KP_1: return HostKey::End;
    case SDLK_KP_9: return HostKey::PageUp;
    case SDLK_KP_3: return HostKey::PageDown;
    case SDLK_KP_0: return HostKey::Insert;
    case SDLK_KP_PERIOD: return HostKey::Delete;
    default: return HostKey::Other;
  }
}

// The largest whole scale up to the wanted one (any, for 0) whose window fits
// in a room of that size.
int fittingScale(int wanted, int roomWidth, int roomHeight) {
  const int fits = std::clamp(std::min(roomWidth / kWidth, roomHeight / kHeight), 1, SdlHost::kMaxScale);
  return wanted <= 0 ? fits : std::min(wanted, fits);
}

}  // namespace

SdlHost::SdlHost(Options options) : options_(options), composer_([](uint8_t, uint8_t, uint8_t) { return 0u; }) {
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (!wanted || !*wanted) {
    DisplayProbe found = probeDisplays();
    if (!found.x11 && !found.wayland) throw Error(kNoDisplay);
    if (!found.wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // A plain X11 framebuffer costs a fraction of the OpenGL path under software rendering.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw Error(std::string("cannot open a display: ") + SDL_GetError());
  }
  // Without a display SDL falls back to drivers that show nothing; a window no
  // one can see is no use unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
    SDL_Quit();
    throw Error(kNoDisplay);
  }
  // A first size without the frame, which is known only once the window is shown.
  SDL_Rect usable{};
  const int scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? fittingScale(options_.scale, usable.w, usable.h)
                        : std::clamp(options_.scale, 1, kMaxScale);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Zorvatika", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth * scale, kHeight * scale, flags);
  if (!window_) {
    std::string message = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    throw Error(message);
  }
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
  placeOnDisplay();
  if (options_.fullscreen) placeForFullscreen(true);
  SDL_ShowCursor(SDL_DISABLE);  // the program's own pointer is drawn instead
  if (options_.calm) composer_.setPaletteSeconds(live_pacing::kCalmPaletteSeconds);
  SDL_StartTextInput();
  start_ = Clock::now();
  layoutCheckUntil_ = kLayoutCheckSeconds;
}

// Without a chosen scale the window starts as large as the display's usable
// area takes it with its frame, at 4:3 (sharp bilinear, as in fullscreen);
// with one, at the largest whole factor up to it that fits with the frame. The
// frame is known only once the window exists, and it must be on the display:
// its title bar is where the window is grabbed and where a build's progress
// shows.
void SdlHost::placeOnDisplay() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  // A window manager tells the frame a moment after the window is shown (a
  // fullscreen window has none).
  const bool framed = !options_.fullscreen && !x11LacksWindowManager(window_);
  for (int tries = 0; framed && tries < kFrameWaits; ++tries) {
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    if (top + left + bottom + right > 0) break;
    SDL_PumpEvents();
    SDL_Delay(kFrameWaitMilliseconds);
  }
  const int roomWidth = usable.w - left - right, roomHeight = usable.h - top - bottom;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (options_.scale == 0 && !options_.wholeScale) {
    const ScreenFit fit = fitScreen(roomWidth, roomHeight, false, kMaxScale);
    if (fit.width > kWidth) width = fit.width, height = fit.height;
  } else {
    const int scale = fittingScale(options_.scale, roomWidth, roomHeight);
    if (options_.scale > scale) {
      std::fprintf(stderr,
                   "zorvatika: --scale %d makes a %d x %d window, too large for the %d x %d display%s; using --scale %d\n",
                   options_.scale, kWidth * options_.scale, kHeight * options_.scale, usable.w, usable.h,
                   top + left + bottom + right > 0 ? " with the window's frame" : "", scale);
    }
    width = kWidth * scale, height = kHeight * scale;
  }
  SDL_SetWindowSize(window_, width, height);
  // SDL takes the position as the window's own, inside the frame: the frame
  // reaches left and top of it.
  SDL_SetWindowPosition(window_, usable.x + left + std::max(0, (roomWidth - width) / 2),
                        usable.y + top + std::max(0, (roomHeight - height) / 2));
}

SdlHost::~SdlHost() {
  if (staging_) SDL_FreeSurface(staging_);
  measures_.close();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

double SdlHost::now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void SdlHost::sleepUntil(double when) {
  std::this_thread::sleep_until(
      start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(when)));
}

void SdlHost::programEnded(const Display& display, int) {
  if (closed()) return;
  present(display);
}

// ---- input

void SdlHost::pumpEvents() {
  if (options_.stopSignals && options_.stopSignals->take()) closeRequested();
  if (!savedNote_.empty() && now() >= savedNoteUntil_) {
    savedNote_.clear();
    showTitle();
  }
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handleEvent(event);
  }
}

void SdlHost::handleEvent(const SDL_Event& event) {
  if (measures_.handled(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      closeRequested();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          surfaceStale_ = true;
          layoutCheckUntil_ = now() + kLayoutCheckSeconds;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          composer_.repaintAll();
          sendWholeWindow_ = true;  // the border may be lost too
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      handleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      textTyped(event.text.text);
      break;
    case SDL_DROPFILE:
      dropped(event.drop.file);
      SDL_free(event.drop.file);
      break;
    case SDL_MOUSEMOTION:
      pointerMoved(fit_.toScreenX(event.motion.x), fit_.toScreenY(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                : event.button.button == SDL_BUTTON_RIGHT  ? 2
                : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                           : 0;
      if (bit == 0) break;
      buttonChanged(bit, event.type == SDL_MOUSEBUTTONDOWN, fit_.toScreenX(event.button.x),
                    fit_.toScreenY(event.button.y));
      break;
    }
    default:
      break;
  }
}

void SdlHost::handleKey(const SDL_KeyboardEvent& key) {
  // Ctrl+F5 and Ctrl+F6 belong to the window: the program never sees them.
  if (key.keysym.sym == SDLK_F5 && (key.keysym.mod & KMOD_CTRL)) {
    if (!key.repeat) screenshotWanted_ = true;
    return;
  }
  if (key.keysym.sym == SDLK_F6 && (key.keysym.mod & KMOD_CTRL)) {
    if (!key.repeat) {
      drawingWanted_ = true;
      onePenWanted_ = (key.keysym.mod & KMOD_SHIFT) != 0;
    }
    return;
  }
  // F3, the figure's measures, belongs to the window too.
  if (key.keysym.sym == SDLK_F3 && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
    if (!key.repeat) showMeasures();
    return;
  }
  if (key.keysym.sym == SDLK_F12 && (key.keysym.mod & KMOD_CTRL) && !options_.testDrop.empty()) {
    if (key.repeat) return;
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(options_.testDrop.c_str());
    drop.drop.windowID = SDL_GetWindowID(window_);
    if (SDL_PushEvent(&drop) != 1) SDL_free(drop.drop.file);
    return;
  }
  // Printable keys arrive as text events; this is for the others.
  KeyPress press;
  press.key = hostKey(key.keysym.sym, key.keysym.mod);
  press.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  press.alt = (key.keysym.mod & KMOD_ALT) != 0;
  press.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  press.repeat = key.repeat != 0;
  keyPressed(press);
}

// On standard error, as the window's other lines read: "zorvatika: " and no full stop.
void SdlHost::tell(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  std::fprintf(stderr, "zorvatika: %s\n", text.c_str());
}

void SdlHost::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  placeForFullscreen(!full);
  surfaceStale_ = true;
  layoutCheckUntil_ = now() + kLayoutCheckSeconds;
}

// Without a window manager no one takes the window to fullscreen and back: the
// host moves it over the display itself, and back to where it was.
void SdlHost::placeForFullscreen(bool full) {
  if (!x11LacksWindowManager(window_)) return;
  if (!full) {
    if (windowedPlace_) x11PlaceWindow(window_, *windowedPlace_);
    windowedPlace_.reset();
    return;
  }
  X11Place windowed;
  SDL_Rect bounds{};
  if (!x11WindowPlace(window_, windowed) || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) {
    return;
  }
  if (!windowedPlace_) windowedPlace_ = windowed;
  x11PlaceWindow(window_, X11Place{bounds.x, bounds.y, bounds.w, bounds.h});
}

void SdlHost::showBuildProgress(int pass, int passCount) {
  progress_ = pass > 0 ? " - pass " + std::to_string(pass) + " of " + std::to_string(passCount) : "";
  showTitle();
}

// The title says what the window cannot show on the program's screen: a
// build's progress, else for a few seconds the file a key saved.
void SdlHost::showTitle() {
  const std::string title = "Zorvatika" + (progress_.empty() ? savedNote_ : progress_);
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlHost::noteSaved(const std::string& path) {
  savedNote_ = " - saved " + std::filesystem::path(path).filename().string();
  savedNoteUntil_ = now() + kSavedNoteSeconds;
  showTitle();
}

// ---- presentation

bool SdlHost::attachSurface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  if (staging_) {
    SDL_FreeSurface(staging_);
    staging_ = nullptr;
  }
  if (surface_->format->BytesPerPixel != 4) {
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!staging_) return false;
  }
  SDL_Surface* target = staging_ ? staging_ : surface_;
  visibleSize(layoutWidth_, layoutHeight_);
  fit_ = fitScreen(layoutWidth_, layoutHeight_, options_.wholeScale, kMaxScale);
  if (fit_.whole()) {
    scaler_.reset();
    frame_.clear();
  } else {
    scaler_.emplace(fit_);
    frame_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  }
  const SDL_PixelFormat* format = target->format;
  composer_.setPixelFormat([format](uint8_t r, uint8_t g, uint8_t b) { return SDL_MapRGB(format, r, g, b); });
  SDL_FillRect(target, nullptr, composer_.black());  // the border around the picture
  surfaceStale_ = false;
  sendWholeWindow_ = true;
  return true;
}

// A row of a whole-number fit: each pixel a block of scale x scale.
void SdlHost::writeRow(int y, const uint32_t* colors) {
  SDL_Surface* target = staging_ ? staging_ : surface_;
  const int scale = fit_.prescale, originX = fit_.originX;
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  const uint32_t* firstCopy = nullptr;
  for (int k = 0; k < scale; ++k) {
    int windowY = fit_.originY + y * scale + k;
    if (windowY < 0 || windowY >= target->h) continue;
    auto* line = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(windowY) * target->pitch);
    if (firstCopy) {
      // Only scales of 2 and more get here, and those always fit the window.
      std::memcpy(line + originX, firstCopy + originX, sizeof(uint32_t) * kWidth * scale);
      continue;
    }
    if (scale == 1) {
      // Only a window smaller than the picture can cut it off.
      int from = std::max(0, -originX);
      int to = std::min(kWidth, target->w - originX);
      for (int x = from; x < to; ++x) line[originX + x] = colors[x];
    } else {
      uint32_t* out = line + originX;
      for (int x = 0; x < kWidth; ++x) {
        for (int i = 0; i < scale; ++i) *out++ = colors[x];
      }
    }
    firstCopy = line;
  }
}

// Part of a row of a sharp bilinear fit, which always lies inside the window.
void SdlHost::writeShownRow(int shownRow, int shownColumn, const uint32_t* pixels, int count) {
  SDL_Surface* target = staging_ ? staging_ : surface_;
  auto* line = static_cast<uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(fit_.originY + shownRow) * target->pitch;
  std::memcpy(reinterpret_cast<uint32_t*>(line) + fit_.originX + shownColumn, pixels, sizeof(uint32_t) * count);
}

// The part of the window surface that the window shows.
void SdlHost::visibleSize(int& width, int& height) const {
  width = surface_->w;
  height = surface_->h;
  int realWidth = 0, realHeight = 0;
  if (x11WindowSize(window_, realWidth, realHeight)) {
    width = std::min(width, realWidth);
    height = std::min(height, realHeight);
  }
}

// The screen as its palette shows it, without the pointer.
void SdlHost::saveScreenshot(const Screen& screen) {
  std::string path;
  if (std::string error = writeScreenshotFile(screen, options_.captureDir, std::time(nullptr), path); !error.empty()) {
    std::fprintf(stderr, "zorvatika: no screenshot: %s\n", printable(error).c_str());
    return;
  }
  // Nobody reading (a closed pipe, or a full one) loses the line quietly: the
  // screenshot itself is saved.
  output_.line(printable(path));
  noteSaved(path);
  if (onScreenshot) onScreenshot(path);
}

// What the latest build drew, exactly, as an SVG drawing.
void SdlHost::saveDrawing(const Drawing* drawing) {
  if (!drawing || drawing->empty()) {
    std::fprintf(stderr, "zorvatika: no drawing to save: no build has drawn anything yet\n");
    return;
  }
  std::string path;
  DrawingOptions options = options_.drawing;
  options.onePen = options.onePen || onePenWanted_;
  if (std::string error = writeDrawingFile(*drawing, options, options_.captureDir, std::time(nullptr), path);
      !error.empty()) {
    std::fprintf(stderr, "zorvatika: no drawing: %s\n", printable(error).c_str());
    return;
  }
  output_.line(printable(path));
  noteSaved(path);
  if (onDrawing) onDrawing(path, options);
}

void SdlHost::showMeasures() {
  if (!measuresText) return;
  std::string text = measuresText();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  output_.line(text);
  measures_.show(text, "Zorvatika - " + text.substr(0, text.find('\n')), window_);
}

// A file dropped on the window: opened when it is a session or a drawing,
// else a line on stderr and the session goes on.
void SdlHost::dropped(const char* path) {
  Opened opened;
  opened.name = path ? path : "";
  std::string bytes;
  if (std::string why = readFileToOpen(opened.name, bytes); !why.empty()) {
    std::fprintf(stderr, "zorvatika: cannot open %s: %s\n", printable(opened.name).c_str(), why.c_str());
    return;
  }
  opened.file = scriptToOpen(bytes);
  if (!opened.file.opened()) {
    std::fprintf(stderr, "zorvatika: cannot open %s: %s\n", printable(opened.name).c_str(),
                 opened.file.refusal.c_str());
    return;
  }
  openRequested(std::move(opened));
}

// At a point where the replay takes its own shots and drawings (a polling
// pass, or a pass of a build), so that a replayed session saves the same.
void SdlHost::takePictures(const Display& display) {
  if (screenshotWanted_) {
    screenshotWanted_ = false;
    saveScreenshot(display.screen);
  }
  if (drawingWanted_) {
    drawingWanted_ = false;
    saveDrawing(display.drawing);
  }
}

bool SdlHost::present(const Display& display) {
  if (!surfaceStale_ && now() < layoutCheckUntil_) {
    int width = 0, height = 0;
    visibleSize(width, height);
    if (width != layoutWidth_ || height != layoutHeight_) surfaceStale_ = true;
  }
  if (surfaceStale_ && !attachSurface()) return false;

  SDL_Surface* target = staging_ ? staging_ : surface_;
  rects_.clear();
  const SDL_Rect whole{0, 0, target->w, target->h};
  // Columns changed in the run of rows (sharp bilinear fits only).
  int columnFirst = kWidth, columnLast = -1;
  // Sends screen rows first to last; a sharp bilinear fit makes its part of the
  // picture here, once the composer has written those rows and their neighbours.
  auto send = [&](int first, int last) {
    SDL_Rect band{fit_.originX, fit_.originY + first * fit_.prescale, fit_.width, (last - first + 1) * fit_.prescale};
    if (scaler_) {
      const SharpScaler::Span rows = scaler_->shownRows(first, last);
      const SharpScaler::Span columns = scaler_->shownColumns(columnFirst, columnLast);
      scaler_->scale(frame_.data(), rows, columns, [this](int r, int x, const uint32_t* pixels, int count) {
        writeShownRow(r, x, pixels, count);
      });
      band = SDL_Rect{fit_.originX + columns.first, fit_.originY + rows.first, columns.last - columns.first + 1,
                      rows.last - rows.first + 1};
      columnFirst = kWidth;
      columnLast = -1;
    }
    SDL_Rect visible;
    if (SDL_IntersectRect(&band, &whole, &visible)) rects_.push_back(visible);
  };
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  int runFirst = -1, runLast = -1;
  // The keyboard pointer shows where it is, even where the program hides its arrow.
  const Display shown{display.screen, display.cursorVisible || keyboardPointerOn(), display.drawing};
  composer_.update(shown, latestMouse().x, latestMouse().y, [&](int y, const uint32_t* row) {
    int from = 0, to = kWidth - 1;
    if (scaler_) {
      // Only the columns that changed are scaled again (all after a new surface).
      uint32_t* kept = &frame_[static_cast<std::size_t>(y) * kWidth];
      if (!sendWholeWindow_) {
        while (from <= to && kept[from] == row[from]) ++from;
        if (from > to) return;
        while (kept[to] == row[to]) --to;
      }
      std::memcpy(kept + from, row + from, sizeof(uint32_t) * static_cast<std::size_t>(to - from + 1));
    } else {
      writeRow(y, row);
    }
    // Rows close together go in one rectangle: fewer, slightly larger uploads.
    if (runFirst >= 0 && y - runLast > kRowGapToSplit) {
      send(runFirst, runLast);
      runFirst = -1;
    }
    if (runFirst < 0) runFirst = y;
    runLast = y;
    columnFirst = std::min(columnFirst, from);
    columnLast = std::max(columnLast, to);
  }, now());
  if (runFirst >= 0) send(runFirst, runLast);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (sendWholeWindow_) rects_.assign(1, whole);
  if (rects_.empty()) return false;

  if (staging_) {
    for (SDL_Rect area : rects_) SDL_BlitSurface(staging_, &area, surface_, &area);
  }
  if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) {
    surfaceStale_ = true;  // the window changed under us; start over at the next frame
    return false;
  }
  sendWholeWindow_ = false;
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    if (options_.reportFirstFrame) {
      output_.line("zorvatika: first frame");
    }
  }
  return true;
}

#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/program_end.h"
#include "platform/scan_codes.h"
#include "platform/screen.h"
#include "platform/sdl/x11_window_size.h"

namespace {

constexpr int kWidth = Screen::kWidth;
constexpr int kHeight = Screen::kHeight;
// Button changes the program has not seen yet; more than this is a stuck program.
constexpr std::size_t kMaxQueuedButtonChanges = 64;
// A button change the program has not seen within this time is dropped.
constexpr double kStaleButtonSeconds = 0.25;
// Changed rows closer than this are sent to the window in one rectangle.
constexpr int kRowGapToSplit = 8;
// After a change of the window, how long the layout keeps checking the size the
// window really has (a window manager may take a moment to apply it).
constexpr double kLayoutCheckSeconds = 2.0;
// Key-only waits (this many empty key reads with no poll pass) are paced like a poll pass.
constexpr int kKeyReadsBeforeWait = 3;

// The mouse pointer, an arrow whose tip is its top-left pixel: '#' black,
// 'o' white, blank see-through.
constexpr int kCursorWidth = 12;
constexpr int kCursorHeight = 19;
constexpr const char* kCursorShape[kCursorHeight] = {
    "#           ",
    "##          ",
    "#o#         ",
    "#oo#        ",
    "#ooo#       ",
    "#oooo#      ",
    "#ooooo#     ",
    "#oooooo#    ",
    "#ooooooo#   ",
    "#oooooooo#  ",
    "#ooooooooo# ",
    "#oooooo#####",
    "#ooo#oo#    ",
    "#oo# #oo#   ",
    "#o#  #oo#   ",
    "##    #oo#  ",
    "#     #oo#  ",
    "       #oo# ",
    "        ##  ",
};

// The PC scan code of a key that the key poll reports as "\0" + code, or 0.
int extendedScanCode(SDL_Keycode sym, Uint16 mod) {
  using namespace scan_code;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return function(static_cast<int>(sym - SDLK_F1) + 1);
  switch (sym) {
    case SDLK_UP: return kUp;
    case SDLK_DOWN: return kDown;
    case SDLK_LEFT: return kLeft;
    case SDLK_RIGHT: return kRight;
    case SDLK_HOME: return kHome;
    case SDLK_END: return kEnd;
    case SDLK_PAGEUP: return kPageUp;
    case SDLK_PAGEDOWN: return kPageDown;
    case SDLK_INSERT: return kInsert;
    case SDLK_DELETE: return kDelete;
    default: break;
  }
  // With Num Lock off the keypad is the cursor block; with it on, its digits
  // come as text.
  if (mod & KMOD_NUM) return 0;
  switch (sym) {
    case SDLK_KP_8: return kUp;
    case SDLK_KP_2: return kDown;
    case SDLK_KP_4: return kLeft;
    case SDLK_KP_6: return kRight;
    case SDLK_KP_7: return kHome;
    case SDLK_KP_1: return kEnd;
    case SDLK_KP_9: return kPageUp;
    case SDLK_KP_3: return kPageDown;
    case SDLK_KP_0: return kInsert;
    case SDLK_KP_PERIOD: return kDelete;
    default: return 0;
  }
}

// The VGA DAC's 6-bit levels on the 8-bit scale (21 -> 85, 42 -> 170, 63 -> 255).
Uint8 dacLevel(uint8_t level) { return static_cast<Uint8>((level * 255 + 31) / 63); }

}  // namespace

SdlHost::SdlHost(Options options) : options_(options) {
  // A plain X11 framebuffer costs a fraction of the OpenGL path under software rendering.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw Error(std::string("cannot open a display: ") + SDL_GetError());
  }
  // Without a display SDL falls back to drivers that show nothing; a window no
  // one can see is no use unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
    SDL_Quit();
    throw Error("cannot open a display: no X11 or Wayland display found (is DISPLAY set?)");
  }
  int scale = options_.scale;
  if (scale <= 0) {
    SDL_Rect usable{};
    scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = std::min(usable.w / kWidth, usable.h / kHeight);
    }
  }
  scale = std::clamp(scale, 1, kMaxScale);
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
  SDL_ShowCursor(SDL_DISABLE);  // the program's own pointer is drawn instead
  SDL_StartTextInput();
  start_ = Clock::now();
  layoutCheckUntil_ = kLayoutCheckSeconds;
}

SdlHost::~SdlHost() {
  if (staging_) SDL_FreeSurface(staging_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

double SdlHost::now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void SdlHost::sleepUntil(double when) const {
  std::this_thread::sleep_until(
      start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(when)));
}

// ---- the host calls

void SdlHost::pollPass(const Display& display) {
  pumpEvents();
  endIfClosed();
  // A click made while the program was busy elsewhere (a build, an animation)
  // is gone by now, as on a mouse that is only ever read, not listened to.
  double t = now();
  while (!buttonChanges_.empty() && t - buttonChanges_.front().at > kStaleButtonSeconds) buttonChanges_.pop_front();
  if (!buttonChanges_.empty()) {
    current_ = buttonChanges_.front().state;
    buttonChanges_.pop_front();
  } else {
    current_ = latest_;
  }
  timerReadsSincePoll_ = 0;
  keyReadsSincePoll_ = 0;
  animating_ = false;
  presentIfDue(display);
  paceSlot();
}

void SdlHost::paceSlot() {
  double t = now();
  if (t - nextSlot_ > sdl_pacing::kPollSlotSeconds) nextSlot_ = t;  // far behind: start afresh
  nextSlot_ += sdl_pacing::kPollSlotSeconds;
  if (nextSlot_ > t) sleepUntil(nextSlot_);
}

void SdlHost::timerRead(const Display& display) {
  if (++timerReadsSincePoll_ <= sdl_pacing::kTimerReadsBeforeWait) return;
  // The program waits on the clock alone: stay responsive, give the time away.
  pumpEvents();
  endIfClosed();
  presentIfDue(display);
  sleepUntil(now() + sdl_pacing::kTimerWaitSeconds);
}

void SdlHost::keepAlive(const Display& display) {
  double t = now();
  if (t < nextPump_) return;
  nextPump_ = t + sdl_pacing::kKeepAlivePumpSeconds;
  pumpEvents();
  endIfClosed();
  presentIfDue(display);
}

void SdlHost::animationStep(const Display& display, double seconds) {
  keepAlive(display);
  endIfClosed();
  double t = now();
  // Each step's time adds to one deadline, so slow drawing is made up by the
  // following steps and the whole animation keeps its length.
  if (!animating_ || t - animationDeadline_ > sdl_pacing::kAnimationMaxLagSeconds) {
    animationDeadline_ = t;
  }
  animating_ = true;
  animationDeadline_ += seconds;
  if (animationDeadline_ > t) sleepUntil(animationDeadline_);
}

void SdlHost::programEnded(const Display& display, int) {
  if (closed_) return;
  present(display);
}

std::optional<std::string> SdlHost::takeKey() {
  endIfClosed();
  if (keys_.empty()) {
    // A loop that reads only the keyboard still needs its events and its pace.
    if (++keyReadsSincePoll_ > kKeyReadsBeforeWait) {
      pumpEvents();
      endIfClosed();
      paceSlot();
    }
    if (keys_.empty()) return std::nullopt;
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlHost::flushKeys() { keys_.clear(); }

bool SdlHost::takeBreak() {
  endIfClosed();
  bool seen = break_;
  break_ = false;
  return seen;
}

double SdlHost::clockSeconds() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // The local time of day changes only with the second; look it up once a second.
  if (ts.tv_sec != clockSecond_) {
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    clockSecond_ = ts.tv_sec;
    clockSecondOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  }
  return clockSecondOfDay_ + ts.tv_nsec * 1e-9;
}

void SdlHost::endIfClosed() const {
  if (closed_) throw ProgramEnd{0};
}

// ---- input

void SdlHost::pumpEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handleEvent(event);
  }
}

void SdlHost::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          surfaceStale_ = true;
          layoutCheckUntil_ = now() + kLayoutCheckSeconds;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          repaintAll_ = true;
          sendWholeWindow_ = true;  // the border may be lost too
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      handleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      // One key a character, plain ASCII only, as the keyboard layout gave it.
      for (const char* c = event.text.text; *c; ++c) {
        if (*c >= 0x20 && *c < 0x7f) keys_.emplace_back(1, *c);
      }
      break;
    case SDL_MOUSEMOTION:
      latest_.x = toScreenX(event.motion.x);
      latest_.y = toScreenY(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = event.button.button == SDL_BUTTON_LEFT     ? 1
                : event.button.button == SDL_BUTTON_RIGHT  ? 2
                : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                           : 0;
      if (bit == 0) break;
      latest_.x = toScreenX(event.button.x);
      latest_.y = toScreenY(event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        latest_.buttons |= bit;
      } else {
        latest_.buttons &= ~bit;
      }
      if (buttonChanges_.size() < kMaxQueuedButtonChanges) buttonChanges_.push_back({latest_, now()});
      break;
    }
    default:
      break;
  }
}

void SdlHost::handleKey(const SDL_KeyboardEvent& key) {
  SDL_Keycode sym = key.keysym.sym;
  Uint16 mod = key.keysym.mod;
  // Ctrl+Break comes as Pause with Ctrl; plain Pause and Ctrl+C break as well.
  if (sym == SDLK_PAUSE || (sym == SDLK_c && (mod & KMOD_CTRL))) {
    break_ = true;
    return;
  }
  bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (enter && (mod & KMOD_ALT)) {
    if (!key.repeat) toggleFullscreen();
    return;
  }
  if (enter) {
    keys_.emplace_back("\r");
  } else if (sym == SDLK_ESCAPE) {
    keys_.emplace_back("\x1b");
  } else if (sym == SDLK_BACKSPACE) {
    keys_.emplace_back("\b");
  } else if (sym == SDLK_TAB) {
    keys_.emplace_back("\t");
  } else if (int code = extendedScanCode(sym, mod)) {
    keys_.push_back(scan_code::extendedKey(code));
  }
  // Printable keys arrive as text events.
}

void SdlHost::toggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  surfaceStale_ = true;
  layoutCheckUntil_ = now() + kLayoutCheckSeconds;
}

int SdlHost::toScreenX(int windowX) const {
  int x = windowX - originX_;
  x = x < 0 ? -1 : x / scale_;
  return std::clamp(x, 0, kWidth - 1);
}

int SdlHost::toScreenY(int windowY) const {
  int y = windowY - originY_;
  y = y < 0 ? -1 : y / scale_;
  return std::clamp(y, 0, kHeight - 1);
}

// ---- presentation

void SdlHost::presentIfDue(const Display& display) {
  double t = now();
  if (t < nextPresent_) return;
  if (!present(display)) return;
  // An accumulating deadline keeps a steady 60 a second from 5 ms slots.
  if (t - nextPresent_ > sdl_pacing::kPresentPeriodSeconds) nextPresent_ = t;
  nextPresent_ += sdl_pacing::kPresentPeriodSeconds;
}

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
  scale_ = std::clamp(std::min(layoutWidth_ / kWidth, layoutHeight_ / kHeight), 1, kMaxScale);
  originX_ = (layoutWidth_ - kWidth * scale_) / 2;
  originY_ = (layoutHeight_ - kHeight * scale_) / 2;
  cursorBlack_ = SDL_MapRGB(target->format, 0, 0, 0);
  cursorWhite_ = SDL_MapRGB(target->format, 255, 255, 255);
  SDL_FillRect(target, nullptr, cursorBlack_);  // the border around the picture
  surfaceStale_ = false;
  repaintAll_ = true;
  sendWholeWindow_ = true;
  return true;
}

bool SdlHost::CursorState::covers(int row) const { return shown && row >= y && row < y + kCursorHeight; }

void SdlHost::composeRow(const Display& display, int y, uint32_t* out) const {
  const uint8_t* source = display.screen.row(y);
  for (int x = 0; x < kWidth; ++x) out[x] = colors_[source[x] & 15];
  if (!drawnCursor_.covers(y)) return;
  const char* shape = kCursorShape[y - drawnCursor_.y];
  for (int i = 0; i < kCursorWidth; ++i) {
    int x = drawnCursor_.x + i;
    if (x >= kWidth) break;
    if (shape[i] == '#') out[x] = cursorBlack_;
    if (shape[i] == 'o') out[x] = cursorWhite_;
  }
}

void SdlHost::writeRow(int y, const uint32_t* colors) {
  SDL_Surface* target = staging_ ? staging_ : surface_;
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  const uint32_t* firstCopy = nullptr;
  for (int k = 0; k < scale_; ++k) {
    int windowY = originY_ + y * scale_ + k;
    if (windowY < 0 || windowY >= target->h) continue;
    auto* line = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(windowY) * target->pitch);
    if (firstCopy) {
      // Only scales of 2 and more get here, and those always fit the window.
      std::memcpy(line + originX_, firstCopy + originX_, sizeof(uint32_t) * kWidth * scale_);
      continue;
    }
    if (scale_ == 1) {
      // Only a window smaller than the picture can cut it off.
      int from = std::max(0, -originX_);
      int to = std::min(kWidth, target->w - originX_);
      for (int x = from; x < to; ++x) line[originX_ + x] = colors[x];
    } else {
      uint32_t* out = line + originX_;
      for (int x = 0; x < kWidth; ++x) {
        for (int i = 0; i < scale_; ++i) *out++ = colors[x];
      }
    }
    firstCopy = line;
  }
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

bool SdlHost::present(const Display& display) {
  if (!surfaceStale_ && now() < layoutCheckUntil_) {
    int width = 0, height = 0;
    visibleSize(width, height);
    if (width != layoutWidth_ || height != layoutHeight_) surfaceStale_ = true;
  }
  if (surfaceStale_ && !attachSurface()) return false;
  // The screen belongs to the services, which change it freely; the host only
  // collects what changed since the last frame.
  Screen::Damage damage = display.screen.takeDamage();
  CursorState cursor{display.cursorVisible, latest_.x, latest_.y};
  bool cursorMoved = !(cursor == drawnCursor_);
  bool all = repaintAll_ || damage.palette;
  if (!all && damage.lastRow < damage.firstRow && !cursorMoved) return false;
  const CursorState previous = drawnCursor_;
  drawnCursor_ = cursor;

  SDL_Surface* target = staging_ ? staging_ : surface_;
  if (all) {
    const auto& palette = display.screen.palette();
    for (int i = 0; i < 16; ++i) {
      colors_[i] = SDL_MapRGB(target->format, dacLevel(palette[i].r), dacLevel(palette[i].g), dacLevel(palette[i].b));
    }
  }
  rowBuffer_.resize(kWidth);
  rects_.clear();
  const SDL_Rect whole{0, 0, target->w, target->h};
  auto send = [&](int first, int last) {
    SDL_Rect band{originX_, originY_ + first * scale_, kWidth * scale_, (last - first + 1) * scale_};
    SDL_Rect visible;
    if (SDL_IntersectRect(&band, &whole, &visible)) rects_.push_back(visible);
  };

  // Rows count only when their pixels differ from the frame on the window (a
  // pixel set to the colour it had is damage, but no change) or the pointer
  // came or went there.
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  int runFirst = -1, runLast = -1;
  for (int y = 0; y < kHeight; ++y) {
    bool pointer = cursorMoved && (previous.covers(y) || cursor.covers(y));
    bool damaged = all || pointer || (y >= damage.firstRow && y <= damage.lastRow);
    if (!damaged) continue;
    const uint8_t* source = display.screen.row(y);
    uint8_t* shown = &shownFrame_[static_cast<std::size_t>(y) * kWidth];
    if (!all && !pointer && std::memcmp(source, shown, kWidth) == 0) continue;
    std::memcpy(shown, source, kWidth);
    composeRow(display, y, rowBuffer_.data());
    writeRow(y, rowBuffer_.data());
    // Rows close together go in one rectangle: fewer, slightly larger uploads.
    if (runFirst >= 0 && y - runLast > kRowGapToSplit) {
      send(runFirst, runLast);
      runFirst = -1;
    }
    if (runFirst < 0) runFirst = y;
    runLast = y;
  }
  if (runFirst >= 0) send(runFirst, runLast);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (sendWholeWindow_) {
    rects_.assign(1, whole);
  }
  if (rects_.empty()) return false;

  if (staging_) {
    for (SDL_Rect area : rects_) SDL_BlitSurface(staging_, &area, surface_, &area);
  }
  if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) {
    surfaceStale_ = true;  // the window changed under us; start over at the next frame
    return false;
  }
  repaintAll_ = false;
  sendWholeWindow_ = false;
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    if (options_.reportFirstFrame) {
      std::puts("zorvatika: first frame");
      std::fflush(stdout);
    }
  }
  return true;
}

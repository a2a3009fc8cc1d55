#pragma once

#include <SDL_rect.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/screen.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;

// How fast the window host lets the program run. The program polls in tight
// loops; these rates turn that into a steady pace at a person's speed.
namespace sdl_pacing {
// One polling pass takes at least this long: the idle points move a quarter
// pixel a pass, so they drift at about 50 pixels a second.
inline constexpr double kPollSlotSeconds = 0.005;
// Presents at most 60 times a second.
inline constexpr double kPresentPeriodSeconds = 1.0 / 60.0;
// A program that only reads the clock (more reads than this with no poll pass
// between them) sleeps this long per read.
inline constexpr int kTimerReadsBeforeWait = 2;
inline constexpr double kTimerWaitSeconds = 0.001;
// A long computation gets its events handled at most this often.
inline constexpr double kKeepAlivePumpSeconds = 0.010;
// An animation that has fallen this far behind its deadline starts afresh
// instead of rushing to catch up.
inline constexpr double kAnimationMaxLagSeconds = 0.5;
}  // namespace sdl_pacing

// The real window: an SDL2 window showing the 640 x 480 screen through its
// palette, whole-number scaled with crisp pixels, the mouse cursor drawn over it
// at presentation. Closing the window ends the program with exit code 0.
class SdlHost : public Host {
 public:
  static constexpr int kMaxScale = 16;

  struct Options {
    int scale = 0;  // 1 to kMaxScale; 0: the largest that fits the display
    bool fullscreen = false;
    bool reportFirstFrame = false;  // one line on stdout once the first frame is shown
  };

  // No display, no window.
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit SdlHost(Options options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void pollPass(const Display& display) override;
  void timerRead(const Display& display) override;
  void keepAlive(const Display& display) override;
  void animationStep(const Display& display, double seconds) override;
  void programEnded(const Display& display, int exitCode) override;

  RawMouse mouse() const override { return current_; }
  std::optional<std::string> takeKey() override;
  void flushKeys() override;
  bool takeBreak() override;
  double clockSeconds() const override;

 private:
  using Clock = std::chrono::steady_clock;
  double now() const;
  void sleepUntil(double when) const;

  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& key);
  void toggleFullscreen();
  void endIfClosed() const;
  void paceSlot();

  // Presentation.
  void presentIfDue(const Display& display);
  bool present(const Display& display);
  bool attachSurface();
  void visibleSize(int& width, int& height) const;
  void composeRow(const Display& display, int y, uint32_t* out) const;
  void writeRow(int y, const uint32_t* colors);
  int toScreenX(int windowX) const;
  int toScreenY(int windowY) const;

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's surface
  SDL_Surface* staging_ = nullptr;  // 32-bit copy when the window is not 32-bit
  bool surfaceStale_ = true;
  bool repaintAll_ = true;
  bool sendWholeWindow_ = true;  // borders included, after the surface changed
  int scale_ = 1;
  int originX_ = 0, originY_ = 0;  // where screen pixel (0, 0) lands in the window
  int layoutWidth_ = 0, layoutHeight_ = 0;  // the visible size the layout was made for
  double layoutCheckUntil_ = 0;
  std::array<uint32_t, 16> colors_{};  // the palette in the surface's pixel format
  uint32_t cursorBlack_ = 0, cursorWhite_ = 0;
  std::vector<uint32_t> rowBuffer_;
  std::vector<uint8_t> shownFrame_ = std::vector<uint8_t>(Screen::kWidth * Screen::kHeight, 0);  // colour indexes on the window
  std::vector<SDL_Rect> rects_;

  struct CursorState {
    bool shown = false;
    int x = 0, y = 0;
    bool operator==(const CursorState&) const = default;
    bool covers(int row) const;  // the pointer lies over this screen row
  };
  CursorState drawnCursor_;

  // Time.
  Clock::time_point start_;
  double nextPresent_ = 0;
  double nextSlot_ = 0;
  double nextPump_ = 0;
  double animationDeadline_ = 0;
  bool animating_ = false;
  int timerReadsSincePoll_ = 0;
  int keyReadsSincePoll_ = 0;
  bool firstFrameShown_ = false;
  mutable std::time_t clockSecond_ = -1;
  mutable double clockSecondOfDay_ = 0;

  // Input. Each button change waits in a queue so that the program sees it in at
  // least one mouse read, even when press and release arrive together.
  RawMouse latest_;
  RawMouse current_;
  struct ButtonChange {
    RawMouse state;
    double at;  // when it happened, host seconds
  };
  std::deque<ButtonChange> buttonChanges_;
  std::deque<std::string> keys_;
  bool break_ = false;
  bool closed_ = false;
};

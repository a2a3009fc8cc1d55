#pragma once

#include <SDL_rect.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/live/frame_composer.h"
#include "hosts/live/live_host.h"
#include "hosts/live/screen_fit.h"
#include "hosts/live/sharp_scaler.h"
#include "hosts/sdl/measures_window.h"
#include "hosts/sdl/stop_signals.h"
#include "hosts/sdl/unblocked_output.h"
#include "hosts/sdl/x11_window_size.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;

// The real window: an SDL2 window showing the 640 x 480 screen through its
// palette, filling the window (sharp bilinear between whole factors, or whole
// factors only), the mouse cursor drawn over it at presentation. Closing the
// window ends the program with exit code 0.
//
// Does: both mouse buttons and the middle one, every key the key poll knows,
// Ctrl+Break and Ctrl+C, Alt+Enter fullscreen, the keyboard pointer (F2), calm colours, Ctrl+F5 screenshots, Ctrl+F6
// drawings of the latest build (Ctrl+Shift+F6 for one pen), build
// progress in the title and, for a few seconds, the file a key saved, SIGINT and SIGTERM as a close, a recording through the
// input observer, paced polling so that an idle window costs little, a file
// dropped on the window opened (a session script or a drawing; anything else
// refused with a line on stderr).
// Does not: touch, sound, a menu or dialog of its own, the page's help line.
class SdlHost : public LiveHost {
 public:
  static constexpr int kMaxScale = 16;

  struct Options {
    // 1 to kMaxScale; 0: the largest 4:3 size that fits the display (with
    // wholeScale, the largest whole factor)
    int scale = 0;
    bool fullscreen = false;
    bool wholeScale = false;  // whole factors only, centred on black, as large as fits
    bool calm = false;        // calm colours: a new palette shows at most twice a second
    bool reportFirstFrame = false;  // one line on stdout once the first frame is shown
    std::string captureDir = ".";   // where Ctrl+F5 saves screenshots and Ctrl+F6 drawings
    DrawingOptions drawing;          // how Ctrl+F6 lays its drawings out (Ctrl+Shift+F6: for one pen)
    StopSignals* stopSignals = nullptr;  // SIGINT and SIGTERM close the window
    // For the tests, which cannot drop a file: Ctrl+F12 drops this one, through
    // the toolkit's own drop event (empty: no such key).
    std::string testDrop;
  };

  // No display, no window.
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit SdlHost(Options options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void programEnded(const Display& display, int exitCode) override;

  // Called with the path of each screenshot saved (Ctrl+F5).
  std::function<void(const std::string& path)> onScreenshot;
  // Called with the path of each drawing saved (Ctrl+F6) and how it was laid out.
  std::function<void(const std::string& path, const DrawingOptions& options)> onDrawing;
  // The figure's measures as lines of text, the first their title; F3 shows
  // them in a window of their own and on standard output.
  std::function<std::string()> measuresText;
  // Whether the person closed the window (rather than the program ending itself).
  bool windowClosed() const { return closed(); }

 protected:
  double now() const override;
  void sleepUntil(double when) override;
  void pumpEvents() override;
  bool present(const Display& display) override;
  void toggleFullscreen() override;
  void tell(const std::string& line) override;
  void takePictures(const Display& display) override;
  void showBuildProgress(int pass, int passCount) override;

 private:
  using Clock = std::chrono::steady_clock;

  void handleEvent(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& key);
  void placeOnDisplay();
  void showTitle();
  void noteSaved(const std::string& path);
  void saveScreenshot(const Screen& screen);
  void saveDrawing(const Drawing* drawing);
  void dropped(const char* path);
  void showMeasures();

  void placeForFullscreen(bool full);
  bool attachSurface();
  void visibleSize(int& width, int& height) const;
  void writeRow(int y, const uint32_t* colors);
  void writeShownRow(int shownRow, int shownColumn, const uint32_t* pixels, int count);

  Options options_;
  UnblockedOutput output_;
  MeasuresWindow measures_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's surface
  SDL_Surface* staging_ = nullptr;  // 32-bit copy when the window is not 32-bit
  bool surfaceStale_ = true;
  bool sendWholeWindow_ = true;  // borders included, after the surface changed
  ScreenFit fit_;
  std::optional<SharpScaler> scaler_;  // for fits that are not whole
  std::vector<uint32_t> frame_;        // the composed screen, for the scaler
  int layoutWidth_ = 0, layoutHeight_ = 0;  // the visible size the layout was made for
  double layoutCheckUntil_ = 0;
  FrameComposer composer_;
  std::vector<SDL_Rect> rects_;
  std::string progress_;   // " - pass N of M" while a build shows its progress
  std::string savedNote_;  // " - saved NAME" for a while after a key saved a file
  double savedNoteUntil_ = 0;
  std::optional<X11Place> windowedPlace_;  // where the window was before this host made it cover the display
  Clock::time_point start_;
  bool firstFrameShown_ = false;
  bool screenshotWanted_ = false;
  bool drawingWanted_ = false;
  bool onePenWanted_ = false;  // the drawing wanted is for one pen
};

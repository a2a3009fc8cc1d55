#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "hosts/live/frame_composer.h"
#include "hosts/live/live_host.h"
#include "hosts/web/page_saving.h"
#include "platform/language.h"

// The page: the 640 x 480 screen on a canvas in a browser, through WebAssembly.
// The page's script (page.js) collects the browser's events and paints the
// canvas; this side takes the events at each pump, composes the changed rows and
// hands over the rectangle that changed. The program's blocking loops run unchanged: a sleep or a
// pump gives the browser its turn (the build links with asyncify).
//
// Does: mouse, touch (one finger the left button, two fingers the right),
// keys while the page has the focus, the break, the help line for each screen,
// build progress, Save picture, Save drawing and Save session, the same fill
// as the window, a file the page opens (Open, a drop) checked and played.
// Does not: write files (the browser downloads what is saved), or see the keys
// the browser keeps for itself (Ctrl+F5 in most).
class WebHost : public LiveHost {
 public:
  WebHost();

  void programEnded(const Display& display, int exitCode) override;
  // The page's help line follows the screen; a build's help names its pass,
  // from the first.
  void screenChanged(ScreenKind kind, const ScreenHelp& help) override;
  // The page says in its line that a start option from its address ("seed",
  // "clock") was refused.
  void startOptionRefused(const char* name);
  void screenHelpGiven(const ScreenHelpTable& table) override;

  // Save picture, Save drawing and Save session, which the page asks for
  // through its events.
  PageSaving saving;

  // The program now speaks `language`: the page's buttons follow.
  void languageShown(Language language);

  // One line on the page's line, over the help for a few seconds.
  void say(const std::string& text);

  // The figure's measures as JSON, for the page's panel: asked for as frames
  // are shown (not while a build runs), handed over when they changed.
  std::function<std::string()> measures;
  // A finger is wider than the screen's hot areas on a phone: on a screen of
  // this kind, a tap that lands within the reach and near one of the areas is
  // taken to the nearest (the page decides how near is near). Four numbers a
  // rectangle, x1 y1 x2 y2: the reach, then the areas.
  void setFingerTargets(ScreenKind kind, std::vector<int> rectangles) {
    fingerTargets_[static_cast<std::size_t>(kind)] = std::move(rectangles);
  }

 protected:
  double now() const override;
  // Only these two give the browser its turn (the program sleeps in them);
  // the page's build counts on the rest never waiting (never_sleeping.json).
  void sleepUntil(double when) override;
  void pumpEvents() override;
  bool present(const Display& display) override;
  void showBuildProgress(int pass, int passCount) override;
  void takePictures(const Display& display) override;
  void tell(const std::string& line) override { say(line); }
  void keyboardPointerTurned(bool on) override;

 private:
  void handleEvent(int type, const int* values, const char* text);
  void openFromPage(int size);
  void sendMeasures();
  void sayScreen(const Display& display);

  double start_;
  double lastYield_ = 0;
  FrameComposer composer_;
  std::vector<uint32_t> frame_;  // RGBA bytes, as the canvas takes them
  bool firstFrameShown_ = false;
  ScreenHelp help_;  // of the screen up now
  ScreenKind kind_ = ScreenKind::Starting;
  std::string measuresSent_;
  bool pointerShown_ = true;  // the page hides the arrow while a finger points
  std::array<std::vector<int>, static_cast<std::size_t>(ScreenKind::Break) + 1> fingerTargets_;
  std::optional<ScreenKind> targetsShown_;  // the screen whose targets the page has
  unsigned saidVersion_ = ~0u;  // of the screen's text last told to the page
  std::string saidLines_, saidNotes_;
};

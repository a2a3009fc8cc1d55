#pragma once

#include <cstdint>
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
  // The page says it is in the program's language.
  void languageIs(Language language);
  void screenHelpGiven(const ScreenHelpTable& table) override;

  // Save picture, Save drawing and Save session, which the page asks for
  // through its events.
  PageSaving saving;

  // One line on the page's line, over the help for a few seconds.
  void say(const std::string& text);

 protected:
  double now() const override;
  void sleepUntil(double when) override;
  void pumpEvents() override;
  bool present(const Display& display) override;
  void showBuildProgress(int pass, int passCount) override;
  void takePictures(const Display& display) override;
  void keyboardPointerTurned(bool on) override;

 private:
  void handleEvent(int type, const int* values, const char* text);
  void openFromPage(int size);
  void sayScreen(const Display& display);

  double start_;
  double lastYield_ = 0;
  FrameComposer composer_;
  std::vector<uint32_t> frame_;  // RGBA bytes, as the canvas takes them
  bool firstFrameShown_ = false;
  ScreenHelp help_;  // of the screen up now
  bool pointerShown_ = true;  // the page hides the arrow while a finger points
  unsigned saidVersion_ = ~0u;  // of the screen's text last told to the page
  std::string saidLines_, saidNotes_;
};

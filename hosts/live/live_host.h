#pragma once

#include <ctime>
#include <deque>
#include <optional>
#include <string>

#include "platform/host.h"
#include "hosts/live/button_queue.h"
#include "hosts/live/host_keys.h"
#include "hosts/live/keyboard_pointer.h"
#include "hosts/live/live_pacing.h"
#include "hosts/live/script_playback.h"
#include "hosts/script_format/input_observer.h"
#include "hosts/script_format/opened_file.h"

// What the live hosts (the window and the page) share: a person at the mouse and
// keyboard, a real clock, and the program paced to a person's speed. A host
// derived from it supplies its clock, its sleep, its events and its picture; the
// queue of input, the pacing and the mapping of keys are done here, once.
class LiveHost : public Host {
 public:
  // Thrown out of the running program once the person has opened a file (a
  // drop, the page's Open): the host's owner starts the program afresh and
  // plays what takeOpen() gives.
  struct OpenRequest {};
  struct Opened {
    OpenedFile file;
    std::string name;  // as the person named it, for what the host says
  };

  // How far the polling passes may run ahead of their schedule before the host
  // sleeps, while the person uses the mouse or keys and while not (0: every
  // pass keeps its own slot).
  struct Bunching {
    double whileActive = 0;
    double whileIdle = 0;
  };
  LiveHost() = default;
  explicit LiveHost(Bunching bunching) : bunching_(bunching) {}

  void pollPass(const Display& display) override;
  void timerRead(const Display& display) override;
  void keepAlive(const Display& display) override;
  void animationStep(const Display& display, double seconds) override;
  // Shows the progress of a build that has run for a while (showBuildProgress).
  void buildProgress(int pass, int passCount) override;
  // The keyboard pointer follows the screen (its grid, a number being typed).
  void screenChanged(ScreenKind kind, const ScreenHelp& help) override;

  RawMouse mouse() const override { return current_; }
  std::optional<std::string> takeKey() override;
  void flushKeys() override;
  bool takeBreak() override;
  // The local time of day, or the given start time plus the time since start.
  double clockSeconds() const override;

  // The time of day at the start, instead of the real one (replays, tests).
  void setStartClock(double secondsSinceMidnight) { startClock_ = secondsSinceMidnight; }
  // Tells `observer` (nullptr: no one) what the program takes from now on.
  void setInputObserver(InputObserver* observer) { observer_ = observer; }

  // For a program started afresh: `input` plays from its first polling pass,
  // as fast as the program takes it, on a clock that starts at `startClock`
  // (seconds since midnight), idle time skipped as the replay tool skips it;
  // then the person has the program, and the clock goes on from where the
  // playback left it. `endNote`, unless empty, is told (tell()) when all is
  // played. A key or a click of the person stops the playing there (and does
  // nothing else). Whatever waited from the program before (keys, a break, a
  // build's progress) is forgotten.
  void play(std::vector<ScriptCommand> input, double startClock, std::string endNote = {});
  bool playing() const { return playback_.has_value(); }
  // The file the person opened, once OpenRequest has been thrown.
  std::optional<Opened> takeOpen();

 protected:
  // Seconds since the host started, steady.
  virtual double now() const = 0;
  virtual void sleepUntil(double when) = 0;
  // Hands the host's waiting events to the input calls below.
  virtual void pumpEvents() = 0;
  // Shows the frame if anything changed; whether something was shown.
  virtual bool present(const Display& display) = 0;
  virtual void toggleFullscreen() {}
  // One line for the person, outside the screen (the window's standard error,
  // the page's line).
  virtual void tell(const std::string& line) { (void)line; }
  // Saves the pictures asked for since the last call (a screenshot key, the
  // page's Save picture). Called only where a replay can take the same shot:
  // at a polling pass before its input is taken, and anywhere in a build's pass.
  virtual void takePictures(const Display& display) { (void)display; }
  // Shows "pass `pass` of `passCount`" outside the screen (a title, a line of the
  // page); pass 0 takes it down. Called only for builds that run long enough to
  // be worth it (unless the host shows it from the first pass), and at most a
  // few times a second.
  virtual void showBuildProgress(int pass, int passCount) {
    (void)pass;
    (void)passCount;
  }

  // The keyboard pointer was turned on or off (F2).
  virtual void keyboardPointerTurned(bool on) { (void)on; }
  bool keyboardPointerOn() const { return keyboardPointer_.on(); }

  // A host whose line speaks of the build from its start (the page's help)
  // is told of its first pass at once, not after kProgressAfterSeconds.
  void showProgressFromFirstPass() { progressAfter_ = 0; }

  // Input, from the host's events. Positions are screen pixels, clamped to the screen.
  void pointerMoved(int x, int y);
  void buttonChanged(int bit, bool down, int x, int y);
  void keyPressed(const KeyPress& press);
  void textTyped(const char* text);
  void closeRequested() { closed_ = true; }
  // The person opened a file the host has read and found sound: the program
  // ends at its next call to the host (OpenRequest).
  void openRequested(Opened opened) { opened_ = std::move(opened); }

  bool closed() const { return closed_; }
  // Throws ProgramEnd (exit code 0) once the person has closed the host, and
  // OpenRequest once they have opened a file.
  void endIfClosed() const;
  // Where the pointer is drawn: the person's, or the played one.
  const RawMouse& latestMouse() const { return playback_ ? playback_->mouse() : buttons_.latest(); }
  // Presents when a frame is due (at most kPresentPeriodSeconds apart).
  void presentIfDue(const Display& display);

 private:
  void paceSlot();
  void readMouse();
  void playPass(const Display& display);
  void endPlayback();
  void stopPlayback();
  bool pointerKey(const KeyPress& press);

  const Bunching bunching_{};
  double lastInput_ = -1e9;  // when the last input event came

  double nextPresent_ = 0;
  double nextSlot_ = 0;
  double nextPump_ = 0;
  double animationDeadline_ = 0;
  bool animating_ = false;
  int timerReadsSincePoll_ = 0;
  int keyReadsSincePoll_ = 0;
  double buildStart_ = -1;  // when the running build began, -1 when none runs
  double nextProgress_ = 0;
  double progressAfter_ = live_pacing::kProgressAfterSeconds;
  bool progressShown_ = false;

  ButtonQueue buttons_;
  KeyboardPointer keyboardPointer_;
  RawMouse current_;
  bool inputThisPass_ = false;  // the program took a mouse change or a key since the latest pass
  std::deque<std::string> keys_;
  bool break_ = false;
  bool closed_ = false;
  std::optional<double> startClock_;
  InputObserver* observer_ = nullptr;
  std::optional<ScriptPlayback> playback_;
  std::string playbackEndNote_;
  std::optional<Opened> opened_;
  mutable std::time_t clockSecond_ = -1;
  mutable double clockSecondOfDay_ = 0;
};

#pragma once

#include <optional>
#include <string>

#include "platform/screen_help.h"

class Drawing;
class Screen;

// What a host shows: the screen through its palette, and the mouse cursor as an
// overlay (never drawn into the screen) while the driver's hide level says visible.
// With it comes what the latest build drew, for a host that saves drawings.
struct Display {
  const Screen& screen;
  bool cursorVisible;
  const Drawing* drawing = nullptr;
  // What the program says of its figures beyond the screen's text (the
  // element's vectors, the contour), for a host that speaks the screen.
  const std::string* notes = nullptr;
};

// The raw mouse as the driver sees it: buttons as bits (1 left, 2 right, 4 middle),
// position in screen pixels 0-639, 0-479.
struct RawMouse {
  int buttons = 0;
  int x = 0;
  int y = 0;
};

// A host gives the services a clock, input and a place to show the screen. There
// are three: the window (SDL), the page (a canvas in a browser) and the scripted
// host (virtual clock, input script); the program never knows which one it runs on.
//
// Any of the pass calls may throw ProgramEnd (a closed window, a script that ran out).
class Host {
 public:
  virtual ~Host() = default;

  // One pass of a polling loop (every mouse read, every wait for a key): handle
  // input, present when due, pace the loop.
  virtual void pollPass(const Display& display) = 0;
  // A read of the timer. A host may advance time or sleep when the program waits
  // on the clock alone (several reads with no poll pass between them).
  virtual void timerRead(const Display& display) = 0;
  // A long computation asks to stay responsive: handle input, present when due,
  // never sleep. Cheap enough to call every few thousand vectors.
  virtual void keepAlive(const Display& display) = 0;
  // One step of an animation that should take `seconds` at a person's pace.
  virtual void animationStep(const Display& display, double seconds) = 0;
  // The program has ended with this exit code; show the last state if useful.
  virtual void programEnded(const Display& display, int exitCode) = 0;
  // A build starts pass `pass` of `passCount`; pass 0 when its passes are done
  // (also when they stopped early). Called once a pass: keep it cheap.
  virtual void buildProgress(int pass, int passCount) {
    (void)pass;
    (void)passCount;
  }
  // The program has this screen up now, and this is what it says of it.
  virtual void screenChanged(ScreenKind kind, const ScreenHelp& help) {
    (void)kind;
    (void)help;
  }
  // All that the program will say of its screens (a host may make room for the
  // longest), given whenever the program sets its words.
  virtual void screenHelpGiven(const ScreenHelpTable& table) { (void)table; }

  virtual RawMouse mouse() const = 0;
  // The next waiting key as the key poll gives it: one character, or "\0" plus the
  // scan code for an extended key; nothing when no key waits.
  virtual std::optional<std::string> takeKey() = 0;
  virtual void flushKeys() = 0;
  // Ctrl+Break seen since the last call (the call clears it).
  virtual bool takeBreak() = 0;
  // Seconds since midnight, full precision (wall clock or virtual clock).
  virtual double clockSeconds() const = 0;
};

#pragma once

#include <deque>
#include <string>
#include <vector>

#include "hosts/script_format/script_cursor.h"
#include "hosts/script_format/virtual_clock.h"
#include "platform/host.h"

// An opened file's input, played into a live host as fast as the program takes
// it: the replay tool's cursor and clock, fed the live host's polling passes,
// timer reads and animation steps. So the program meets every step at the same
// pass, on the same clock, as in the replay tool (idle time skipped as there),
// and shows the same screens; then the host hands it to the person.
class ScriptPlayback {
 public:
  // `input`: input and wait commands (openedInput); `startClock`: seconds since
  // midnight at the fresh start.
  ScriptPlayback(std::vector<ScriptCommand> input, double startClock);

  // A polling pass: the clock moves on a pass and the next input step, if one
  // comes, moves the mouse, adds a key to `keys` or sets `breakWanted`.
  void pass(std::deque<std::string>& keys, bool& breakWanted);
  void timerRead() { clock_.timerRead(); }
  void animationStepped(double seconds) { clock_.animationStepped(seconds); }

  // Every step has been taken and every wait has run out.
  bool done() const { return cursor_.done(); }
  double timeOfDay() const { return clock_.timeOfDay(); }
  // The mouse as the steps so far have left it.
  const RawMouse& mouse() const { return mouse_; }
  uint64_t stepsGiven() const { return cursor_.stepsGiven(); }

 private:
  ScriptCursor cursor_{ScriptCursor::replayLimits()};
  VirtualClock clock_;
  RawMouse mouse_;
};

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "hosts/script_format/script_parser.h"
#include "hosts/script_format/virtual_clock.h"
#include "platform/host.h"

// An opened file's input, played into a live host as fast as the program takes
// it: one input step a polling pass, as the replay tool plays it, with the
// script's waits counted on the replay's virtual clock instead of slept. So the
// program meets every step at the same pass, on the same clock, as in the
// replay tool, and shows the same screens; then the host hands it to the person.
class ScriptPlayback {
 public:
  // `input`: input and wait commands (openedInput); `startClock`: seconds since
  // midnight at the fresh start.
  ScriptPlayback(std::vector<ScriptCommand> input, double startClock);

  // A polling pass: the clock moves on a pass and the next input step comes,
  // or nothing while a wait runs (or when all is played).
  std::optional<ScriptCommand> pass();
  void timerRead() { clock_.timerRead(); }
  void animationStepped(double seconds) { clock_.animationStepped(seconds); }

  // Every step has been taken and every wait has run out.
  bool done() const { return next_ >= input_.size(); }
  double timeOfDay() const { return clock_.timeOfDay(); }
  // The mouse as the steps so far have left it.
  const RawMouse& mouse() const { return mouse_; }

 private:
  std::vector<ScriptCommand> input_;
  std::size_t next_ = 0;
  std::size_t step_ = 0;  // the next step of input_[next_]
  bool waiting_ = false;
  double waitUntil_ = 0;
  VirtualClock clock_;
  RawMouse mouse_;
};

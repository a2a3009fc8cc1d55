#include "hosts/live/script_playback.h"

#include <utility>

ScriptPlayback::ScriptPlayback(std::vector<ScriptCommand> input, double startClock)
    : input_(std::move(input)), clock_(startClock) {}

std::optional<ScriptCommand> ScriptPlayback::pass() {
  using Kind = ScriptCommand::Kind;
  clock_.pollPassed();
  while (next_ < input_.size()) {
    const ScriptCommand& c = input_[next_];
    if (c.kind == Kind::Wait) {
      if (!waiting_) {
        waiting_ = true;
        waitUntil_ = clock_.elapsed() + c.seconds;
      }
      // A little slack, as the replay tool gives: the steps add up in binary fractions.
      if (clock_.elapsed() + 1e-9 < waitUntil_) return std::nullopt;
      waiting_ = false;
      ++next_;
      continue;
    }
    if (!c.isInput()) {
      ++next_;
      continue;
    }
    ScriptCommand step = c.step(step_);
    if (++step_ >= c.stepCount()) {
      step_ = 0;
      ++next_;
    }
    switch (step.kind) {
      case Kind::Move: mouse_.x = step.x, mouse_.y = step.y; break;
      case Kind::Press: mouse_.buttons = step.buttons; break;
      case Kind::Release: mouse_.buttons = 0; break;
      default: break;
    }
    return step;
  }
  return std::nullopt;
}

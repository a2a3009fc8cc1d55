#include "hosts/script_format/script_cursor.h"

#include <algorithm>
#include <utility>

ScriptCursor::Limits ScriptCursor::replayLimits() {
  return Limits{script_limits::kIdleRunSeconds, script_limits::kFullRunSeconds};
}

void ScriptCursor::append(std::vector<ScriptCommand> commands) {
  // Taken whole when there is nothing yet: a long script is not held twice.
  if (script_.empty()) {
    script_ = std::move(commands);
    return;
  }
  for (auto& c : commands) script_.push_back(std::move(c));
}

std::vector<ScriptCommand> ScriptCursor::rest() const {
  return std::vector<ScriptCommand>(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end());
}

namespace {
// Taken as a pass of a build starts, when the command names one.
bool atBuildPass(const ScriptCommand& c) {
  return (c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Svg) && c.buildPass > 0;
}
}  // namespace

bool ScriptCursor::skipsWait(const VirtualClock& clock) const {
  if (limits_.skipIdleAfter <= 0) return false;
  return clock.elapsed() - lastInput_ >= limits_.skipIdleAfter ||
         clock.elapsed() - skipped_ >= limits_.fullRunSeconds;
}

void ScriptCursor::output(const ScriptCommand& c) {
  if (onOutput) onOutput(c);
}

void ScriptCursor::unplaced(const ScriptCommand& shot) {
  if (onUnplaced) onUnplaced(shot);
}

std::optional<ScriptCommand> ScriptCursor::pass(VirtualClock& clock) {
  using Kind = ScriptCommand::Kind;
  ++passes_;
  buildsSincePass_ = 0;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_];
    if (c.kind == Kind::Wait) {
      if (!waiting_) {
        waiting_ = true;
        waitUntil_ = clock.elapsed() + c.seconds;
        waitUntilPass_ = passes_ + static_cast<uint64_t>(std::max(c.passes, 0L));
      }
      if (c.passes >= 0) {
        if (passes_ < waitUntilPass_) return std::nullopt;
      } else if (clock.elapsed() + 1e-9 < waitUntil_) {  // a little slack: the steps add up in binary fractions
        if (!skipsWait(clock)) return std::nullopt;
        skipped_ += waitUntil_ - clock.elapsed();
        clock.skip(waitUntil_ - clock.elapsed());
      }
      waiting_ = false;
      ++next_;
      continue;
    }
    // Held for a build that starts after this pass; if another pass comes first,
    // no build reached that pass here.
    if (atBuildPass(c)) {
      if (heldSince_ == 0) {
        heldSince_ = passes_;
        return std::nullopt;
      }
      unplaced(c);
    }
    if (!c.isInput()) {
      heldSince_ = 0;
      ++next_;
      output(c);
      continue;
    }
    ScriptCommand step = c.step(step_);
    if (++step_ >= c.stepCount()) {
      step_ = 0;
      ++next_;
    }
    lastInput_ = clock.elapsed();
    ++stepsGiven_;
    return step;
  }
  return std::nullopt;
}

// The shots the script names for this pass of this build, when they come next.
void ScriptCursor::buildProgress(int pass) {
  if (pass <= 0) {
    inBuild_ = false;
    return;
  }
  if (!inBuild_) ++buildsSincePass_;
  inBuild_ = true;
  while (next_ < script_.size() && step_ == 0 && !waiting_) {
    const ScriptCommand& c = script_[next_];
    if (!atBuildPass(c) || c.buildPass != pass || c.build != buildsSincePass_) return;
    heldSince_ = 0;
    ++next_;
    output(c);
  }
}

void ScriptCursor::finish() {
  step_ = 0;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_++];
    if (c.kind == ScriptCommand::Kind::Shot && c.buildPass > 0) unplaced(c);
    if (!c.isInput() && c.kind != ScriptCommand::Kind::Wait) output(c);
  }
}

std::vector<ScriptCommand> beforeLastPressOrKey(const std::vector<ScriptCommand>& input, uint64_t steps) {
  using Kind = ScriptCommand::Kind;
  // Where the last such step is: its command and its step in that command.
  std::size_t lastCommand = input.size(), lastStep = 0;
  uint64_t seen = 0;
  for (std::size_t i = 0; i < input.size() && seen < steps; ++i) {
    const std::size_t count = input[i].stepCount();
    for (std::size_t k = 0; k < count && seen < steps; ++k, ++seen) {
      const Kind kind = input[i].step(k).kind;
      if (kind == Kind::Key || kind == Kind::Press || kind == Kind::Break) lastCommand = i, lastStep = k;
    }
  }
  if (lastCommand == input.size()) return input;
  std::vector<ScriptCommand> kept(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(lastCommand));
  for (std::size_t k = 0; k < lastStep; ++k) kept.push_back(input[lastCommand].step(k));
  return kept;
}

void applyStep(const ScriptCommand& step, RawMouse& mouse, std::deque<std::string>& keys, bool& breakWanted) {
  using Kind = ScriptCommand::Kind;
  switch (step.kind) {
    case Kind::Move:
      mouse.x = step.x;
      mouse.y = step.y;
      break;
    case Kind::Press: mouse.buttons = step.buttons; break;
    case Kind::Release: mouse.buttons = 0; break;
    case Kind::Key: keys.push_back(step.text); break;
    case Kind::Break: breakWanted = true; break;
    default: break;
  }
}

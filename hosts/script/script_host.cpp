#include "hosts/script/script_host.h"

#include <algorithm>

#include "platform/program_end.h"

ScriptHost::ScriptHost() : ScriptHost(Options{}) {}
ScriptHost::ScriptHost(Options options) : HeadlessHost(options.startClock), options_(options) {}

void ScriptHost::load(std::string_view scriptText) { append(parseScript(scriptText)); }
void ScriptHost::append(std::vector<ScriptCommand> commands) {
  // Taken whole when there is nothing yet: a long script is not held twice.
  if (script_.empty()) {
    script_ = std::move(commands);
    return;
  }
  for (auto& c : commands) script_.push_back(std::move(c));
}
bool ScriptHost::scriptDone() const { return next_ >= script_.size(); }

void ScriptHost::setMouse(int buttons, int x, int y) { mouse_ = RawMouse{buttons, x, y}; }
void ScriptHost::pushKey(std::string key) { keys_.push_back(std::move(key)); }
void ScriptHost::requestBreak() { break_ = true; }
void ScriptHost::setClock(double secondsSinceMidnight) { clock_.setTimeOfDay(secondsSinceMidnight); }

void ScriptHost::runOutput(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  outputLine_ = c.line;
  if (c.kind == Kind::Shot && onShot) onShot(c.text);
  if (c.kind == Kind::Dump && onDump) onDump(c.text);
  if (c.kind == Kind::ExpectExit && onExpectExit) onExpectExit(c.line, ended_);
  if (c.kind == Kind::Svg && onSvg) onSvg(c.text, c.drawing);
  if (c.kind == Kind::Open && onOpen) onOpen(c);
}

std::vector<ScriptCommand> ScriptHost::rest() const {
  return std::vector<ScriptCommand>(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end());
}

namespace {
// Taken as a pass of a build starts, when the command names one.
bool atBuildPass(const ScriptCommand& c) {
  return (c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Svg) && c.buildPass > 0;
}
}  // namespace

bool ScriptHost::skipsWait() const {
  if (options_.skipIdleAfter <= 0) return false;
  return clock_.elapsed() - lastInput_ >= options_.skipIdleAfter ||
         clock_.elapsed() - skipped_ >= options_.fullRunSeconds;
}

void ScriptHost::unplaced(const ScriptCommand& shot) {
  if (onUnplacedShot) onUnplacedShot(shot);
}

// Carries out commands up to and including the next input step.
void ScriptHost::runScript() {
  using Kind = ScriptCommand::Kind;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_];
    if (c.kind == Kind::Wait) {
      if (!waiting_) {
        waiting_ = true;
        waitUntil_ = clock_.elapsed() + c.seconds;
        waitUntilPass_ = pollPasses_ + static_cast<uint64_t>(std::max(c.passes, 0L));
      }
      if (c.passes >= 0) {
        if (pollPasses_ < waitUntilPass_) return;
      } else if (clock_.elapsed() + 1e-9 < waitUntil_) {  // a little slack: the steps add up in binary fractions
        if (!skipsWait()) return;
        skipped_ += waitUntil_ - clock_.elapsed();
        clock_.skip(waitUntil_ - clock_.elapsed());
      }
      waiting_ = false;
      ++next_;
      continue;
    }
    // Held for a build that starts after this pass; if another pass comes first,
    // no build reached that pass here.
    if (atBuildPass(c)) {
      if (heldSince_ == 0) {
        heldSince_ = pollPasses_;
        return;
      }
      unplaced(c);
    }
    if (!c.isInput()) {
      heldSince_ = 0;
      ++next_;
      runOutput(c);
      continue;
    }
    const std::size_t steps = c.stepCount();
    const ScriptCommand step = c.step(step_);
    if (++step_ >= steps) {
      step_ = 0;
      ++next_;
    }
    lastInput_ = clock_.elapsed();
    runInput(step);
    return;
  }
  throw ProgramEnd{0, true};
}

void ScriptHost::runInput(const ScriptCommand& step) {
  using Kind = ScriptCommand::Kind;
  switch (step.kind) {
    case Kind::Move:
      mouse_.x = step.x;
      mouse_.y = step.y;
      break;
    case Kind::Press:
      mouse_.buttons = step.buttons;
      break;
    case Kind::Release:
      mouse_.buttons = 0;
      break;
    case Kind::Key:
      keys_.push_back(step.text);
      break;
    case Kind::Break:
      break_ = true;
      break;
    default:
      break;
  }
}

// The shots the script names for this pass of this build, when they come next.
void ScriptHost::buildProgress(int pass, int) {
  if (pass <= 0) {
    inBuild_ = false;
    return;
  }
  if (!inBuild_) ++buildsSincePoll_;
  inBuild_ = true;
  while (next_ < script_.size() && step_ == 0 && !waiting_) {
    const ScriptCommand& c = script_[next_];
    if (!atBuildPass(c) || c.buildPass != pass || c.build != buildsSincePoll_) return;
    heldSince_ = 0;
    ++next_;
    runOutput(c);
  }
}

void ScriptHost::finish() {
  step_ = 0;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_++];
    if (c.kind == ScriptCommand::Kind::Shot && c.buildPass > 0) unplaced(c);
    if (!c.isInput() && c.kind != ScriptCommand::Kind::Wait) runOutput(c);
  }
}

void ScriptHost::pollPass(const Display&) {
  ++pollPasses_;
  buildsSincePoll_ = 0;
  passOnClock();
  runScript();
}

void ScriptHost::keepAlive(const Display&) { ++keepAlives_; }
void ScriptHost::programEnded(const Display&, int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
}

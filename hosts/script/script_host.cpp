#include "hosts/script/script_host.h"

#include <cmath>

#include "platform/program_end.h"

namespace {
constexpr double kDay = 86400.0;
}

ScriptHost::ScriptHost() : ScriptHost(Options{}) {}
ScriptHost::ScriptHost(Options options) : options_(options) { setClock(options.startClock); }

void ScriptHost::load(std::string_view scriptText) { append(parseScript(scriptText)); }
void ScriptHost::append(std::vector<ScriptCommand> commands) {
  for (auto& c : commands) script_.push_back(std::move(c));
}
bool ScriptHost::scriptDone() const { return next_ >= script_.size(); }

void ScriptHost::setMouse(int buttons, int x, int y) { mouse_ = RawMouse{buttons, x, y}; }
void ScriptHost::pushKey(std::string key) { keys_.push_back(std::move(key)); }
void ScriptHost::requestBreak() { break_ = true; }
void ScriptHost::setClock(double secondsSinceMidnight) {
  clock_ = std::fmod(secondsSinceMidnight, kDay);
  if (clock_ < 0) clock_ += kDay;
}

void ScriptHost::advance(double seconds) {
  elapsed_ += seconds;
  clock_ += seconds;
  if (clock_ >= kDay) clock_ = std::fmod(clock_, kDay);
}

void ScriptHost::runOutput(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  if (c.kind == Kind::Shot && onShot) onShot(c.text);
  if (c.kind == Kind::Dump && onDump) onDump(c.text);
  if (c.kind == Kind::ExpectExit && onExpectExit) onExpectExit(c.line, ended_);
}

// Carries out commands up to and including the next input step.
void ScriptHost::runScript() {
  using Kind = ScriptCommand::Kind;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_];
    if (c.kind == Kind::Wait) {
      if (!waiting_) {
        waiting_ = true;
        waitUntil_ = elapsed_ + c.seconds;
      }
      // A little slack: the steps add up in binary fractions.
      if (elapsed_ + 1e-9 < waitUntil_) return;
      waiting_ = false;
      ++next_;
      continue;
    }
    ++next_;
    switch (c.kind) {
      case Kind::Move:
        mouse_.x = c.x;
        mouse_.y = c.y;
        return;
      case Kind::Press:
        mouse_.buttons = c.buttons;
        return;
      case Kind::Release:
        mouse_.buttons = 0;
        return;
      case Kind::Key:
        keys_.push_back(c.text);
        return;
      case Kind::Break:
        break_ = true;
        return;
      default:
        runOutput(c);
        break;
    }
  }
  throw ProgramEnd{0, true};
}

void ScriptHost::finish() {
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_++];
    if (!c.isInput() && c.kind != ScriptCommand::Kind::Wait) runOutput(c);
  }
}

void ScriptHost::pollPass(const Display&) {
  ++pollPasses_;
  timerReadsSincePoll_ = 0;
  advance(options_.stepSeconds);
  runScript();
}

// A program that waits on the clock alone makes no poll passes: let time creep
// on so that such a wait ends.
void ScriptHost::timerRead(const Display&) {
  if (++timerReadsSincePoll_ > 2) advance(options_.timerReadSeconds);
}

void ScriptHost::keepAlive(const Display&) { ++keepAlives_; }
void ScriptHost::animationStep(const Display&, double seconds) {
  if (std::isfinite(seconds) && seconds > 0) advance(seconds);
}
void ScriptHost::programEnded(const Display&, int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
}

std::optional<std::string> ScriptHost::takeKey() {
  if (keys_.empty()) return std::nullopt;
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}
void ScriptHost::flushKeys() { keys_.clear(); }
bool ScriptHost::takeBreak() {
  bool b = break_;
  break_ = false;
  return b;
}

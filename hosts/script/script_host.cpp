#include "hosts/script/script_host.h"

#include "platform/program_end.h"

ScriptHost::ScriptHost() : ScriptHost(Options{}) {}
ScriptHost::ScriptHost(Options options) : HeadlessHost(options.startClock), cursor_(options.limits) {
  cursor_.onOutput = [this](const ScriptCommand& c) { runOutput(c); };
  cursor_.onUnplaced = [this](const ScriptCommand& shot) {
    if (onUnplacedShot) onUnplacedShot(shot);
  };
}

void ScriptHost::load(std::string_view scriptText) { append(parseScript(scriptText)); }
void ScriptHost::append(std::vector<ScriptCommand> commands) { cursor_.append(std::move(commands)); }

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
  if (c.kind == Kind::Measures && onMeasures) onMeasures(c.text);
}

void ScriptHost::buildProgress(int pass, int) { cursor_.buildProgress(pass); }

void ScriptHost::finish() { cursor_.finish(); }

void ScriptHost::pollPass(const Display&) {
  passOnClock();
  if (std::optional<ScriptCommand> step = cursor_.pass(clock_)) {
    applyStep(*step, mouse_, keys_, break_);
    return;
  }
  if (cursor_.done()) throw ProgramEnd{0, true};
}

void ScriptHost::keepAlive(const Display&) { ++keepAlives_; }
void ScriptHost::programEnded(const Display&, int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
}

/*
 * Turns script text into a queue of commands and plays it back as mouse, key and break input on a
 * virtual clock, so a run does not depend on real time. Each poll pass moves the clock, counts
 * down a running wait, then plays commands until one changes the input or a wait still has time
 * left. The input stays in the host's state until the program reads it through the host calls.
 */
#include "platform/script/script_host.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/program_end.h"

ScriptError::ScriptError(int lineNumber, const std::string& message)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + message), line(lineNumber) {}

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

int toInt(const std::string& w, int line) {
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  // Trailing characters, as in 12x, are refused. So is a number too big for long, because strtol
  // then returns a limit of long, which lies outside this range.
  if (w.empty() || *end != '\0' || v < -100000 || v > 100000)
    throw ScriptError(line, "not a whole number: " + w);
  return static_cast<int>(v);
}

}  // namespace

// PLACEHOLDER: a first parser and host; to be completed (type, key names, drags...).
std::vector<ScriptCommand> parseScript(std::string_view text) {
  std::vector<ScriptCommand> out;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // The comment is cut before splitting, so a line holding only a comment counts for line
    // numbers but yields no command.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = lineNumber;
    if (w[0] == "move" && w.size() == 3) {
      c.kind = ScriptCommand::Kind::Move;
      c.x = toInt(w[1], lineNumber);
      c.y = toInt(w[2], lineNumber);
    } else if (w[0] == "release" && w.size() == 1) {
      c.kind = ScriptCommand::Kind::Release;
    } else if (w[0] == "wait" && w.size() == 2) {
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = std::atof(w[1].c_str());
    } else {
      throw ScriptError(lineNumber, "unknown command: " + std::string(line));
    }
    out.push_back(c);
    if (end == text.size()) break;
  }
  return out;
}

ScriptHost::ScriptHost() : ScriptHost(Options{}) {}
ScriptHost::ScriptHost(Options options) : options_(options), clock_(options.startClock) {}

// The whole text is parsed before anything is appended, so a malformed line throws and leaves the
// queue as it was.
void ScriptHost::load(std::string_view scriptText) { append(parseScript(scriptText)); }
void ScriptHost::append(std::vector<ScriptCommand> commands) {
  for (auto& c : commands) script_.push_back(std::move(c));
}
bool ScriptHost::scriptDone() const { return next_ >= script_.size(); }

void ScriptHost::setMouse(int buttons, int x, int y) { mouse_ = RawMouse{buttons, x, y}; }
void ScriptHost::pushKey(std::string key) { keys_.push_back(std::move(key)); }
void ScriptHost::requestBreak() { break_ = true; }
void ScriptHost::setClock(double secondsSinceMidnight) { clock_ = secondsSinceMidnight; }

// Time wraps at midnight: 86399.998 plus 0.005 gives about 0.003.
void ScriptHost::advance(double seconds) {
  clock_ += seconds;
  while (clock_ >= 86400.0) clock_ -= 86400.0;
}

void ScriptHost::runScript(const Display& display) {
  (void)display;
  while (next_ < script_.size()) {
    const ScriptCommand& c = script_[next_];
    switch (c.kind) {
      case ScriptCommand::Kind::Move:
        mouse_.x = c.x;
        mouse_.y = c.y;
        ++next_;
        return;
      case ScriptCommand::Kind::Press:
        mouse_.buttons = c.buttons;
        ++next_;
        return;
      case ScriptCommand::Kind::Release:
        mouse_.buttons = 0;
        ++next_;
        return;
      case ScriptCommand::Kind::Key:
        keys_.push_back(c.text);
        ++next_;
        return;
      case ScriptCommand::Kind::Break:
        break_ = true;
        ++next_;
        return;
      case ScriptCommand::Kind::Wait:
        // waitUntil_ holds the seconds left, or -1 when no wait has started. With steps of 0.005,
        // a wait of 0.01 returns here, the next pass leaves 0.005, and the one after reaches 0 and
        // goes on to the following command.
        if (waitUntil_ < 0) waitUntil_ = c.seconds;
        if (waitUntil_ > 0) return;
        waitUntil_ = -1;
        ++next_;
        break;
      case ScriptCommand::Kind::Shot:
        if (onShot) onShot(c.text);
        ++next_;
        break;
      case ScriptCommand::Kind::Dump:
        if (onDump) onDump(c.text);
        ++next_;
        break;
      case ScriptCommand::Kind::ExpectExit:
        if (onExpectExit) onExpectExit(c.line);
        ++next_;
        break;
    }
  }
  // A final move or key returns before this point, so the program gets to see it and the end comes
  // one pass later.
  throw ProgramEnd{0, true};
}

void ScriptHost::pollPass(const Display& display) {
  ++pollPasses_;
  timerReadsSincePoll_ = 0;
  advance(options_.stepSeconds);
  // This runs before runScript, so a wait started in this pass loses nothing until the next. Timer
  // reads and animation steps move the clock but do not shorten a wait.
  if (waitUntil_ > 0) waitUntil_ = std::max(0.0, waitUntil_ - options_.stepSeconds);
  runScript(display);
}

void ScriptHost::timerRead(const Display&) {
  // The first two reads after a poll pass are free; from the third on each adds a millisecond, so
  // a loop that watches only the clock still sees it move.
  if (++timerReadsSincePoll_ > 2) advance(0.001);
}

void ScriptHost::keepAlive(const Display&) {}
void ScriptHost::animationStep(const Display&, double seconds) { advance(seconds); }
void ScriptHost::programEnded(const Display&, int) {}

std::optional<std::string> ScriptHost::takeKey() {
  if (keys_.empty()) return std::nullopt;
  std::string k = keys_.front();
  keys_.erase(keys_.begin());
  return k;
}
void ScriptHost::flushKeys() { keys_.clear(); }
// Reading clears the flag, so several requests made before one read are reported as a single
// break.
bool ScriptHost::takeBreak() {
  bool b = break_;
  break_ = false;
  return b;
}

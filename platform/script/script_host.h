#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

// A malformed script line, refused before anything runs.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message);
  int line;
};

// One parsed script command (see the README for the language).
struct ScriptCommand {
  enum class Kind { Move, Press, Release, Key, Break, Wait, Shot, Dump, ExpectExit };
  Kind kind = Kind::Move;
  int x = 0, y = 0;      // Move
  int buttons = 0;       // Press
  std::string text;      // Key: the key poll's string; Shot, Dump: the file
  double seconds = 0;    // Wait
  int line = 0;          // where it came from
};

std::vector<ScriptCommand> parseScript(std::string_view text);

// The headless host: a virtual clock that advances by a fixed step per polling
// pass, and input taken from a script. Each scripted mouse state is seen by at
// least one mouse read before the next one applies. When the script runs out, the
// next poll pass ends the program (ProgramEnd with scriptRanOut).
class ScriptHost : public Host {
 public:
  struct Options {
    double startClock = 12 * 3600.0;  // seconds since midnight
    double stepSeconds = 0.005;       // virtual time per polling pass
  };
  ScriptHost();
  explicit ScriptHost(Options options);

  void load(std::string_view scriptText);  // appends; throws ScriptError
  void append(std::vector<ScriptCommand> commands);
  bool scriptDone() const;

  // Called for shot and dump commands; the replay tool and tests set them.
  std::function<void(const std::string& file)> onShot;
  std::function<void(const std::string& file)> onDump;
  // Called for expect-exit; it fails the run unless the program has ended.
  std::function<void(int line)> onExpectExit;

  // Direct control for tests.
  void setMouse(int buttons, int x, int y);
  void pushKey(std::string key);
  void requestBreak();
  void setClock(double secondsSinceMidnight);
  uint64_t pollPasses() const { return pollPasses_; }

  // Host.
  void pollPass(const Display& display) override;
  void timerRead(const Display& display) override;
  void keepAlive(const Display& display) override;
  void animationStep(const Display& display, double seconds) override;
  void programEnded(const Display& display, int exitCode) override;
  RawMouse mouse() const override { return mouse_; }
  std::optional<std::string> takeKey() override;
  void flushKeys() override;
  bool takeBreak() override;
  double clockSeconds() const override { return clock_; }

 private:
  void advance(double seconds);
  void runScript(const Display& display);

  Options options_;
  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  double waitUntil_ = -1;
  RawMouse mouse_;
  std::vector<std::string> keys_;
  bool break_ = false;
  double clock_ = 0;
  double days_ = 0;
  uint64_t pollPasses_ = 0;
  int timerReadsSincePoll_ = 0;
};

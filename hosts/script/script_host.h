#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "hosts/script_format/script_parser.h"

// The headless host: a virtual clock that advances by a fixed step per polling
// pass, and input taken from a script. Each poll pass applies at most one input
// step (a mouse state or a key), so the mouse read that follows the pass sees it
// before the next one applies. When the script runs out, the next poll pass
// ends the program (ProgramEnd with scriptRanOut).
class ScriptHost : public Host {
 public:
  struct Options {
    double startClock = 12 * 3600.0;  // seconds since midnight
    double stepSeconds = 0.005;       // virtual time per polling pass
    double timerReadSeconds = 0.001;  // per timer read beyond the second with no pass between
  };
  ScriptHost();
  explicit ScriptHost(Options options);

  void load(std::string_view scriptText);  // appends; throws ScriptError
  void append(std::vector<ScriptCommand> commands);
  bool scriptDone() const;

  // Called for shot and dump commands; the replay tool and tests set them.
  std::function<void(const std::string& file)> onShot;
  std::function<void(const std::string& file)> onDump;
  // Called for expect-exit with its line and whether the program has ended.
  std::function<void(int line, bool ended)> onExpectExit;

  // After the program has ended: carries out the shot, dump and expect-exit
  // commands that are left, skipping input and waits.
  void finish();
  bool programHasEnded() const { return ended_; }
  int exitCode() const { return exitCode_; }

  // Direct control for tests.
  void setMouse(int buttons, int x, int y);
  void pushKey(std::string key);
  void requestBreak();
  void setClock(double secondsSinceMidnight);
  uint64_t pollPasses() const { return pollPasses_; }
  uint64_t keepAlives() const { return keepAlives_; }
  // Virtual seconds since the host started; never wraps at midnight.
  double elapsed() const { return elapsed_; }
  std::size_t keysWaiting() const { return keys_.size(); }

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
  void runScript();
  void runOutput(const ScriptCommand& c);

  Options options_;
  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  bool waiting_ = false;
  double waitUntil_ = 0;
  RawMouse mouse_;
  std::deque<std::string> keys_;
  bool break_ = false;
  double clock_ = 0;
  double elapsed_ = 0;
  uint64_t pollPasses_ = 0;
  uint64_t keepAlives_ = 0;
  int timerReadsSincePoll_ = 0;
  bool ended_ = false;
  int exitCode_ = 0;
};

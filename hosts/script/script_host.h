#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/headless_host.h"
#include "hosts/script_format/script_parser.h"

// The headless host: a virtual clock (VirtualClock) and input taken from a
// script. Each poll pass applies at most one input step (a mouse state or a
// key), so the mouse read that follows the pass sees it before the next one
// applies. When the script runs out, the next poll pass ends the program
// (ProgramEnd with scriptRanOut). A shot that names a build and a pass is
// taken as that pass of that build (counted from the latest polling pass)
// starts, if it is the next command then; one that no build reaches by the
// polling pass after is a shot that cannot be placed (onUnplacedShot).
//
// Idle time can be skipped: with skipIdleAfter set, a wait that comes that
// long after the latest input step, or once the script has run that much
// time in full (fullRunSeconds), ends at once, the clock jumping to its end.
// The program sees the right time, but fewer polling passes.
//
// Does: every mouse state and key a script names, shots, drawings and dumps, a
// repeatable clock and seed. Does not: sleep, show anything, read a real clock
// or real input; it ignores the help line's signal.
class ScriptHost : public HeadlessHost {
 public:
  struct Options {
    double startClock = 12 * 3600.0;  // seconds since midnight
    double skipIdleAfter = 0;         // 0: every wait is run in full
    double fullRunSeconds = 0;        // with skipIdleAfter: the time run in full at most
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
  // Called for svg (as for shot) and open commands.
  std::function<void(const std::string& file, const DrawingOptions& options)> onSvg;
  std::function<void(const ScriptCommand& open)> onOpen;
  // The commands after the one carried out last: what goes on after an open.
  std::vector<ScriptCommand> rest() const;
  // Called for a shot of a build pass that no build reached; without it the
  // shot is taken late, at the polling pass.
  std::function<void(const ScriptCommand& shot)> onUnplacedShot;

  // After the program has ended: carries out the shot, dump and expect-exit
  // commands that are left, skipping input and waits.
  void finish();
  bool programHasEnded() const { return ended_; }
  // The line of the shot, dump or expect-exit being carried out.
  int outputLine() const { return outputLine_; }
  int exitCode() const { return exitCode_; }

  // Direct control for tests.
  void setMouse(int buttons, int x, int y);
  void pushKey(std::string key);
  void requestBreak();
  void setClock(double secondsSinceMidnight);
  uint64_t pollPasses() const { return pollPasses_; }
  uint64_t keepAlives() const { return keepAlives_; }
  // Virtual seconds since the host started; never wraps at midnight.
  double elapsed() const { return clock_.elapsed(); }
  std::size_t keysWaiting() const { return keys_.size(); }

  // Host.
  void pollPass(const Display& display) override;
  void keepAlive(const Display& display) override;
  void programEnded(const Display& display, int exitCode) override;
  void buildProgress(int pass, int passCount) override;

 private:
  void runScript();
  void runInput(const ScriptCommand& step);
  void runOutput(const ScriptCommand& c);
  bool skipsWait() const;
  void unplaced(const ScriptCommand& shot);

  Options options_;
  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  std::size_t step_ = 0;  // the next input step of script_[next_]
  uint64_t heldSince_ = 0;  // the pass that met a shot waiting for its build pass
  int buildsSincePoll_ = 0;  // builds started since the latest polling pass
  bool inBuild_ = false;
  double lastInput_ = 0;     // the clock's elapsed time at the latest input step
  double skipped_ = 0;       // the part of the clock's elapsed time skipped
  int outputLine_ = 0;
  bool waiting_ = false;
  double waitUntil_ = 0;
  uint64_t waitUntilPass_ = 0;  // of a wait counted in passes
  uint64_t pollPasses_ = 0;
  uint64_t keepAlives_ = 0;
  bool ended_ = false;
  int exitCode_ = 0;
};

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/headless_host.h"
#include "hosts/script_format/script_cursor.h"
#include "hosts/script_format/script_parser.h"

// The headless host: a virtual clock (VirtualClock) and input taken from a
// script, walked by a ScriptCursor (its waits, its build-pass shots, its idle
// skipping). Each poll pass applies at most one input step (a mouse state or
// a key), so the mouse read that follows the pass sees it before the next one
// applies. When the script runs out, the next poll pass ends the program
// (ProgramEnd with scriptRanOut).
//
// Does: every mouse state and key a script names, shots, drawings and dumps, a
// repeatable clock and seed. Does not: sleep, show anything, read a real clock
// or real input; it ignores the help line's signal.
class ScriptHost : public HeadlessHost {
 public:
  struct Options {
    double startClock = 12 * 3600.0;  // seconds since midnight
    ScriptCursor::Limits limits;      // none: every wait is run in full
  };
  ScriptHost();
  explicit ScriptHost(Options options);

  void load(std::string_view scriptText);  // appends; throws ScriptError
  void append(std::vector<ScriptCommand> commands);
  bool scriptDone() const { return cursor_.done(); }

  // Called for shot and dump commands; the replay tool and tests set them.
  std::function<void(const std::string& file)> onShot;
  std::function<void(const std::string& file)> onDump;
  // Called for expect-exit with its line and whether the program has ended.
  std::function<void(int line, bool ended)> onExpectExit;
  // Called for svg (as for shot) and open commands.
  std::function<void(const std::string& file, const DrawingOptions& options)> onSvg;
  std::function<void(const ScriptCommand& open)> onOpen;
  // Called for measures commands, as for dump.
  std::function<void(const std::string& file)> onMeasures;
  // The commands after the one carried out last: what goes on after an open.
  std::vector<ScriptCommand> rest() const { return cursor_.rest(); }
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
  uint64_t pollPasses() const { return cursor_.passes(); }
  // The input steps applied so far.
  uint64_t stepsGiven() const { return cursor_.stepsGiven(); }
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
  void runOutput(const ScriptCommand& c);

  ScriptCursor cursor_;
  int outputLine_ = 0;
  uint64_t keepAlives_ = 0;
  bool ended_ = false;
  int exitCode_ = 0;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/script_format/script_parser.h"
#include "hosts/script_format/virtual_clock.h"
#include "platform/host.h"

// Where a script stands as a host plays it, one polling pass at a time: the
// one walk that the replay tool and the live hosts' playback share, so that a
// script gives the same steps at the same passes, on the same clock, wherever
// it plays. Each pass gives at most one input step (a mouse state or a key);
// the waits before it end first: `wait N passes` after N polling passes,
// `wait S` once the clock has moved S seconds on. The clock is the host's
// (VirtualClock): it has moved on for the pass before the cursor is told of it.
//
// Idle time can be skipped: with Limits::skipIdleAfter set, a wait in seconds
// that comes that long after the latest input step, or once the script has
// run fullRunSeconds in full, ends at once and the clock jumps to its end.
// The program sees the right time, in fewer passes.
//
// Output commands (shot, dump, svg, open, expect-exit) go to onOutput where
// they stand. A shot or svg that names a build pass is held for that pass of
// that build (counted from the latest polling pass); one that no build reaches
// by the pass after goes to onUnplaced first, and is then taken late.
class ScriptCursor {
 public:
  struct Limits {
    double skipIdleAfter = 0;   // 0: every wait runs in full
    double fullRunSeconds = 0;  // with skipIdleAfter: the time run in full at most
  };
  // The replay tool's: idle time after a minute without input, and every wait
  // after four hours, is skipped.
  static Limits replayLimits();

  ScriptCursor() = default;
  explicit ScriptCursor(Limits limits) : limits_(limits) {}

  void append(std::vector<ScriptCommand> commands);
  // Every command has been carried out.
  bool done() const { return next_ >= script_.size(); }
  // The commands after the one carried out last.
  std::vector<ScriptCommand> rest() const;

  // A polling pass went by, `clock` already moved on for it: the next input
  // step, or nothing while a wait runs, a shot waits for its build, or all is done.
  std::optional<ScriptCommand> pass(VirtualClock& clock);
  // A build starts pass `pass` (0: its passes are done).
  void buildProgress(int pass);
  // The program has ended: the output commands that are left, without input or waits.
  void finish();
  uint64_t passes() const { return passes_; }
  // The input steps given so far.
  uint64_t stepsGiven() const { return stepsGiven_; }

  std::function<void(const ScriptCommand&)> onOutput;
  std::function<void(const ScriptCommand& shot)> onUnplaced;

 private:
  bool skipsWait(const VirtualClock& clock) const;
  void output(const ScriptCommand& c);
  void unplaced(const ScriptCommand& shot);

  Limits limits_;
  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  std::size_t step_ = 0;      // the next input step of script_[next_]
  uint64_t passes_ = 0;
  uint64_t stepsGiven_ = 0;
  uint64_t heldSince_ = 0;    // the pass that met a shot waiting for its build pass
  int buildsSincePass_ = 0;   // builds started since the latest polling pass
  bool inBuild_ = false;
  double lastInput_ = 0;      // the clock's elapsed time at the latest input step
  double skipped_ = 0;        // the part of the clock's elapsed time skipped
  bool waiting_ = false;
  double waitUntil_ = 0;
  uint64_t waitUntilPass_ = 0;  // of a wait counted in passes
};

// The commands of `input` before the last key, press or break among its first
// `steps` input steps (a drag or a type line cut in the middle gives its steps
// one by one): what leaves the program just before the step that began what
// the last of them finished. All of `input` when there is none.
std::vector<ScriptCommand> beforeLastPressOrKey(const std::vector<ScriptCommand>& input, uint64_t steps);

// What an input step does to a host's mouse, keys and break.
void applyStep(const ScriptCommand& step, RawMouse& mouse, std::deque<std::string>& keys, bool& breakWanted);

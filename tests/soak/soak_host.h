#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hosts/script/headless_host.h"

struct Program;
class Screen;

// A failed check inside the soak: carries what went wrong; the driver adds the
// seed and the event index.
struct SoakFailure {
  std::string message;
};

// One input step of the random stream: a mouse state, a key, a Ctrl+Break, or a
// number of polling passes with nothing new.
struct SoakStep {
  enum class Kind { Mouse, Key, Break, Idle };
  Kind kind = Kind::Idle;
  int buttons = 0, x = 0, y = 0;  // Mouse
  std::string key;                // Key
  bool countKey = false;          // a digit typed on purpose at the iteration prompt
  int passes = 0;                 // Idle
};

// What the soak has survived so far.
struct SoakFigures {
  uint64_t events = 0;       // input steps applied (mouse states, keys, breaks)
  uint64_t midnights = 0;    // times the clock went past midnight
  uint64_t polls = 0;        // polling passes
  uint64_t keepAlives = 0;   // keep-alive calls from long builds
  uint64_t commands = 0;     // menu commands sent (hot key or click on an item)
  uint64_t builds = 0;       // "Vykdyk" chosen while the pull-down was open
  uint64_t countsEntered = 0;  // changes of the iteration count seen
  uint64_t checks = 0;       // invariant checks run
  uint64_t workScreenChecks = 0;  // of them, with the work screen up (palette checked)
  uint64_t quitYes = 0;      // deliberate Yes answers to the quit question
  uint64_t breaks = 0;       // deliberate Ctrl+Breaks
  uint64_t yesFiltered = 0;  // Yes answers to the quit question turned into No
  uint64_t digitsFiltered = 0;
  uint64_t maxElements = 0;  // the most element vectors seen at once
  uint64_t maxContour = 0;   // the most contour vectors seen at once
  uint64_t maxUsage = 0;     // the largest uncapped build seen
  bool cappedSeen = false;   // a build hit the 14500 limit
};

// The host of the soak: the scripted host's virtual clock, and input from
// a seeded random stream. It checks the program's invariants on every polling
// pass and keeps the quit question from being answered Yes except by design.
class SoakHost : public HeadlessHost {
 public:
  SoakHost(uint64_t seed, uint64_t eventTarget, double startClock = 12 * 3600.0);

  // The program of the current run (a new one after each end).
  void attach(Program* program);

  // True once the stream has reached its target and the closing quit was asked for.
  bool closing() const { return closing_; }
  SoakFigures figures() const;
  uint64_t eventIndex() const { return figures_.events; }
  // The last steps applied, for a failure report.
  std::string recentSteps() const;
  uint64_t animationStepsSincePoll() const { return animationsSincePoll_; }
  // Whether the program took a Ctrl+Break during this run.
  bool breakTaken() const { return breakTaken_; }
  // What the last answer to an open quit question was, for the driver's end check.
  bool lastQuitAnswerWasYes() const { return lastQuitAnswerYes_; }
  void resetEndTracking();

  // Host.
  void pollPass(const Display& display) override;
  void keepAlive(const Display& display) override;
  void animationStep(const Display& display, double seconds) override;
  RawMouse mouse() const override;
  std::optional<std::string> takeKey() override;
  void flushKeys() override;
  bool takeBreak() override;

 private:
  void checkInvariants(bool duringBuild);
  void applyNext();
  void generate();
  void finalSteps();

  // Pieces of the random stream.
  int uniform(int lo, int hi);
  bool chance(double p);
  void pushMouse(int buttons, int x, int y);
  void pushKey(const std::string& key, bool countKey = false);
  void pushIdle(int passes);
  void pushClick(int x, int y, int buttons = 1);
  void pushDrag(int x1, int y1, int x2, int y2, int steps, int buttons = 1);
  void pushCount();
  std::string randomKey();

  std::mt19937_64 rng_;
  uint64_t eventTarget_;
  std::deque<SoakStep> steps_;
  std::deque<std::string> recent_;
  Program* program_ = nullptr;

  RawMouse lastRead_;  // the mouse state the program read at the last pass
  std::deque<bool> countKeys_;  // beside each waiting key: a digit typed on purpose
  bool breakTaken_ = false;
  int idle_ = 0;
  int16_t lastIterationCount_ = 3;
  uint64_t animationsSincePoll_ = 0;
  bool closing_ = false;
  uint64_t closingFrom_ = 0;
  uint64_t breaksSent_ = 0;
  bool lastQuitAnswerYes_ = false;
  SoakFigures figures_;
};

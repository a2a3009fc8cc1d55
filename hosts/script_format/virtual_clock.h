#pragma once

#include <cstdint>

// The time a replay script's waits count in: the script host's clock. It moves
// only when the program does something that takes time in a real host: a step
// for each polling pass, a little for each timer read once a pass has read it
// twice (a program that waits on the clock alone makes no passes), and the
// length of each animation step. The recorder counts the same time, so the
// waits it writes end at the pass they were recorded at.
class VirtualClock {
 public:
  static constexpr double kPassSeconds = 0.005;
  static constexpr double kTimerReadSeconds = 0.001;
  static constexpr int kFreeTimerReads = 2;
  static constexpr double kDaySeconds = 86400.0;

  explicit VirtualClock(double timeOfDay = 12 * 3600.0) { setTimeOfDay(timeOfDay); }

  void pollPassed();
  void timerRead();
  void animationStepped(double seconds);  // ignores what is not a positive number
  // Time that passes with nothing done in it (idle time a replay skips).
  void skip(double seconds);

  // Seconds since midnight, wrapped into one day.
  void setTimeOfDay(double seconds);
  double timeOfDay() const { return timeOfDay_; }
  // Seconds since the clock started; never wraps.
  double elapsed() const { return elapsed_; }
  uint64_t midnights() const { return midnights_; }

 private:
  void advance(double seconds);

  double timeOfDay_ = 0;
  double elapsed_ = 0;
  int timerReadsSincePass_ = 0;
  uint64_t midnights_ = 0;
};

#include "hosts/script_format/virtual_clock.h"

#include <cmath>

void VirtualClock::pollPassed() {
  timerReadsSincePass_ = 0;
  advance(kPassSeconds);
}

void VirtualClock::timerRead() {
  if (++timerReadsSincePass_ > kFreeTimerReads) advance(kTimerReadSeconds);
}

void VirtualClock::animationStepped(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) advance(seconds);
}

void VirtualClock::skip(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) advance(seconds);
}

void VirtualClock::setTimeOfDay(double seconds) {
  timeOfDay_ = std::fmod(seconds, kDaySeconds);
  // fmod keeps the sign, so -3600 is still negative here and becomes 82800.
  if (timeOfDay_ < 0) timeOfDay_ += kDaySeconds;
}

void VirtualClock::advance(double seconds) {
  elapsed_ += seconds;
  timeOfDay_ += seconds;
  if (timeOfDay_ >= kDaySeconds) {
    timeOfDay_ = std::fmod(timeOfDay_, kDaySeconds);
    ++midnights_;
  }
}

#pragma once

#include <deque>
#include <optional>
#include <string>

#include "hosts/script_format/virtual_clock.h"
#include "platform/host.h"

// What every host without a person keeps: the virtual clock, the mouse as last
// set, the keys waiting and the break flag, with the Host calls that only read
// or take them. The scripted host fills them from a script; the soak and the
// fuzz targets from streams of their own, and each decides what a pass does.
class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(double startClock = 12 * 3600.0) : clock_(startClock) {}

  void timerRead(const Display&) override { clock_.timerRead(); }
  void keepAlive(const Display&) override {}
  void animationStep(const Display&, double seconds) override { clock_.animationStepped(seconds); }
  void programEnded(const Display&, int) override {}
  RawMouse mouse() const override { return mouse_; }
  std::optional<std::string> takeKey() override;
  void flushKeys() override { keys_.clear(); }
  bool takeBreak() override;
  double clockSeconds() const override { return clock_.timeOfDay(); }

 protected:
  // A pass went by on the clock.
  void passOnClock() { clock_.pollPassed(); }

  RawMouse mouse_;
  std::deque<std::string> keys_;
  bool break_ = false;
  VirtualClock clock_;
};

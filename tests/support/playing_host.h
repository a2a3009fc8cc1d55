#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/live/live_host.h"

// A live host whose clock moves a little at each look and as far as it
// sleeps; once the playback is over it closes at its third pump.
class PlayingHost : public LiveHost {
 public:
  mutable double clock = 100;
  int pumpsWhilePlaying = 0;
  int sleepsWhilePlaying = 0;
  int pumpsAfter = 0;
  std::vector<double> clockAfter;  // clockSeconds() at the pumps after the playback
  std::function<void(PlayingHost&)> whilePlaying;  // at the playback's 20th pump

  void programEnded(const Display&, int) override {}
  using LiveHost::closeRequested;
  using LiveHost::openRequested;
  using LiveHost::keyPressed;
  using LiveHost::textTyped;
  using LiveHost::buttonChanged;
  std::vector<std::string> told;

 protected:
  double now() const override { return clock += 1e-3; }
  void sleepUntil(double when) override {
    if (playing()) ++sleepsWhilePlaying;
    if (when > clock) clock = when;
  }
  void pumpEvents() override {
    if (playing()) {
      if (++pumpsWhilePlaying == 20 && whilePlaying) whilePlaying(*this);
      return;
    }
    clockAfter.push_back(clockSeconds());
    if (++pumpsAfter >= 3) closeRequested();
  }
  bool present(const Display&) override { return true; }
  void tell(const std::string& line) override { told.push_back(line); }
};

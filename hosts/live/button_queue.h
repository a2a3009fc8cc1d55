#pragma once

#include <cstddef>
#include <deque>

#include "platform/host.h"

// The mouse as the program reads it on a live host. Each button change waits in a
// queue so that the program sees it in at least one mouse read, even when press
// and release arrive between two reads. A change the program has not read within
// a quarter second is dropped, as a mouse that is only ever polled would lose a
// click made while the program was busy (a build, an animation).
class ButtonQueue {
 public:
  static constexpr std::size_t kMaxQueued = 64;  // more than this is a stuck program
  static constexpr double kStaleSeconds = 0.25;

  // The pointer moved (buttons unchanged).
  void moved(int x, int y);
  // A button (bit 1 left, 2 right, 4 middle) went down or up at this place and time.
  void changed(int bit, bool down, int x, int y, double at);

  // What the next mouse read sees at this time: the oldest change not yet read,
  // else the mouse as it is now.
  RawMouse read(double now);
  // What the next read would see at this time, without taking it.
  RawMouse next(double now);

  // Changes not yet read are dropped: the next read sees the mouse as it is.
  void forgetChanges() { changes_.clear(); }

  // The mouse as it is now, whatever the program has read.
  const RawMouse& latest() const { return latest_; }
  std::size_t queued() const { return changes_.size(); }

 private:
  struct Change {
    RawMouse state;
    double at;
  };
  RawMouse latest_;
  std::deque<Change> changes_;
};

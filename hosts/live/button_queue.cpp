/*
 * Folds mouse events into one current state and queues a snapshot of it per button change, for
 * reads to take one by one.
 */
#include "hosts/live/button_queue.h"

void ButtonQueue::moved(int x, int y) {
  latest_.x = x;
  latest_.y = y;
}

void ButtonQueue::changed(int bit, bool down, int x, int y, double at) {
  latest_.x = x;
  latest_.y = y;
  if (down) {
    latest_.buttons |= bit;
  } else {
    latest_.buttons &= ~bit;
  }
  // When full, the change still reaches latest_, just not the queue.
  if (changes_.size() < kMaxQueued) changes_.push_back({latest_, at});
}

RawMouse ButtonQueue::read(double now) {
  while (!changes_.empty() && now - changes_.front().at > kStaleSeconds) changes_.pop_front();
  if (changes_.empty()) return latest_;
  RawMouse state = changes_.front().state;
  changes_.pop_front();
  return state;
}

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

RawMouse ButtonQueue::next(double now) {
  while (!changes_.empty() && now - changes_.front().at > kStaleSeconds) changes_.pop_front();
  return changes_.empty() ? latest_ : changes_.front().state;
}

RawMouse ButtonQueue::read(double now) {
  const RawMouse state = next(now);
  if (!changes_.empty()) changes_.pop_front();
  return state;
}

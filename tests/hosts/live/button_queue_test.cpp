/*
 * Feeds timed button changes into the queue and reads them back one per call, so that a click
 * shorter than the gap between two reads is not lost. Reads pass over changes that are too old,
 * while latest gives the newest state without waiting for the queue.
 */
#include "hosts/live/button_queue.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonQueue, PressAndReleaseBetweenTwoReadsAreEachSeenOnce) {
  ButtonQueue q;
  q.changed(1, true, 10, 20, 0.0);
  q.changed(1, false, 12, 22, 0.001);
  RawMouse first = q.read(0.01);
  EXPECT_EQ(first.buttons, 1);
  // The position comes from the moment of the press, not from the later release at 12.
  EXPECT_EQ(first.x, 10);
  RawMouse second = q.read(0.02);
  EXPECT_EQ(second.buttons, 0);
  EXPECT_EQ(second.x, 12);
  q.moved(30, 40);
  RawMouse third = q.read(0.03);
  EXPECT_EQ(third.buttons, 0);
  EXPECT_EQ(third.x, 30);
  EXPECT_EQ(third.y, 40);
}

TEST(ButtonQueue, ButtonsCombineAsBits) {
  ButtonQueue q;
  q.changed(1, true, 0, 0, 0);
  q.changed(2, true, 0, 0, 0);
  q.changed(1, false, 0, 0, 0);
  EXPECT_EQ(q.read(0).buttons, 1);
  EXPECT_EQ(q.read(0).buttons, 3);
  EXPECT_EQ(q.read(0).buttons, 2);
  EXPECT_EQ(q.latest().buttons, 2);
}

TEST(ButtonQueue, AClickLeftUnreadTooLongIsDropped) {
  ButtonQueue q;
  q.changed(1, true, 5, 5, 1.0);
  q.changed(1, false, 5, 5, 1.01);
  q.changed(2, true, 6, 6, 1.3);
  // The left click is older than a quarter second; the right press is not.
  RawMouse seen = q.read(1.3 + ButtonQueue::kStaleSeconds / 2);
  EXPECT_EQ(seen.buttons, 2);
  EXPECT_EQ(q.queued(), 0u);
}

TEST(ButtonQueue, AStuckReaderCannotGrowTheQueueWithoutBound) {
  ButtonQueue q;
  // The last change, i = 999, is odd and therefore a release, so the newest state has no button
  // down even though the queue filled up long before.
  for (int i = 0; i < 1000; ++i) q.changed(1, i % 2 == 0, 0, 0, 0);
  EXPECT_EQ(q.queued(), ButtonQueue::kMaxQueued);
  EXPECT_EQ(q.latest().buttons, 0);  // the mouse as it is now is still right
}

}  // namespace

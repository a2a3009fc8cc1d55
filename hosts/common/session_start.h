#pragma once

#include <cstdint>

// Where a recorded session starts, taken from the time of day now: the seed the
// program would draw from its timer (the time of day in hundredths) and the
// clock at the hundredth of a second the recording names, so that the replay's
// clock turns its seconds where the live one does.
struct SessionStart {
  uint64_t seed = 0;
  double clock = 0;  // seconds since midnight
};
SessionStart sessionStartNow();

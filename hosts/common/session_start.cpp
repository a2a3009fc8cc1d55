/*
 * Reads the time once, so seed and clock share one local time of day.
 */
#include "hosts/common/session_start.h"

#include <cmath>
#include <ctime>

SessionStart sessionStartNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  const double wholeSeconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  SessionStart start;
  // Cut to the hundredth, where the seed rounds: 0.129 s gives 0.12 here, 13 there.
  start.clock = wholeSeconds + static_cast<double>(now.tv_nsec / 10000000) / 100.0;
  start.seed = static_cast<uint64_t>(std::llround((wholeSeconds + now.tv_nsec * 1e-9) * 100.0));
  return start;
}

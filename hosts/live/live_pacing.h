#pragma once

// How fast a live host (the window, the page) lets the program run. The program
// polls in tight loops; these rates turn that into a steady pace at a person's
// speed, the same in every live host.
namespace live_pacing {
// One polling pass takes at least this long: the idle points move a quarter
// pixel a pass, so they drift at about 50 pixels a second.
inline constexpr double kPollSlotSeconds = 0.005;
// A host whose wake-ups cost much (the page: each is a browser task and a frame)
// may run the passes of a few slots in a row and then sleep as long: the same
// passes a second with fewer wake-ups. While the person uses the mouse or keys
// it wakes about 60 times a second; left alone, after a second, about 30.
inline constexpr double kBunchedWakeActiveSeconds = 0.016;
inline constexpr double kBunchedWakeIdleSeconds = 0.033;
inline constexpr double kInputActiveSeconds = 1.0;
// Presents at most 60 times a second.
inline constexpr double kPresentPeriodSeconds = 1.0 / 60.0;
// A program that only reads the clock (more reads than this with no poll pass
// between them) sleeps this long per read.
inline constexpr int kTimerReadsBeforeWait = 2;
inline constexpr double kTimerWaitSeconds = 0.001;
// Key-only waits (this many empty key reads with no poll pass) are paced like a poll pass.
inline constexpr int kKeyReadsBeforeWait = 3;
// A long computation gets its events handled at most this often.
inline constexpr double kKeepAlivePumpSeconds = 0.010;
// A build's progress shows once it has run this long, and changes at most this often.
inline constexpr double kProgressAfterSeconds = 0.5;
inline constexpr double kProgressPeriodSeconds = 0.1;
// An animation that has fallen this far behind its deadline starts afresh
// instead of rushing to catch up.
inline constexpr double kAnimationMaxLagSeconds = 0.5;
// Calm colours: a changed palette shows at most twice a second.
inline constexpr double kCalmPaletteSeconds = 0.5;
}  // namespace live_pacing

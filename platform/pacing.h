#pragma once

// How long the animations take at a person's pace. The scripted host advances its
// virtual clock by these amounts; the window host waits them off.
namespace pacing {
// The closing animation: 1575 drawing steps and 300 erasing steps, about 2.5 s.
inline constexpr double kExitStepSeconds = 2.5 / 1875.0;
// One burst of sparkles in the about box: 61 bursts, about a second.
inline constexpr double kSparkleBurstSeconds = 1.0 / 61.0;
}  // namespace pacing

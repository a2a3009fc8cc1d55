#pragma once

#include <cstddef>
#include <string>

// What a script may be and ask for at most: reading one takes bounded memory,
// and a small script stays small to replay.
namespace script_limits {
// The whole script.
constexpr std::size_t kScriptBytes = std::size_t{16} << 20;  // 16 MB
constexpr std::size_t kLineBytes = 4096;                     // one line, its end included
constexpr std::size_t kCommands = 2'000'000;                 // what its lines give (a click is three)
// A recording (the window's file, the page's session) stops short of
// kScriptBytes, room kept for the lines that end it, so that what it has
// replays; and says why, in these words.
constexpr std::size_t kRecordedBytes = kScriptBytes - kLineBytes;
std::string recordingFullReason();
// One command.
constexpr std::size_t kTypeCharacters = 1000;  // keys in one type line
constexpr double kWaitSeconds = 3600;          // one wait
constexpr long kWaitPasses = 720000;           // one wait in polling passes: 3600 s of them
constexpr int kBuild = 32767;                  // the highest build a shot can name
constexpr int kBuildPass = 32767;              // the highest pass a shot can name
// A replay skips idle time: a wait this long after the latest input, or any
// wait once the script has run this long (in virtual time), ends at once.
constexpr double kIdleRunSeconds = 60;
constexpr double kFullRunSeconds = 4 * 3600;
}  // namespace script_limits

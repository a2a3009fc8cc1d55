#pragma once

#include <functional>
#include <string>
#include <string_view>

// Every file the programs write goes through here, so that none is left half
// written and none is written through a link someone planted. The bytes go to
// a new hidden file beside the target, created exclusively (mode 0644 less the
// umask, links never followed), synced, and only then given the target's name.
// On failure nothing is left behind. Errors are one line: "cannot write PATH: why".

// Puts `bytes` at `path`, replacing whatever has that name: a file or a link
// itself, never what a link points to. Returns an empty string, or the error.
std::string replaceFile(const std::string& path, std::string_view bytes);

// Puts `bytes` under the first of nameFor(1), nameFor(2), ... (at most
// `attempts` names) that nothing in the folder has, not even a dangling link;
// what is there is never touched. Returns an empty string with the path taken
// in `taken`, or the error.
std::string writeNewFile(const std::function<std::string(int)>& nameFor, int attempts, std::string_view bytes,
                         std::string& taken);

// Opens `path` for a file written a line at a time as things happen (the
// recording), which cannot wait for a rename. A symbolic link there is refused,
// never followed, and so is a file of another user; a regular file of one's own
// is emptied and written again. Returns the open descriptor, or -1 with why
// not in `reason`.
int openGrowingFile(const std::string& path, std::string& reason);

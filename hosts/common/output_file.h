#pragma once

#include <functional>
#include <string>
#include <string_view>

// Every file the programs write goes through here, so that none is left half
// written and none is written through a link someone planted. The bytes go to
// a new hidden file beside the target, created exclusively (mode 0644 less the
// umask, or the mode of the file it replaces; links never followed), synced,
// and only then given the target's name.
// On failure nothing is left behind. Errors are one line: "cannot write PATH: why".

// Puts `bytes` at `path`, replacing whatever has that name: a file or a link
// itself, never what a link points to; a file its owner may not write is left
// as it is. Returns an empty string, or the error.
std::string replaceFile(const std::string& path, std::string_view bytes);

// Puts `bytes` under the first of nameFor(1), nameFor(2), ... (at most
// `attempts` names) that nothing in the folder has, not even a dangling link;
// what is there is never touched. Returns an empty string with the path taken
// in `taken`, or the error.
std::string writeNewFile(const std::function<std::string(int)>& nameFor, int attempts, std::string_view bytes,
                         std::string& taken);

// Whether `path` can take a file written a line at a time as things happen
// (the recording), looked at without touching anything: a regular file of
// one's own, or no file in a folder one can write to. A symbolic link, a FIFO,
// a device or another user's file is refused.
struct GrowingFileCheck {
  enum Verdict { Writable, Refused, Unwritable };
  Verdict verdict = Writable;
  std::string reason;  // why not
};
GrowingFileCheck checkGrowingFile(const std::string& path);

// Opens `path` for such a file, which cannot wait for a rename. It never blocks
// and never follows a link; what it opened must be a regular file of one's
// own, which is emptied and written again. Returns the open descriptor (a
// blocking one), or -1 with why not in `reason`.
int openGrowingFile(const std::string& path, std::string& reason);

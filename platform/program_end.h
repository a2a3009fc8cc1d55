#pragma once

// Thrown to unwind the whole call stack when the program ends (quit, Ctrl+Break,
// a closed window, or the end of a replay script). Caught only at the entry point.
struct ProgramEnd {
  int exitCode = 0;
  bool scriptRanOut = false;  // the replay script ended before the program did
};

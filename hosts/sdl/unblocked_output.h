#pragma once

#include <string>

// Lines for standard output (the screenshots' paths) written without ever
// waiting: a pipe that is full because its reader does not read, or a
// terminal held with Ctrl+S, loses the line instead of holding up the window.
// A line goes whole or not at all. Standard output's own descriptor stays as
// it is (others may share it): the window writes through one of its own,
// opened non-blocking on the same pipe or terminal.
class UnblockedOutput {
 public:
  UnblockedOutput();
  ~UnblockedOutput();
  UnblockedOutput(const UnblockedOutput&) = delete;
  UnblockedOutput& operator=(const UnblockedOutput&) = delete;

  // Writes `text` and a line end if it can go at once; false when it was lost.
  bool line(const std::string& text);

 private:
  int fd_ = 1;
  bool own_ = false;     // fd_ is ours, non-blocking
  bool socket_ = false;  // standard output is a socket: sent without waiting
};

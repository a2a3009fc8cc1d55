#pragma once

#include <string>

#include "platform/host.h"

// Sees what the program takes from a live host, in the order it takes it: each
// polling pass with the mouse state that pass gives, each timer read, each
// animation step, each key and each break. A session recorder is one; the
// program never knows one is there.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void pollPassed(const RawMouse& mouse) = 0;
  virtual void timerRead() = 0;
  virtual void animationStepped(double seconds) = 0;
  virtual void keyTaken(const std::string& key) = 0;
  virtual void breakTaken() = 0;
  // A build starts pass `pass`; 0 when its passes are done.
  virtual void buildPassStarted(int pass) { (void)pass; }
};

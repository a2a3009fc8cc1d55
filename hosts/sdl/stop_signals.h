#pragma once

// SIGINT and SIGTERM, taken as a request to close the window. Made in main
// before any thread starts, it blocks them, so that every thread keeps them
// blocked; the window takes them when it polls its events. Nothing runs inside
// a signal handler.
class StopSignals {
 public:
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether one has come since the last call.
  bool take();
  // The first one taken, 0 when none.
  int received() const { return received_; }

 private:
  int received_ = 0;
};

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "hosts/common/session_start.h"
#include "hosts/script_format/session_recorder.h"

// --record FILE: the session written to FILE as a replay script while it runs.
// Each line is flushed as it is written, so whatever ends the program (a closed
// window, a signal, a crash) leaves a script complete up to that moment.
class SessionRecording {
 public:
  // Opens FILE (emptied) for a session that starts at `start`. Throws
  // std::runtime_error when FILE cannot be written.
  SessionRecording(const std::string& path, const SessionStart& start);
  ~SessionRecording();
  SessionRecording(const SessionRecording&) = delete;
  SessionRecording& operator=(const SessionRecording&) = delete;

  uint64_t seed() const { return seed_; }
  double startClock() const { return startClock_; }
  SessionRecorder& recorder() { return *recorder_; }

 private:
  void write(const std::string& line);

  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  uint64_t seed_ = 0;
  double startClock_ = 0;
  std::unique_ptr<SessionRecorder> recorder_;
};

#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>

#include "hosts/common/session_start.h"
#include "hosts/script_format/session_recorder.h"

// --record FILE: the session written to FILE as a replay script while it runs.
// Each line is written whole as it comes, so whatever ends the program (a closed
// window, a signal, a crash, a full disk) leaves a script complete up to that
// moment.
class SessionRecording {
 public:
  // Opens FILE (see openGrowingFile) for a session that starts at `start` and
  // shows its texts in `language`, which it names. Throws std::runtime_error
  // when FILE cannot be written.
  SessionRecording(const std::string& path, const SessionStart& start, Language language);
  ~SessionRecording();
  SessionRecording(const SessionRecording&) = delete;
  SessionRecording& operator=(const SessionRecording&) = delete;

  uint64_t seed() const { return seed_; }
  double startClock() const { return startClock_; }
  SessionRecorder& recorder() { return *recorder_; }

 private:
  void write(const std::string& line);
  void stop(const std::string& why);

  std::string path_;
  int fd_ = -1;
  std::size_t written_ = 0;  // the whole lines' bytes
  bool failed_ = false;
  uint64_t seed_ = 0;
  double startClock_ = 0;
  std::unique_ptr<SessionRecorder> recorder_;
};

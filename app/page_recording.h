#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hosts/common/session_start.h"
#include "hosts/script_format/session_recorder.h"
#include "platform/language.h"

// The page's session, recorded from its start as the window's --record writes
// it, but kept in memory: the page may ask for it at any moment.
class PageRecording {
 public:
  PageRecording(const SessionStart& start, Language language);
  PageRecording(const PageRecording&) = delete;
  PageRecording& operator=(const PageRecording&) = delete;

  SessionRecorder& recorder() { return *recorder_; }
  // The script so far, ended as a session cut off now would be; the recording goes on.
  std::string sessionSoFar();
  // The whole script of a session whose program has ended by itself.
  const std::string& finish();

 private:
  std::string script_;
  std::string* sink_ = &script_;  // where the recorder's lines go
  std::unique_ptr<SessionRecorder> recorder_;
};

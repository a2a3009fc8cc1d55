#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hosts/common/session_start.h"
#include "hosts/script_format/session_recorder.h"
#include "platform/language.h"

// The page's session, recorded from its start as the window's --record writes
// it, but kept in memory: the page may ask for it at any moment. It stops as
// the window's does, short of the most a replay takes; `onFull` is told once,
// with why, when it does.
class PageRecording {
 public:
  PageRecording(const SessionStart& start, Language language,
                std::function<void(const std::string& why)> onFull = nullptr);
  PageRecording(const PageRecording&) = delete;
  PageRecording& operator=(const PageRecording&) = delete;

  SessionRecorder& recorder() { return *recorder_; }
  // The script so far, ended as a session cut off now would be; the recording
  // goes on. Once full, the script as it stopped.
  std::string sessionSoFar();
  // What one who holds the script's first `from` bytes lacks of sessionSoFar():
  // the lines recorded after them, and the lines that end it now.
  struct Part {
    std::string added;
    std::string ending;
  };
  Part since(std::size_t from);
  // Its lines of input so far (all but waits and comments): a session that only
  // waits does not change.
  std::size_t inputLines() const { return inputLines_; }
  // The whole script of a session whose program has ended by itself.
  const std::string& finish();

 private:
  void take(const std::string& line);
  std::string ending();

  std::string script_;
  std::string* sink_ = &script_;  // where the recorder's lines go
  std::size_t inputLines_ = 0;
  bool full_ = false;
  std::function<void(const std::string&)> onFull_;
  std::unique_ptr<SessionRecorder> recorder_;
};

#include "app/page_recording.h"

PageRecording::PageRecording(const SessionStart& start, Language language)
    : recorder_(std::make_unique<SessionRecorder>(
          [this](const std::string& line) {
            sink_->append(line);
            sink_->push_back('\n');
          },
          start.seed, start.clock, language, SessionRecorder::Place::Page)) {}

std::string PageRecording::sessionSoFar() {
  // A copy of the recorder ends a copy of the script; the real one goes on
  // where it was.
  std::string script = script_;
  SessionRecorder ending = *recorder_;
  sink_ = &script;
  ending.finish(false);
  sink_ = &script_;
  return script;
}

const std::string& PageRecording::finish() {
  recorder_->finish(true);
  return script_;
}

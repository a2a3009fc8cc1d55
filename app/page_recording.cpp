#include "app/page_recording.h"

#include "hosts/script_format/script_reader.h"

PageRecording::PageRecording(const SessionStart& start, Language language,
                             std::function<void(const std::string& why)> onFull)
    : onFull_(std::move(onFull)),
      recorder_(std::make_unique<SessionRecorder>([this](const std::string& line) { take(line); }, start.seed,
                                                  start.clock, language, SessionRecorder::Place::Page)) {}

void PageRecording::take(const std::string& line) {
  // The lines that end a copy go to that copy, whatever the size.
  if (sink_ != &script_) {
    sink_->append(line);
    sink_->push_back('\n');
    return;
  }
  if (full_) return;
  if (script_.size() + line.size() + 1 > script_limits::kRecordedBytes) {
    full_ = true;
    if (onFull_) onFull_(script_limits::recordingFullReason());
    return;
  }
  script_.append(line);
  script_.push_back('\n');
  if (!line.starts_with("wait ") && !line.starts_with('#')) ++inputLines_;
}

// A copy of the recorder ends a copy of the script; the real one goes on where
// it was.
std::string PageRecording::ending() {
  std::string lines;
  if (full_) return lines;
  SessionRecorder ending = *recorder_;
  sink_ = &lines;
  ending.finish(false);
  sink_ = &script_;
  return lines;
}

std::string PageRecording::sessionSoFar() { return script_ + ending(); }

PageRecording::Part PageRecording::since(std::size_t from) {
  Part part;
  if (from < script_.size()) part.added = script_.substr(from);
  part.ending = ending();
  return part;
}

const std::string& PageRecording::finish() {
  recorder_->finish(true);
  return script_;
}

#include "app/session_recording.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "hosts/common/output_file.h"
#include "hosts/common/session_start.h"
#include "hosts/script_format/script_parser.h"
#include "hosts/script_format/script_reader.h"

SessionRecording::SessionRecording(const std::string& path, const SessionStart& start, Language language)
    : path_(path) {
  std::string reason;
  fd_ = openGrowingFile(path, reason);
  if (fd_ < 0) throw std::runtime_error("cannot write the recording " + path + ": " + reason);
  startClock_ = start.clock;
  seed_ = start.seed;
  recorder_ = std::make_unique<SessionRecorder>([this](const std::string& line) { write(line); }, seed_,
                                                startClock_, language);
}

SessionRecording::~SessionRecording() {
  recorder_->finish(false);
  if (::close(fd_) != 0 && !failed_) {
    std::fprintf(stderr, "zorvatika: the recording %s is incomplete: %s\n", printable(path_).c_str(), std::strerror(errno));
  }
}

// Each line goes whole or not at all: a write that fails part of the way (a
// full disk) is cut back to the line before, and the recording stops there.
void SessionRecording::write(const std::string& line) {
  if (failed_) return;
  const std::string whole = line + '\n';
  if (written_ + whole.size() > script_limits::kRecordedBytes) {
    stop(script_limits::recordingFullReason());
    return;
  }
  std::string_view rest = whole;
  int error = 0;
  while (!rest.empty() && error == 0) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : ENOSPC;
    else rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0) {
    written_ += whole.size();
    return;
  }
  if (rest.size() != whole.size() && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
    stop(std::string(std::strerror(error)) + ", and its last line is cut: " + std::strerror(errno));
    return;
  }
  stop(std::strerror(error));
}

// Said once; the program goes on without its recording.
void SessionRecording::stop(const std::string& why) {
  failed_ = true;
  std::fprintf(stderr, "zorvatika: the recording %s stops here: %s\n", printable(path_).c_str(), why.c_str());
}

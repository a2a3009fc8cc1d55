#include "app/session_recording.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "hosts/common/output_file.h"
#include "hosts/common/session_start.h"

SessionRecording::SessionRecording(const std::string& path, const SessionStart& start) : path_(path) {
  std::string reason;
  const int fd = openGrowingFile(path, reason);
  file_ = fd < 0 ? nullptr : fdopen(fd, "w");
  if (!file_) {
    if (fd >= 0) {
      reason = std::strerror(errno);
      ::close(fd);
    }
    throw std::runtime_error("cannot write the recording " + path + ": " + reason);
  }
  startClock_ = start.clock;
  seed_ = start.seed;
  recorder_ = std::make_unique<SessionRecorder>([this](const std::string& line) { write(line); }, seed_,
                                                startClock_);
}

SessionRecording::~SessionRecording() {
  recorder_->finish(false);
  if (std::fclose(file_) != 0 && !failed_) {
    std::fprintf(stderr, "zorvatika: the recording %s is incomplete: %s\n", path_.c_str(), std::strerror(errno));
  }
}

void SessionRecording::write(const std::string& line) {
  if (failed_) return;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) < 0 || std::fflush(file_) != 0) {
    // Said once; the program goes on without its recording.
    failed_ = true;
    std::fprintf(stderr, "zorvatika: the recording %s stops here: %s\n", path_.c_str(), std::strerror(errno));
  }
}

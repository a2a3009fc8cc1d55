#include "app/session_recording.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "hosts/common/output_file.h"

SessionRecording::SessionRecording(const std::string& path) : path_(path) {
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
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // The clock starts at the hundredth of a second the recording names, so that
  // the replay's clock turns its seconds where this one does; the seed is the
  // time of day in hundredths, as the program draws it from its timer.
  const double wholeSeconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  startClock_ = wholeSeconds + static_cast<double>(now.tv_nsec / 10000000) / 100.0;
  seed_ = static_cast<uint64_t>(std::llround((wholeSeconds + now.tv_nsec * 1e-9) * 100.0));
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

#include "hosts/sdl/unblocked_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

UnblockedOutput::UnblockedOutput() {
  struct stat status {};
  if (::fstat(1, &status) != 0) return;
  socket_ = S_ISSOCK(status.st_mode);
  // A pipe or a terminal opened again is a new open file, whose O_NONBLOCK
  // is ours alone; regular files and the like never keep a write waiting.
  if (S_ISFIFO(status.st_mode) || (S_ISCHR(status.st_mode) && ::isatty(1))) {
    const int fd = ::open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      fd_ = fd;
      own_ = true;
    }
  }
}

UnblockedOutput::~UnblockedOutput() {
  if (own_) ::close(fd_);
}

bool UnblockedOutput::line(const std::string& text) {
  const std::string whole = text + '\n';
  for (;;) {
    ssize_t n = -1;
    if (socket_) {
      n = ::send(fd_, whole.data(), whole.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    } else {
      // Without a descriptor of our own (no /proc), write only what the pipe
      // or terminal says it takes now.
      pollfd ready{fd_, POLLOUT, 0};
      if (!own_ && ::poll(&ready, 1, 0) != 1) return false;
      n = ::write(fd_, whole.data(), whole.size());
    }
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(whole.size());
  }
}

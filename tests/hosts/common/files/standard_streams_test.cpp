#include "hosts/common/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

std::string target(int fd) {
  char link[PATH_MAX] = {};
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  return readlink(name.c_str(), link, sizeof link - 1) > 0 ? link : "";
}

// In a child, as the streams are the test's own: closes `closed` (bits 0, 1, 2),
// opens what is closed, then opens a file. Exits 0 when each stream was left as
// it was or is /dev/null, and the file took a number above 2.
int childWithClosedStreams(int closed) {
  const pid_t child = fork();
  if (child == 0) {
    std::string before[3];
    for (int fd = 0; fd <= 2; ++fd) {
      before[fd] = target(fd);
      if (closed & (1 << fd)) close(fd);
    }
    if (!openClosedStandardStreams()) _exit(10);
    for (int fd = 0; fd <= 2; ++fd) {
      if (target(fd) != ((closed & (1 << fd)) ? "/dev/null" : before[fd])) _exit(20 + fd);
    }
    if (fcntl(0, F_GETFL) & O_ACCMODE) _exit(30);  // input is opened for reading
    if ((fcntl(1, F_GETFL) & O_ACCMODE) != O_WRONLY && (closed & 2)) _exit(31);
    const int next = open("/proc/self/status", O_RDONLY);
    _exit(next > 2 ? 0 : 40);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardStreams, EachClosedOneIsDevNullAndTheNextFileTakesAHigherNumber) {
  for (int closed = 0; closed < 8; ++closed) {
    EXPECT_EQ(childWithClosedStreams(closed), 0) << "closed streams " << closed;
  }
}

}  // namespace

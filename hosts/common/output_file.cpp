#include "hosts/common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int kTemporaryAttempts = 100;

std::string failure(const std::string& path, int error) { return "cannot write " + path + ": " + std::strerror(error); }

// Keeps the slash, so a name can be appended directly; a bare name gives an empty folder, which
// means the current directory.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

// A short write goes round again with what is left. On false, errno holds the reason, and the
// caller must read it before any other call.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, and a leftover 0 would make writeTemporary report
      // success.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A hidden file beside `path`, complete and on disk; its name is in `temporary`.
// The name is random so that no one can plant a link there ahead of time, and
// O_EXCL | O_NOFOLLOW would refuse one anyway; it is short, so that any name
// the folder can hold can be written. `mode` (0: 0644 less the umask) is the
// mode the file gets.
std::string writeTemporary(const std::string& path, std::string_view bytes, mode_t mode, std::string& temporary) {
  std::random_device random;
  int fd = -1;
  for (int i = 0; i < kTemporaryAttempts && fd < 0; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, ".zorvatika-%08x", static_cast<unsigned>(random()));
    temporary = folderOf(path) + name;
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return failure(path, errno);
  }
  if (fd < 0) return failure(path, EEXIST);
  int error = 0;
  if (mode != 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && (!writeAll(fd, bytes) || ::fsync(fd) != 0)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.c_str());
  return failure(path, error);
}

// Gives the complete temporary the name `path` unless something has it: 0, or the errno.
int placeUnderFreeName(const std::string& temporary, const std::string& path) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a hard link is just as
  // exclusive.
  if (::link(temporary.c_str(), path.c_str()) != 0) return errno;
  ::unlink(temporary.c_str());
  return 0;
}

}  // namespace

std::string replaceFile(const std::string& path, std::string_view bytes) {
  // A file replaced keeps its mode: one kept private stays private.
  struct stat old {};
  const mode_t mode = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 0777 : 0;
  // A file its owner made read-only is one they mean to keep, as a shell's
  // '>' would keep it: a rename could replace it, so it is asked first.
  if (mode != 0 && (mode & S_IWUSR) == 0)
    return "cannot write " + path + ": it is read-only (its owner may not write it), so it is not replaced";
  std::string temporary;
  if (std::string error = writeTemporary(path, bytes, mode, temporary); !error.empty()) return error;
  if (::rename(temporary.c_str(), path.c_str()) == 0) return {};
  const int error = errno;
  ::unlink(temporary.c_str());
  return failure(path, error);
}

std::string writeNewFile(const std::function<std::string(int)>& nameFor, int attempts, std::string_view bytes,
                         std::string& taken) {
  const std::string first = nameFor(1);
  std::string temporary;
  if (std::string error = writeTemporary(first, bytes, 0, temporary); !error.empty()) return error;
  int error = EEXIST;
  for (int n = 1; n <= attempts && error == EEXIST; ++n) {
    taken = n == 1 ? first : nameFor(n);
    error = placeUnderFreeName(temporary, taken);
  }
  if (error == 0) return {};
  ::unlink(temporary.c_str());
  return failure(error == EEXIST ? first : taken, error);
}

namespace {

// What a recording may be written into: a regular file of one's own. Anything
// else (a FIFO someone reads, a device, another user's file) is refused.
std::string growingFileRefusal(const struct stat& status) {
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link";
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  if (status.st_uid != ::geteuid()) return "the file belongs to another user";
  return {};
}

}  // namespace

GrowingFileCheck checkGrowingFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (std::string refusal = growingFileRefusal(status); !refusal.empty()) return {GrowingFileCheck::Refused, refusal};
    if (::access(path.c_str(), W_OK) != 0) return {GrowingFileCheck::Unwritable, std::strerror(errno)};
    return {GrowingFileCheck::Writable, {}};
  }
  if (errno != ENOENT) return {GrowingFileCheck::Unwritable, std::strerror(errno)};
  const std::string folder = folderOf(path).empty() ? "." : folderOf(path);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return {GrowingFileCheck::Unwritable, std::strerror(errno)};
  return {GrowingFileCheck::Writable, {}};
}

int openGrowingFile(const std::string& path, std::string& reason) {
  // Never blocks (a FIFO with nobody at the other end) nor follows a link; what
  // it opened is looked at before anything is written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = errno == ELOOP ? "it is a symbolic link" : errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
    return -1;
  }
  struct stat status {};
  reason = ::fstat(fd, &status) != 0 ? std::strerror(errno) : growingFileRefusal(status);
  // A regular file: written blocking from here, as files are.
  if (reason.empty() && (::fcntl(fd, F_SETFL, 0) != 0 || ::ftruncate(fd, 0) != 0)) reason = std::strerror(errno);
  if (reason.empty()) return fd;
  ::close(fd);
  return -1;
}

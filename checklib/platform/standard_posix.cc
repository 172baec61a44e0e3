// The standard descriptors on POSIX systems: made sure of at start-up, so that
// a checked file never takes the number of one, and known by their identity,
// so that a checked file is never the console or output that the checker
// itself writes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "checklib/platform/internal_posix.h"
#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

bool closed_at_start[3] = {false, false, false};
bool descriptors_ready = true;

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

namespace posix_internal {

bool IsNullDevice(const struct stat& info) {
  struct stat null_device;
  return S_ISCHR(info.st_mode) && stat("/dev/null", &null_device) == 0 &&
         S_ISCHR(null_device.st_mode) && null_device.st_rdev == info.st_rdev;
}

void OpenStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closed_at_start[fd] = true;
    // The lowest free number is taken, and every lower one is open by now.
    int filled;
    do {
      filled = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    } while (filled < 0 && errno == EINTR);
    if (filled != fd) {
      if (filled >= 0) close(filled);
      descriptors_ready = false;
      return;
    }
  }
}

bool StandardDescriptorsReady() { return descriptors_ready; }

}  // namespace posix_internal

bool IsStandardOutputOrError(FileHandle file) {
  struct stat opened;
  if (fstat(static_cast<int>(file), &opened) != 0) return false;
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat standard;
    if (closed_at_start[fd] || fstat(fd, &standard) != 0) continue;
    if (standard.st_dev == opened.st_dev && standard.st_ino == opened.st_ino &&
        !posix_internal::IsNullDevice(opened)) {
      return true;
    }
  }
  return false;
}

FileHandle StandardInput() {
  struct stat info;
  return !closed_at_start[STDIN_FILENO] && fstat(STDIN_FILENO, &info) == 0 ? STDIN_FILENO : kNoFile;
}

FileHandle StandardOutput() {
  struct stat info;
  return !closed_at_start[STDOUT_FILENO] && fstat(STDOUT_FILENO, &info) == 0 ? STDOUT_FILENO
                                                                             : kNoFile;
}

void CloseChannel(FileHandle file) {
  const int fd = static_cast<int>(file);
  if (fd > STDERR_FILENO) {
    close(fd);
    return;
  }
  int null_device;
  do {
    null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
  } while (null_device < 0 && errno == EINTR);
  if (null_device < 0) {
    close(fd);  // no null device: the reader must meet its end all the same
    return;
  }
  // dup2 closes the channel's end as it puts the null device in its place.
  while (dup2(null_device, fd) < 0 && errno == EINTR) {
  }
  close(null_device);
}

bool IsTerminal(FileHandle file) { return file != kNoFile && isatty(static_cast<int>(file)) == 1; }

bool WriteStandardOutput(const char* bytes, size_t size) {
  posix_internal::BeforeWrite();
  return !closed_at_start[STDOUT_FILENO] && WriteAll(STDOUT_FILENO, bytes, size);
}

bool WriteStandardError(const char* bytes, size_t size) {
  posix_internal::BeforeWrite();
  return !closed_at_start[STDERR_FILENO] && WriteAll(STDERR_FILENO, bytes, size);
}

}  // namespace platform
}  // namespace tablecheck

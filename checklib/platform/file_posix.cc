// Files on POSIX systems: plain read-only descriptors, read in the caller's
// blocks, with no conversion of any byte.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

int OpenExisting(const char* name, int extra_flags) {
  int fd;
  do {
    fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | extra_flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

FileHandle OpenForReading(const char* name) {
  const int fd = OpenExisting(name, 0);
  return fd < 0 ? kNoFile : fd;
}

std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  ssize_t got;
  do {
    got = read(static_cast<int>(file), buffer, capacity);
  } while (got < 0 && errno == EINTR);
  return got;
}

void CloseFile(FileHandle file) { close(static_cast<int>(file)); }

bool MeasureFile(const char* name, std::int64_t* length) {
  // Non-blocking, so that measuring a pipe whose writer has already gone
  // does not wait for a new writer; for a regular file the flag changes nothing.
  const int fd = OpenExisting(name, O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  *length = fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
  close(fd);
  return true;
}

bool WriteNewFile(const char* name, const char* bytes, size_t size) {
  int fd;
  do {
    fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  bool ok = true;
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ok = false;
      break;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  // Some file systems (network ones, a full quota) report a failed write only
  // when the file is closed, so the close counts as much as the writes.
  if (close(fd) != 0) ok = false;
  return ok;
}

}  // namespace platform
}  // namespace tablecheck

// Files on POSIX systems: plain read-only descriptors, read in the caller's
// blocks, with no conversion of any byte; result files replaced by a rename.
// Nothing here allocates, but the listing of a folder that a sweep of stale
// new files reads.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "checklib/platform/internal_posix.h"
#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

// The causes of a refused open that mean "there is no such file to read".
bool MeansAbsent(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case EACCES:
    case EPERM:
    case ELOOP:
    case ENAMETOOLONG:
      return true;
    default:
      return false;
  }
}

// A file that the kernel makes up as it is read: its reads may fail by
// design (/proc/self/mem) or describe the reader itself.
bool IsSystemFile(int fd) {
#if defined(__linux__)
  struct statfs volume;
  if (fstatfs(fd, &volume) != 0) return false;
  switch (static_cast<unsigned long>(volume.f_type)) {
    case 0x9fa0UL:      // proc
    case 0x62656572UL:  // sysfs
    case 0x64626720UL:  // debugfs
    case 0x74726163UL:  // tracefs
    case 0x73636673UL:  // securityfs
    case 0x27e0ebUL:    // cgroup
    case 0x63677270UL:  // cgroup2
    case 0x62656570UL:  // configfs
    case 0xde5e81e4UL:  // efivarfs
    case 0x6165676cUL:  // pstore
      return true;
    default:
      return false;
  }
#else
  (void)fd;
  return false;
#endif
}

FileKind KindOf(int fd, const struct stat& info) {
  if (S_ISSOCK(info.st_mode)) return FileKind::kSocket;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    return posix_internal::IsNullDevice(info) ? FileKind::kFile : FileKind::kDevice;
  }
  if (S_ISREG(info.st_mode) && IsSystemFile(fd)) return FileKind::kSystemFile;
  return FileKind::kFile;
}

// Opens without waiting: O_NONBLOCK lets a FIFO with no writer open at once.
// Reads are then made blocking again, so that a pipe with a writer is read
// as it is written, and one without a writer reads as its end.
int OpenExisting(const char* name, Refusal* refusal, FileKind* kind) {
  *kind = FileKind::kFile;
  int fd;
  do {
    fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    struct stat named;
    // A socket, or a device with nothing behind it, never opens as a file.
    if ((error == ENXIO || error == ENODEV || error == EOPNOTSUPP) && stat(name, &named) == 0) {
      *kind = S_ISSOCK(named.st_mode) ? FileKind::kSocket : FileKind::kDevice;
      *refusal = Refusal::kNotAFile;
      return -1;
    }
    *refusal = MeansAbsent(error) ? Refusal::kAbsent : Refusal::kHostFault;
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    *refusal = Refusal::kHostFault;
    return -1;
  }
  if (S_ISDIR(info.st_mode)) {
    close(fd);
    *refusal = Refusal::kAbsent;
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    *refusal = Refusal::kHostFault;
    return -1;
  }
  *kind = KindOf(fd, info);
  *refusal = Refusal::kNone;
  return fd;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // EFBIG past a size limit, ENOSPC, EIO
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Writes and closes `fd`; some file systems (network ones, a full quota)
// report a failed write only at the close, so the close counts too.
bool WriteAndClose(int fd, const char* bytes, size_t size) {
  bool ok = WriteAll(fd, bytes, size);
  if (close(fd) != 0) ok = false;
  return ok;
}

// A path of at most PATH_MAX bytes, which is all that the system opens; kept
// in a fixed buffer, since the checker allocates nothing.
struct Path {
  char bytes[PATH_MAX] = {};
  size_t size = 0;

  // Appends `length` bytes; false, with the path unchanged, when they do not fit.
  bool Append(const char* text, size_t length) {
    if (size + length >= sizeof bytes) return false;
    std::memcpy(bytes + size, text, length);
    size += length;
    bytes[size] = '\0';
    return true;
  }
  // The length of the folder part, up to and including the last "/"; 0 if none.
  size_t FolderLength() const {
    for (size_t i = size; i > 0; --i) {
      if (bytes[i - 1] == '/') return i;
    }
    return 0;
  }
};

// The file that `name` finally names: symbolic links followed, each relative
// target taken from the folder of the link. A dangling link gives the name
// it points to, which is then created. Stops after as many links as the
// system itself follows, leaving the rest for the open to refuse. False when
// a name is longer than the system takes.
bool FinalName(const char* name, Path* path) {
  path->size = 0;
  if (!path->Append(name, std::strlen(name))) return false;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(path->bytes, &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char target[PATH_MAX];
    const ssize_t length = readlink(path->bytes, target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) break;
    path->size = target[0] == '/' ? 0 : path->FolderLength();
    if (!path->Append(target, static_cast<size_t>(length))) return false;
  }
  return true;
}

// The new file's state, shared with the termination signals' handlers: the
// folder it is in and its name there, set while the file exists under that
// name and has not yet been renamed over the result.
int pending_folder = -1;
char pending_name[32];
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers need lock-free atomics");

// A name for the new file beside the result, hidden, unique to this process
// and of one short length, so that every folder that takes the result's own
// name takes it too: ".tablecheck-<process>-<attempt>" in hexadecimal.
void NewFileName(unsigned attempt, char* name) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr char kPrefix[] = ".tablecheck-";
  char* out = name;
  for (const char* p = kPrefix; *p != '\0'; ++p) *out++ = *p;
  const unsigned long process = static_cast<unsigned long>(getpid());
  for (int shift = 28; shift >= 0; shift -= 4) *out++ = kHex[(process >> shift) & 15];
  *out++ = '-';
  for (int shift = 12; shift >= 0; shift -= 4) *out++ = kHex[(attempt >> shift) & 15];
  *out = '\0';
}

// The signals that end a checker from outside and have handlers of ours.
void TerminationSignals(sigset_t* set) {
  sigemptyset(set);
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) sigaddset(set, signal_number);
}

// Whether the open file `fd` is still the entry `name` of `folder`.
bool IsEntry(int folder, const char* name, int fd) {
  struct stat entry, opened;
  return fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &opened) == 0 &&
         entry.st_dev == opened.st_dev && entry.st_ino == opened.st_ino;
}

// Creates the new file in `folder`, with the termination signals held back
// until it is recorded as pending, so that none can come between the two.
// The new file is locked for as long as it lives: that tells a later
// checker's sweep that its checker is alive. A sweep that took the file in
// the moment before the lock has removed it; then another name is tried.
int CreateNewFile(int folder) {
  static unsigned attempts = 0;
  sigset_t termination, previous;
  TerminationSignals(&termination);
  for (int tries = 0; tries < 100; ++tries) {
    NewFileName(attempts++ & 0xFFFFu, pending_name);
    sigprocmask(SIG_BLOCK, &termination, &previous);
    int fd;
    do {
      fd = openat(folder, pending_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    int error = errno;
    if (fd >= 0) {
      pending_folder = folder;
      pending.store(1);
      const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
      const int lock_error = errno;
      if (!locked && lock_error != EWOULDBLOCK) {
        // No lock to be had at all (ENOLCK, a file system without locks):
        // without it a sweep could take the file from under the write.
        unlinkat(folder, pending_name, 0);
        pending.store(0);
        close(fd);
        fd = -1;
        error = lock_error;
      } else if (!locked || !IsEntry(folder, pending_name, fd)) {
        // Taken by a sweep: it is gone, or about to go.
        pending.store(0);
        close(fd);
        fd = -1;
        error = EEXIST;
      }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: a file left by a process long gone
  }
  return -1;
}

// Whether `name` has the form of a new file's name, as NewFileName makes them.
bool IsNewFileName(const char* name) {
  static constexpr char kPrefix[] = ".tablecheck-";
  constexpr size_t kPrefixLength = sizeof kPrefix - 1;
  if (std::strncmp(name, kPrefix, kPrefixLength) != 0) return false;
  const char* rest = name + kPrefixLength;
  for (int i = 0; i < 13; ++i) {
    const char c = rest[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (i == 8 ? c != '-' : !hex) return false;
  }
  return rest[13] == '\0';
}

// Removes the new files that checkers killed before their rename left in
// `folder` (SIGKILL, a power cut): each one that no live checker holds
// locked. What cannot be read or removed is left; nothing here is examined.
void SweepStaleNewFiles(int folder) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  while (const struct dirent* entry = readdir(entries)) {
    if (!IsNewFileName(entry->d_name)) continue;
    const int fd =
        openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat info;
    // The lock is held for the removal, so that a checker that created the
    // file just now finds it gone once it can lock it.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        IsEntry(folder, entry->d_name, fd)) {
      unlinkat(folder, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(entries);
}

// Writes to a device, a FIFO or a pipe where it is. Non-blocking, so that a
// FIFO with no reader refuses at once instead of waiting for one; then
// blocking again for the write itself.
bool WriteToDevice(const char* name, const char* bytes, size_t size) {
  int fd;
  do {
    fd = open(name, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return false;
  }
  return WriteAndClose(fd, bytes, size);
}

// Takes an exclusive lock on `fd`, waiting for other writers a bounded time:
// a writer holds it only as long as a result file takes to write.
bool LockForWriting(int fd) {
  for (int waits = 0; waits < 5000; ++waits) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    struct timespec pause = {0, 2000000L};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// Whether `size` bytes from the start of a file stay within the process's
// file-size limit, so that a write of them cannot stop halfway on it.
bool WithinSizeLimit(size_t size) {
  struct rlimit limit;
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         static_cast<rlim_t>(size) <= limit.rlim_cur;
}

bool WriteAt(int fd, const char* bytes, size_t size, size_t* done) {
  while (*done < size) {
    const ssize_t written = pwrite(fd, bytes + *done, size - *done, static_cast<off_t>(*done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    *done += static_cast<size_t>(written);
  }
  return true;
}

// The most bytes written in place: a result file holds a few hundred, a
// judge's message file up to kMessageLimit and its line end. A longer old
// file keeps only the part that the new bytes cover; its tail is cut or kept
// with them.
constexpr size_t kMaxInPlace = kInPlaceLimit;

// Rewrites an existing regular file where it is, for a folder that refuses
// new files, under a lock, so parallel writers take turns. The old bytes that
// the new ones cover are read first, and put back where the write stops
// halfway (a file-size limit, a full disk): the bytes overwritten were just
// written, so they can be written again, and a file that grew is cut back
// to its old length. A file that may be written but not read cannot be put
// back; it is written only where the file-size limit lets every byte go.
bool WriteInPlace(int folder, const char* name, const char* bytes, size_t size) {
  if (size > kMaxInPlace) return false;
  int fd;
  bool readable = true;
  do {
    fd = openat(folder, name, O_RDWR | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == EACCES && WithinSizeLimit(size)) {
    readable = false;
    do {
      fd = openat(folder, name, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) return false;
  bool ok = LockForWriting(fd);
  struct stat before;
  if (ok && fstat(fd, &before) != 0) ok = false;
  static char old_bytes[kMaxInPlace];
  size_t old_size = 0;  // of the part that the new bytes cover
  if (ok && readable) {
    const size_t covered =
        static_cast<size_t>(before.st_size) < size ? static_cast<size_t>(before.st_size) : size;
    while (ok && old_size < covered) {
      const ssize_t got =
          pread(fd, old_bytes + old_size, covered - old_size, static_cast<off_t>(old_size));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) ok = false;
      if (got > 0) old_size += static_cast<size_t>(got);
    }
  }
  // Between the write and the cut the file holds the new bytes and the old
  // ones' tail: no termination signal may end the process there.
  sigset_t termination, previous;
  TerminationSignals(&termination);
  sigprocmask(SIG_BLOCK, &termination, &previous);
  size_t written = 0;
  if (ok && (!WriteAt(fd, bytes, size, &written) || ftruncate(fd, static_cast<off_t>(size)) != 0)) {
    ok = false;
    if (readable) {
      size_t restored = 0;
      WriteAt(fd, old_bytes, written < old_size ? written : old_size, &restored);
      if (written > old_size) ftruncate(fd, before.st_size);
    }
  }
  if (close(fd) != 0) ok = false;  // the lock goes with the descriptor
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

// Opens the folder part of `path` as a descriptor for the *at() calls; the
// current folder when there is none.
int OpenFolder(const Path& path) {
  const size_t folder_length = path.FolderLength();
  static Path folder;
  folder.size = 0;
  if (folder_length == 0 ? !folder.Append(".", 1) : !folder.Append(path.bytes, folder_length)) {
    return -1;
  }
#if defined(O_PATH)
  constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  int fd;
  do {
    fd = open(folder.bytes, kFolderFlags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The last part of `path`, or null where there is none to create ("", "."
// or "..": the path names a folder).
const char* LastPart(const Path& path) {
  const char* last = path.bytes + path.FolderLength();
  if (*last == '\0' || std::strcmp(last, ".") == 0 || std::strcmp(last, "..") == 0) return nullptr;
  return last;
}

// The file that a result of this name replaces, in `folder` as a descriptor.
bool ReplaceFile(int folder, const char* last, const char* bytes, size_t size) {
  struct stat existing;
  const bool exists = fstatat(folder, last, &existing, 0) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return false;
  // A file that may not be written stays as it is, as it would for a write
  // in place: the folder's permission is not the file's.
  if (exists && faccessat(folder, last, W_OK, 0) != 0) return false;

  const int fd = CreateNewFile(folder);
  if (fd < 0) {
    // Only a folder that truly refuses new files lets a writable result
    // file be written where it is.
    const bool refused = errno == EACCES || errno == EROFS || errno == EPERM;
    return exists && refused && WriteInPlace(folder, last, bytes, size);
  }
  // The replacement keeps the permissions of the file it replaces.
  if (exists) fchmod(fd, existing.st_mode & 07777);
  // The close comes before the rename, since some file systems report a
  // failed write only there; a second descriptor of the same open file
  // keeps the lock until the name is gone.
  const int keeper = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  const bool written = WriteAndClose(fd, bytes, size);
  const bool ok = written && renameat(folder, pending_name, folder, last) == 0;
  const int rename_error = errno;
  if (!ok) unlinkat(folder, pending_name, 0);
  pending.store(0);
  if (keeper >= 0) close(keeper);
  if (ok) SweepStaleNewFiles(folder);
  // A sticky folder (mode 1777) takes new files but lets no one else's file
  // be replaced: a writable one there is written in place.
  if (!ok && written && exists && (rename_error == EPERM || rename_error == EACCES)) {
    return WriteInPlace(folder, last, bytes, size);
  }
  return ok;
}

}  // namespace

FileHandle OpenForReading(const char* name, Refusal* refusal, FileKind* kind) {
  if (!posix_internal::StandardDescriptorsReady()) {
    *refusal = Refusal::kHostFault;
    *kind = FileKind::kFile;
    return kNoFile;
  }
  const int fd = OpenExisting(name, refusal, kind);
  return fd < 0 ? kNoFile : fd;
}

FileHandle OpenFifo(const char* name, bool for_writing) {
  if (!posix_internal::StandardDescriptorsReady()) return kNoFile;
  int fd;
  do {
    fd = open(name, (for_writing ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode))) {
    close(fd);
    fd = -1;
  }
  return fd < 0 ? kNoFile : fd;
}

std::int64_t LengthOfFile(FileHandle file) {
  struct stat info;
  if (fstat(static_cast<int>(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  const int fd = static_cast<int>(file);
  ssize_t got;
  posix_internal::BeginRead(fd);
  for (;;) {
    got = read(fd, buffer, capacity);
    if (got >= 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    // A descriptor handed over non-blocking (its flag belongs to the judge's
    // open file, so it stays as it is): wait until there is data or its end.
    struct pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) break;
  }
  posix_internal::EndRead();
  return got;
}

Written WriteToFile(FileHandle file, const char* bytes, size_t size, bool wait) {
  const int fd = static_cast<int>(file);
  Written outcome = Written::kAll;
  // A write to a full pipe waits as a read of an empty one does.
  posix_internal::BeginRead(fd);
  while (size > 0) {
    // Without waiting: a piece of at most PIPE_BUF bytes, where poll says
    // that a piece that size fits.
    struct pollfd ready = {fd, POLLOUT, 0};
    if (!wait && (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0)) {
      outcome = Written::kFailed;
      break;
    }
    const ssize_t written = write(fd, bytes, wait || size < PIPE_BUF ? size : PIPE_BUF);
    if (written > 0) {
      bytes += written;
      size -= static_cast<size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd ready = {fd, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) {
        outcome = Written::kFailed;
        break;
      }
      continue;
    }
    // SIGPIPE is ignored from the start, so a pipe without a reader is EPIPE.
    outcome = written < 0 && errno == EPIPE ? Written::kReaderGone : Written::kFailed;
    break;
  }
  posix_internal::EndRead();
  return outcome;
}

void CloseFile(FileHandle file) { close(static_cast<int>(file)); }

bool RemoveFile(const char* name) { return unlink(name) == 0 || errno == ENOENT; }

bool NamesOpenFile(const char* name, FileHandle file) {
  struct stat named, open_file;
  return stat(name, &named) == 0 && fstat(static_cast<int>(file), &open_file) == 0 &&
         named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}

bool SameRegularFile(FileHandle a, FileHandle b) {
  struct stat first, second;
  return fstat(static_cast<int>(a), &first) == 0 && fstat(static_cast<int>(b), &second) == 0 &&
         S_ISREG(first.st_mode) && S_ISREG(second.st_mode) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool NameTheSameFile(const char* a, const char* b) {
  struct stat first, second;
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool WriteWholeFile(const char* name, const char* bytes, size_t size) {
  posix_internal::BeforeWrite();
  // What the name opens decides: a device, a FIFO or a pipe (such as
  // /dev/stdout, whose link text names no file) is written where it is.
  struct stat named;
  if (stat(name, &named) == 0) {
    if (S_ISDIR(named.st_mode)) return false;
    if (!S_ISREG(named.st_mode)) return WriteToDevice(name, bytes, size);
  }
  static Path path;  // large, and needed once per run: kept out of the stack
  if (!FinalName(name, &path)) return false;
  const char* const last = LastPart(path);
  if (last == nullptr) return false;
  const int folder = OpenFolder(path);
  if (folder < 0) return false;
  const bool ok = ReplaceFile(folder, last, bytes, size);
  close(folder);
  return ok;
}

bool WouldReplaceEntry(const char* name, const char* entry) {
  static Path first_path, second_path;
  if (!FinalName(name, &first_path)) return false;
  second_path.size = 0;
  if (!second_path.Append(entry, std::strlen(entry))) return false;
  const char* const first_last = LastPart(first_path);
  const char* const second_last = LastPart(second_path);
  if (first_last == nullptr || second_last == nullptr ||
      std::strcmp(first_last, second_last) != 0) {
    return false;
  }
  const int first_folder = OpenFolder(first_path);
  const int second_folder = OpenFolder(second_path);
  struct stat a, b;
  const bool same = first_folder >= 0 && second_folder >= 0 && fstat(first_folder, &a) == 0 &&
                    fstat(second_folder, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  if (first_folder >= 0) close(first_folder);
  if (second_folder >= 0) close(second_folder);
  return same;
}

namespace posix_internal {

void RemovePendingNewFile() {
  if (pending.exchange(0) != 0) unlinkat(pending_folder, pending_name, 0);
}

}  // namespace posix_internal

bool IsFolder(const char* name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

const char* EnvironmentValue(const char* name) { return std::getenv(name); }

}  // namespace platform
}  // namespace tablecheck

// The console and the process on POSIX systems: standard error, UTF-8, ANSI
// colours on a terminal only, SIGINT as the keyboard break, the Linux
// console's tone, the command line's words and the process's end.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "checklib/platform/internal_posix.h"
#include "checklib/platform/platform.h"
#include "checklib/platform/process_end.h"
#include "checklib/exit_codes.h"

namespace tablecheck {
namespace platform {
namespace {

constexpr int kConsole = STDERR_FILENO;

// Both are touched by the SIGINT handler, so they are lock-free atomics: an
// exchange takes the break and clears it in one step, and none is lost.
std::atomic<int> break_noted{0};
std::atomic<int> reading_fd{-1};  // the descriptor being read, or -1
std::atomic<int> break_everywhere{0};  // ActOnBreakAtEveryReadAndWrite() was called
// The null device that takes the place of a descriptor that would wait, once
// a started program's time limit has passed (CutWaitsFromNow); -1 before.
std::atomic<int> cut_with{-1};
// What ends a started program's group as we end by a signal; null for none.
std::atomic<void (*)()> end_by_signal{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free, "the signal handlers need lock-free atomics");
static_assert(std::atomic<int>::is_always_lock_free, "the break handler needs lock-free atomics");

bool console_is_terminal = false;

// An SGR sequence waiting to go out with the next text, so that a colour and
// its text reach the terminal in one write.
char pending_colour[8];
size_t pending_colour_size = 0;

void WriteAll(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(kConsole, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // console errors are not reported
    bytes += written;
    size -= static_cast<size_t>(written);
  }
}

// A read of a regular file or a disk never waits for anyone; a pipe, a
// terminal or a socket may wait for ever.
bool ReadMayWait(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISBLK(info.st_mode);
}

// Ends the run as a break from wherever it is, the signal handler included:
// only async-signal-safe calls, and no result file is written.
[[noreturn]] void EndByBreakNow() {
  posix_internal::RemovePendingNewFile();
  if (void (*const end)() = end_by_signal.load()) end();
  WriteAll("^C\r\n", 4);
  _exit(kExitBreak);
}

void NoteBreak(int) {
  const int saved_errno = errno;
  break_noted.store(1);
  const int fd = reading_fd.load();
  if (fd >= 0 && ReadMayWait(fd)) EndByBreakNow();
  errno = saved_errno;
}

// A termination signal ends the process as it always would, with no new
// result file left behind in the folder.
void EndByTermination(int signal_number) {
  posix_internal::RemovePendingNewFile();
  if (void (*const end)() = end_by_signal.load()) end();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void InitConsole() {
  posix_internal::OpenStandardDescriptors();
  console_is_terminal = isatty(kConsole) == 1;

  // A signal that the judge has us ignore stays ignored: a judge that runs
  // the checker in the background (SIGINT ignored, as a shell does) or wants
  // it to outlive a hang-up means it.
  const auto install = [](int signal_number, void (*handler)(int), int flags) {
    struct sigaction previous;
    if (sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    action.sa_flags = flags;
    sigaction(signal_number, &action, nullptr);
  };
  // Calls go on after the break's handler: the break is acted on after the
  // next console write, or by the handler itself when a read waits for data.
  install(SIGINT, NoteBreak, SA_RESTART);
  install(SIGTERM, EndByTermination, 0);
  install(SIGHUP, EndByTermination, 0);

  // A judge that closes our standard error must not turn a report into a
  // death by signal, and a file-size limit must be a failed write, reported
  // as such, not a death with half a result file.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void SetConsoleForeground(uint8_t colour) {
  if (!console_is_terminal) return;
  // Palette order of the PC screen, as ANSI foreground numbers. Light grey is
  // the screen's normal colour, so it maps to the terminal's own default and
  // leaves a shell prompt after the report uncoloured.
  static constexpr unsigned char kAnsi[16] = {30, 34, 32, 36, 31, 35, 33, 39,
                                              90, 94, 92, 96, 91, 95, 93, 97};
  const unsigned ansi = kAnsi[colour & 15];
  char* out = pending_colour;
  *out++ = '\x1b';
  *out++ = '[';
  *out++ = static_cast<char>('0' + ansi / 10);
  *out++ = static_cast<char>('0' + ansi % 10);
  *out++ = 'm';
  pending_colour_size = static_cast<size_t>(out - pending_colour);
}

void WriteConsole(const char* utf8, size_t size) {
  // The colour goes out with its text, in one write where the two fit: a
  // rendered text of the report is at most 255 bytes of three each.
  char joined[sizeof pending_colour + 1024];
  if (pending_colour_size + size <= sizeof joined) {
    std::memcpy(joined, pending_colour, pending_colour_size);
    std::memcpy(joined + pending_colour_size, utf8, size);
    WriteAll(joined, pending_colour_size + size);
  } else {
    WriteAll(pending_colour, pending_colour_size);
    WriteAll(utf8, size);
  }
  pending_colour_size = 0;
}

void ActOnBreakAtEveryReadAndWrite() { break_everywhere.store(1); }

bool TakeBreak() { return break_noted.exchange(0) != 0; }

namespace posix_internal {

void BeginRead(int fd) {
  reading_fd.store(fd);
  if (break_noted.load() != 0 && (break_everywhere.load() != 0 || ReadMayWait(fd))) EndByBreakNow();
  // A cut that comes after this look finds the descriptor in reading_fd.
  const int null_device = cut_with.load();
  if (null_device >= 0 && fd != null_device && ReadMayWait(fd)) dup2(null_device, fd);
}

void OnEndBySignal(void (*end)()) { end_by_signal.store(end); }

void CutWaitsFromNow(int null_device) {
  const int saved_errno = errno;
  cut_with.store(null_device);
  const int fd = reading_fd.load();
  if (fd >= 0 && fd != null_device && ReadMayWait(fd)) dup2(null_device, fd);
  errno = saved_errno;
}

void BeforeWrite() {
  if (break_noted.load() != 0 && break_everywhere.load() != 0) EndByBreakNow();
}

void EndRead() { reading_fd.store(-1); }

}  // namespace posix_internal

void SoundTone(unsigned hertz, unsigned milliseconds) {
#if defined(__linux__)
  // KIOCSOUND works only on a virtual console that lets us use it; anywhere
  // else the ioctl fails and the tone is silence of the same length.
  constexpr unsigned long kTimerHertz = 1193180;
  const bool sounding = hertz > 0 && ioctl(kConsole, KIOCSOUND, kTimerHertz / hertz) == 0;
#else
  const bool sounding = false;
  (void)hertz;
#endif
  struct timespec pause = {static_cast<time_t>(milliseconds / 1000),
                           static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
#if defined(__linux__)
  if (sounding) ioctl(kConsole, KIOCSOUND, 0);
#endif
}

void ExitProcess(int code) { EndProcess(code); }

char** Arguments(int argc, char** argv, int* count) {
  *count = argc;
  return argv;
}

}  // namespace platform
}  // namespace tablecheck

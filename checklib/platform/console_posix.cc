// The console on POSIX systems: standard error, UTF-8, ANSI colours on a
// terminal only, SIGINT as the keyboard break, the Linux console's tone.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "checklib/platform/cp866_utf8.h"
#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

constexpr int kConsole = STDERR_FILENO;

volatile sig_atomic_t break_noted = 0;
bool console_is_terminal = false;

// An SGR sequence waiting to go out with the next text, so that a colour and
// its text reach the terminal in one write.
char pending_colour[8];
size_t pending_colour_size = 0;

void NoteBreak(int) { break_noted = 1; }

void WriteAll(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(kConsole, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // console errors are not reported
    bytes += written;
    size -= static_cast<size_t>(written);
  }
}

}  // namespace

void InitConsole() {
  console_is_terminal = isatty(kConsole) == 1;

  struct sigaction action = {};
  action.sa_handler = NoteBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads go on; the break is acted on after a console write
  sigaction(SIGINT, &action, nullptr);

  // A judge that closes our standard error must not turn a report into a
  // death by signal.
  signal(SIGPIPE, SIG_IGN);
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

void WriteConsole(const char* bytes, size_t size) {
  // The checker's console texts are ShortStrings, at most 255 bytes; longer
  // ones are written in pieces.
  char rendered[sizeof pending_colour + 256 * kMaxUtf8PerByte];
  while (size > 0) {
    const size_t piece = size < 256 ? size : 256;
    size_t length = pending_colour_size;
    for (size_t i = 0; i < pending_colour_size; ++i) rendered[i] = pending_colour[i];
    pending_colour_size = 0;
    length += Cp866ToUtf8(bytes, piece, rendered + length);
    WriteAll(rendered, length);
    bytes += piece;
    size -= piece;
  }
}

bool TakeBreak() {
  const bool noted = break_noted != 0;
  break_noted = 0;
  return noted;
}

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

void ExitProcess(int code) { std::exit(code & 0xFF); }

char** Arguments(int argc, char** argv, int* count) {
  *count = argc;
  return argv;
}

}  // namespace platform
}  // namespace tablecheck

// The checker's only window on the operating system: the console, the tone,
// the keyboard break, files and the end of the process. Each operating system
// implements it in its own *_posix.cc or *_win32.cc; no other file of the
// checker includes a system header.
//
// Single-threaded; the keyboard break is the one asynchronous event, and it
// only sets a flag that TakeBreak() reads.

#ifndef TABLECHECK_CHECKLIB_PLATFORM_PLATFORM_H_
#define TABLECHECK_CHECKLIB_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>

namespace tablecheck {
namespace platform {

// ---- Console -------------------------------------------------------------
// The console is standard error; nothing is ever written to standard output.

// Makes the console ready: notes whether it is a terminal, takes its current
// colour and installs the keyboard-break handler. Called once, first.
void InitConsole();

// Makes `colour` (0 to 15) the foreground of the text written next; the
// background stays. Shown only where the console can show colour.
void SetConsoleForeground(uint8_t colour);

// Shows `size` code page 866 bytes at once, in one system write. Carriage
// return, line feed, backspace and bell act as controls; every other byte is
// shown as its character, so no byte can reach a terminal as a control
// sequence. Errors are not reported.
void WriteConsole(const char* bytes, size_t size);

// True when a keyboard break has been noted since the last call; clears it.
bool TakeBreak();

// Sounds a tone of `hertz` for `milliseconds`, or stays silent for as long
// where there is no way to sound it.
void SoundTone(unsigned hertz, unsigned milliseconds);

// Ends the process; the parent sees the low eight bits of `code`.
[[noreturn]] void ExitProcess(int code);

// ---- Command line --------------------------------------------------------

// The command line's words, argument 0 first, valid for the whole run: the
// `argv` that main() received, or, where the system keeps the words in a form
// that main() only receives with losses (wide characters), those words as
// UTF-8, which the file functions below accept.
char** Arguments(int argc, char** argv, int* count);

// ---- Files ---------------------------------------------------------------

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Opens an existing file for reading only. Returns kNoFile when that is
// refused for any reason; a directory counts as a file that cannot be opened.
FileHandle OpenForReading(const char* name);

// Reads up to `capacity` bytes. Returns the number read, 0 at the end of the
// data, or a negative number when the read failed.
std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity);

void CloseFile(FileHandle file);

// The length in bytes of the file `name`, opened for reading only and closed
// again. False when the open is refused; the length query is not examined.
bool MeasureFile(const char* name, std::int64_t* length);

// Creates `name` anew (emptying an existing file), writes `size` bytes and
// closes it. False when the creation, the write or the close failed; after a
// failed creation or write the close is still attempted.
bool WriteNewFile(const char* name, const char* bytes, size_t size);

}  // namespace platform
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_PLATFORM_PLATFORM_H_

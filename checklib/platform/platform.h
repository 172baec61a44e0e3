// The checker's only window on the operating system: the console, the tone,
// the keyboard break, files and the end of the process. Each operating system
// implements it in its own *_posix.cc or *_win32.cc; no other file of the
// checker includes a system header.
//
// Single-threaded. The keyboard break is one asynchronous event, and it only
// sets a flag that TakeBreak() reads; a termination signal is the other, and
// it removes the result file's new file before the process ends as the
// signal asks.

#ifndef TABLECHECK_CHECKLIB_PLATFORM_PLATFORM_H_
#define TABLECHECK_CHECKLIB_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tablecheck {
namespace platform {

// ---- Console -------------------------------------------------------------
// The console is standard error; nothing is ever written to standard output.

// Makes the process ready, once, before anything else: makes sure that the
// standard streams are open (a closed one is filled with the null device and
// counts as closed from then on, so that no checked file can take its place),
// notes whether the console is a terminal, takes its current colour and
// installs the handlers of the keyboard break and the termination signals.
void InitConsole();

// Makes `colour` (0 to 15) the foreground of the text written next; the
// background stays. Shown only where the console can show colour.
void SetConsoleForeground(uint8_t colour);

// Shows `size` bytes of UTF-8 that the console's report has rendered
// (Cp866ToUtf8, Utf8ForConsole), at once, in one system write, with the
// colour set before them. The rendering leaves no control but carriage
// return, line feed, backspace and bell, so no byte can reach a terminal as
// a control sequence. Errors are not reported.
void WriteConsole(const char* utf8, size_t size);

// True when a keyboard break has been noted since the last call; clears it.
bool TakeBreak();

// For a face that writes no console as it goes (another judge's): from now
// on a break noted ends the run as a break ("^C" and a line end on standard
// error, exit code 255, nothing more written) also at the next read of any
// file, and before the next write to standard output or error or of a whole
// file, not only while a read waits.
void ActOnBreakAtEveryReadAndWrite();

// Sounds a tone of `hertz` for `milliseconds`, or stays silent for as long
// where there is no way to sound it.
void SoundTone(unsigned hertz, unsigned milliseconds);

// Ends the process; the parent sees the low eight bits of `code`.
[[noreturn]] void ExitProcess(int code);

// Has `report` called where the process is about to end other than through
// ExitProcess: exit() or quick_exit() called by code of the checker's own, or
// main() returning. `report` must end the process through ExitProcess, which
// then ends it at once, with no exit handler run twice. The last call holds.
void OnStrayExit(void (*report)());

// ---- Command line --------------------------------------------------------

// The command line's words, argument 0 first, valid for the whole run: the
// `argv` that main() received, or, where the system keeps the words in a form
// that main() only receives with losses (wide characters), those words as
// UTF-8, which the file functions below accept.
char** Arguments(int argc, char** argv, int* count);

// ---- Files ---------------------------------------------------------------

using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Why an open was refused. Absence covers what a person means by "there is
// no such file": no such file or folder, a directory, access refused, a loop
// of links, a name too long. kNotAFile: the name opens something that is not
// a file to read at all (a socket, a device without a driver). Everything else
// (no free handle, no memory, an I/O error) is the host's fault, not the file's.
enum class Refusal : std::uint8_t { kNone, kAbsent, kNotAFile, kHostFault };

// What a name opens, as far as reading it goes. kFile is data to read: a
// regular file, a pipe or FIFO, or the null device. The others are what a
// program can make of its own output file so that reading it fails or never
// ends: a socket, any other device (a terminal, /dev/zero), or a file that
// the kernel makes up as it is read (/proc, /sys).
enum class FileKind : std::uint8_t { kFile, kSocket, kDevice, kSystemFile };

// Opens an existing file for reading only, without ever waiting: a FIFO with
// no writer opens at once and reads as an empty file. Returns kNoFile and
// sets `*refusal` when the open is refused; a directory counts as absent.
// `*kind` is what the name opened, or, for a refusal of kNotAFile, what it
// names; kFile otherwise.
FileHandle OpenForReading(const char* name, Refusal* refusal, FileKind* kind);

// The length in bytes of the open file, from the handle itself; 0 where it has
// none (a pipe) or the query fails.
std::int64_t LengthOfFile(FileHandle file);

// Opens the FIFO (a named pipe) `name` to read or to write, waiting, as a
// FIFO's open does, until its other end is opened too. kNoFile when it
// cannot be opened, or is no FIFO.
FileHandle OpenFifo(const char* name, bool for_writing);

// The result of ReadFromFile at the end of the data; a negative number is a
// failed read.
inline constexpr std::int64_t kEndOfData = 0;

// Reads up to `capacity` bytes, waiting for them where the file is a pipe or
// a terminal, also where it was handed over non-blocking (no busy loop).
// Returns the number read, kEndOfData, or a negative number when the read
// failed. A keyboard break while the read waits for data, or noted before
// such a read begins, ends the process at once as a break ("^C" and a
// line end on the console, exit code 255); a read of a regular file never
// waits, and a break during it is left for the next console write.
std::int64_t ReadFromFile(FileHandle file, unsigned char* buffer, size_t capacity);

// How WriteToFile ended.
enum class Written : std::uint8_t {
  kAll,         // every byte
  kReaderGone,  // nobody reads the pipe any more: its reader closed it or ended
  kFailed,      // any other failure
};

// Writes the `size` bytes at `bytes` to `file` whole, waiting where a pipe is
// full, also where it was handed over non-blocking (no busy loop). A keyboard
// break while it waits ends the process as a break, as ReadFromFile does.
// Without `wait`, writes only what a pipe takes at once and stops there
// (kFailed) rather than wait for its reader.
Written WriteToFile(FileHandle file, const char* bytes, size_t size, bool wait = true);

void CloseFile(FileHandle file);

// Closes `file`, the end of a channel that we write, so that its reader
// meets the end of its data. Where it is standard output, the null device
// takes its place, so that no file opened later takes its number and
// receives what is written there.
void CloseChannel(FileHandle file);

// True when `name` names the file open as `file`: the same file through any
// path, hard link or symbolic link. False when `name` names nothing.
bool NamesOpenFile(const char* name, FileHandle file);

// True when the open files `a` and `b` are one regular file, however each
// was opened. False for anything else (a pipe, a device, the null device).
bool SameRegularFile(FileHandle a, FileHandle b);

// True when `a` and `b` name one existing file, through any path, hard link
// or symbolic link.
bool NameTheSameFile(const char* a, const char* b);

// True when WriteWholeFile(`name`) would put its file at the folder entry
// that `entry` names, whether or not either exists yet: `name`'s symbolic
// links are followed as WriteWholeFile follows them, `entry` is taken as it
// stands (a link there is an entry of its own), the folders are compared as
// files and the last parts byte for byte. "./out" is the entry "out".
bool WouldReplaceEntry(const char* name, const char* entry);

// True when `file` is the very object that standard output or standard error
// is (a pipe, a terminal, a file), so that reading it would read what the
// process itself writes. A standard stream that was closed at start-up, and
// the null device, never count.
bool IsStandardOutputOrError(FileHandle file);

// Replaces the file `name` with `size` bytes, whole or not at all: the bytes
// go to a new file of a short name in the same folder, which is then renamed
// over `name`, so that a reader or a parallel writer finds either the old
// file or the new one; a termination signal before the rename removes the new
// file. A symbolic link keeps pointing where it did; the file it names is
// replaced. What the name opens decides the rest: a device, FIFO or pipe is
// written in place, never replaced. An existing writable file in a folder
// that refuses new files (no right to, a read-only or immutable folder) is
// written in place too, under an exclusive lock, from its start, and then cut
// to the new length, so that parallel writers take turns and a failed write
// leaves the old bytes. Returns false when anything failed; the new file is
// then removed and an existing file of that name left as it was. After a
// replacement, the new files that killed checkers left in the folder are
// removed; a live checker's is never touched.
bool WriteWholeFile(const char* name, const char* bytes, size_t size);

// Removes the file `name` (a link itself, not what it names). True when
// it is gone: removed, or there was none.
bool RemoveFile(const char* name);

// The most bytes that WriteWholeFile writes in place; beyond, a write in
// place fails. Room for a judge's message file of the longest message kept
// (kMessageLimit) and more.
inline constexpr size_t kInPlaceLimit = size_t{1} << 17;

// ---- Standard streams, for the front-ends of other judges ------------------

// Standard input, already open, as a file to read: where a judge pipes in
// the contestant's output. kNoFile when the process started without one.
FileHandle StandardInput();

// Standard output, already open, as a file to write: where an interactor's
// judge connects the contestant's program. kNoFile when the process started
// without one.
FileHandle StandardOutput();

// True when `file` is a terminal (a console), where a person types.
bool IsTerminal(FileHandle file);

// Write `size` bytes unchanged, at once, to standard output or standard
// error. False when not every byte was delivered: a write failed (a broken
// pipe, a full disk) or the stream was closed when the process started.
bool WriteStandardOutput(const char* bytes, size_t size);
bool WriteStandardError(const char* bytes, size_t size);

// True when `name` is an existing folder.
bool IsFolder(const char* name);

// The value of the environment variable `name`, or null where the process
// has none: for the faces of judges that tell a checker how to score through
// the environment (ejudge).
const char* EnvironmentValue(const char* name);

// ---- A solution that an interactor's console face starts -----------------

// A pipe: what is written to `*write_end` is read from `*read_end`. No
// program that StartProcess starts inherits either end but as it hands one
// over. False when none can be made.
bool MakePipe(FileHandle* read_end, FileHandle* write_end);

// Starts the program `words[0]` (found on the PATH where the name holds no
// folder, as a shell finds it) with the words after it up to a null one,
// `input` as its standard input, `output` as its standard output and our
// standard error as its own; it inherits no other file of ours, and signals
// as the system leaves them to a new program. It runs with whatever it
// starts in a group of its own (a process group; a job on Windows), which
// is ended as a whole when the program ends, at its time limit and when the
// run ends, so that nothing that it started holds its pipes or outlives us.
// It is killed once `limit` seconds have passed since it started, should it
// still run then; and from then on no read or write of a pipe of ours waits,
// whoever holds its other end: each meets the end of its data at once. Our
// own open files are kept from it where the system allows (on Linux, our
// /proc entries are no longer readable by another program of the same
// user). False, with the reason in `*problem`, when it cannot be started or
// its time limit cannot be set. One at a time.
bool StartProcess(char** words, FileHandle input, FileHandle output, double limit,
                  std::string* problem);

// Kills the started program once `seconds` have passed since it started, as
// at its time limit, should it still run then; at once where no timer can be
// set. A later call sets another time.
void KillProcessAt(double seconds);

// How the started program ended.
struct ProcessEnd {
  bool killed_at_limit = false;  // KillProcessAt's time (or the first limit) killed it
  bool signalled = false;  // a signal ended it (`code` is the signal)
  int code = 0;            // its exit code, or the signal's number
  double seconds = 0;      // wall time from its start to its end
};

// Whether the started program has ended (or been killed) by now.
bool ProcessEnded();

// Waits until the started program has ended, or until `seconds` have passed
// since it started; whether it has ended.
bool WaitForProcessEnd(double seconds);

// Waits for the started program to end (its time limit bounds the wait),
// ends its group, and tells how it ended.
ProcessEnd WaitForProcess();

// The wall time since the started program started.
double SecondsSinceStart();

}  // namespace platform
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_PLATFORM_PLATFORM_H_

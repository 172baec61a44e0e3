// What the POSIX console and file services share: the keyboard break, which
// must end a read that waits for data at once, not after a write that never
// comes; the standard descriptors as they were found at start-up; and the
// result file's new file, which a termination signal must not leave behind.

#ifndef TABLECHECK_CHECKLIB_PLATFORM_INTERNAL_POSIX_H_
#define TABLECHECK_CHECKLIB_PLATFORM_INTERNAL_POSIX_H_

struct stat;

namespace tablecheck {
namespace platform {
namespace posix_internal {

// Called just before a read of `fd`. If `fd` is one whose read may wait (a
// pipe, a terminal) and a break has been noted, ends the run as a break at
// once; until EndRead(), a break that arrives does the same.
void BeginRead(int fd);
void EndRead();

// From now on, `null_device` (open to read and write) takes the place of a
// descriptor whose read or write may wait (a pipe, a terminal): of the one
// being read or written now, and of each at the start of its next read or
// write, so that none waits any more. Async-signal-safe: called by the
// handler of a started program's time limit.
void CutWaitsFromNow(int null_device);

// Has `end` called (async-signal-safe) as the process ends by a break or a
// termination signal: StartProcess's end of the started program's group, so
// that nothing of the program's outlives us. A program that starts none links
// none of that code.
void OnEndBySignal(void (*end)());

// Called before a write to standard output or error or of a whole file:
// ends the run as a break where one has been noted and
// ActOnBreakAtEveryReadAndWrite() was called.
void BeforeWrite();

// Makes sure that descriptors 0, 1 and 2 are open, filling a closed one with
// the null device, so that no file opened later can take its number and be
// read or written as a standard stream. Called once, first of all.
void OpenStandardDescriptors();

// False when a standard descriptor was closed and could not be filled: then
// every open is refused as the host's fault.
bool StandardDescriptorsReady();

// True when `info` is the null device's: it swallows what is written and
// reads as empty, so nothing written to it can ever be read back.
bool IsNullDevice(const struct stat& info);

// Removes the result file's new file, if one exists that has not yet been
// renamed over the result. Async-signal-safe: called by the handlers of the
// termination signals before the process ends.
void RemovePendingNewFile();

}  // namespace posix_internal
}  // namespace platform
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_PLATFORM_INTERNAL_POSIX_H_

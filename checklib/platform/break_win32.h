// The keyboard break's meeting point between the console, which owns the
// control handler, and the file reads, which may wait for data: a break while
// a read waits must end the run at once, not after a write that never comes.

#ifndef TABLECHECK_CHECKLIB_PLATFORM_BREAK_WIN32_H_
#define TABLECHECK_CHECKLIB_PLATFORM_BREAK_WIN32_H_

#include <windows.h>

namespace tablecheck {
namespace platform {
namespace win32_internal {

// Called just before a read of `file`. If `file` is one whose read may wait
// (a pipe, a console) and a break has been noted, ends the run as a break at
// once; until EndRead(), a break that arrives does the same.
void BeginRead(HANDLE file);
void EndRead();

// Called before a write to standard output or error or of a whole file:
// ends the run as a break where one has been noted and
// ActOnBreakAtEveryReadAndWrite() was called.
void BeforeWrite();

}  // namespace win32_internal
}  // namespace platform
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_PLATFORM_BREAK_WIN32_H_

// The end of the process, shared by the platforms: ExitProcess ends through
// EndProcess, which tells an end of the library's own from an exit() of
// someone else's (OnStrayExit).

#ifndef TABLECHECK_CHECKLIB_PLATFORM_PROCESS_END_H_
#define TABLECHECK_CHECKLIB_PLATFORM_PROCESS_END_H_

namespace tablecheck {
namespace platform {

// Ends the process with the low eight bits of `code`: through exit(), or,
// where an exit handler is already running (a stray exit being reported),
// at once.
[[noreturn]] void EndProcess(int code);

}  // namespace platform
}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_PLATFORM_PROCESS_END_H_

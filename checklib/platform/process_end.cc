#include "checklib/platform/process_end.h"

#include <cstdlib>

#include "checklib/platform/platform.h"

namespace tablecheck {
namespace platform {
namespace {

void (*stray_exit_report)() = nullptr;
bool ending = false;           // EndProcess has begun: the exit is the library's own
bool reporting_stray = false;  // an exit handler is reporting a stray exit

void ReportStrayExit() {
  if (ending || reporting_stray || stray_exit_report == nullptr) return;
  reporting_stray = true;
  stray_exit_report();
  std::_Exit(1);  // a report that returned; it must not
}

}  // namespace

void OnStrayExit(void (*report)()) {
  if (stray_exit_report == nullptr) {
    std::atexit(ReportStrayExit);
#if !defined(__MINGW32__)  // MinGW's C library has no quick_exit, so none to catch
    std::at_quick_exit(ReportStrayExit);
#endif
  }
  stray_exit_report = report;
}

void EndProcess(int code) {
  // A second exit() from inside an exit handler is undefined.
  if (reporting_stray) std::_Exit(code & 0xFF);
  ending = true;
  std::exit(code & 0xFF);
}

}  // namespace platform
}  // namespace tablecheck

#if defined(__GLIBCXX__) && !defined(_WIN32)
// libstdc++'s default terminate handler names the type of the exception that
// escaped, for which it brings its whole demangler into a static program: a
// twentieth of a short run's pages, loaded on every run for a message that
// no run of a check shows, since every face's run of a check puts a handler
// of its own in its place (a failure of the check). Before that, or without
// a face, a terminate aborts, as the handler does after its message.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
#endif

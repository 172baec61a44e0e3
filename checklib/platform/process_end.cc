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

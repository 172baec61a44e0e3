// The console and result-file face:
//
//   NAME <input> <output> <answer> [<result>]
//
// The verdict on the console in colour, with its exit code, or as three
// lines in the result file (exit 0); a failure of the check always on the
// console, with exit code 5. Any other count of arguments shows the usage.

#include "checklib/faces/console/console_report.h"
#include "checklib/faces/face.h"
#include "checklib/startup.h"

namespace tablecheck {

void RunCheckerAs(int argc, char** argv, const Checker& checker, const char* /*name*/) {
  int count = 0;
  SetConsoleLanguage(checker.console_language);
  char** words = face::Start(argc, argv, checker, ReportOnConsole, &count);
  StartChecker(count, words);
  face::RunCheck();
}

}  // namespace tablecheck

// The console and result-file face's report: the verdict's text in its
// colour on the console with the verdict's code as the exit code, or the
// three lines of the result file and exit code 0; a failure of the check
// always on the console, with a tone and exit code 5, and never in the result
// file.

#ifndef TABLECHECK_CHECKLIB_CONSOLE_REPORT_H_
#define TABLECHECK_CHECKLIB_CONSOLE_REPORT_H_

#include "tablecheck/checker.h"
#include "tablecheck/verdict.h"

namespace tablecheck {

// The language of the report's own words; Russian until it is set.
void SetConsoleLanguage(ConsoleLanguage language);

// Reports a settled verdict (see VerdictReporter) on the console or in the
// result file that ResultFileName names, closes the streams and ends the
// process; never returns. A result file that cannot be written is a failure.
[[noreturn]] void ReportOnConsole(const Verdict& verdict);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_CONSOLE_REPORT_H_

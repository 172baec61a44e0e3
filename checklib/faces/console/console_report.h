// The console and result-file face's report: the verdict's text in its
// colour on the console with the verdict's code as the exit code, or the
// three lines of the result file and exit code 0; a failure of the check
// always on the console, with a tone and exit code 5, and never in the result
// file.

#ifndef TABLECHECK_CHECKLIB_FACES_CONSOLE_CONSOLE_REPORT_H_
#define TABLECHECK_CHECKLIB_FACES_CONSOLE_CONSOLE_REPORT_H_

#include "checklib/named_file.h"
#include "tablecheck/checker.h"
#include "tablecheck/verdict.h"

namespace tablecheck {

// Empty: the report goes to the console. Otherwise the name of the result
// file, which the report writes. Emptied when the report becomes a failure.
extern NamedFile ResultFileName;

// The console face's command line: checks that there are three or four
// arguments after the program's own path, sets ResultFileName to the fourth,
// then opens InputStream, OutputStream and AnswerStream on the first three,
// in this order. Returns only when all three are open; any other argument
// count ends the run as a failure with the usage text. `argv` must stay valid
// for the whole run.
void StartChecker(int argc, char** argv);

// The language of the report's own words; Russian until it is set.
void SetConsoleLanguage(ConsoleLanguage language);

// Reports a settled verdict (see VerdictReporter) on the console or in the
// result file that ResultFileName names, closes the streams and ends the
// process; never returns. A result file that cannot be written is a failure.
[[noreturn]] void ReportOnConsole(const Verdict& verdict);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_FACES_CONSOLE_CONSOLE_REPORT_H_

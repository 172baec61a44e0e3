// Start-up of a check, the one for every program of the project: the process
// made ready, the command line, and the opening of the three streams.

#ifndef TABLECHECK_CHECKLIB_STARTUP_H_
#define TABLECHECK_CHECKLIB_STARTUP_H_

#include "checklib/report.h"

namespace tablecheck {

// What every program does first: makes the process ready (the standard
// streams, the console, the break; platform::InitConsole), hands every verdict
// to `reporter` where one is given (a front-end for another judge), and
// returns the command line's words, `*count` of them, valid for the whole run.
char** StartProgram(int argc, char** argv, int* count, VerdictReporter reporter = nullptr);

// Opens InputStream, OutputStream and AnswerStream, in this order; a null
// `output` is standard input, where a judge pipes in the contestant's output.
void OpenCheckedFiles(const char* input, const char* output, const char* answer);

// Checks that there are three or four arguments after the program's own path,
// sets ResultFileName to the fourth, then opens InputStream, OutputStream and
// AnswerStream on the first three, in this order. Returns only when all three
// are open; any other argument count ends the run as a failure with the usage
// text. `argv` must stay valid for the whole run.
void StartChecker(int argc, char** argv);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_STARTUP_H_
